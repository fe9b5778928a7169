#pragma once
#include <functional>

// Start-up work that can wait until the main window has shown its first picture: loading a
// library, connecting to a server, tidying the heap. The program asks for the wait before it
// builds its window, and the window's first paint ends it; until then such work is queued.
// Without the wait (a component built on its own, as tests build them) the work runs at once.
// Message thread only.

// From now on, work waits for first_picture_shown, or for `longestWaitMs` at the most: a
// window that never gets painted must not leave the hot keys and the sound device unset.
void wait_for_first_picture (int longestWaitMs = 3000);

// Runs `work` now, or queues it while the first picture is awaited. The work must hold no
// reference that may die before then (a component captures a SafePointer of itself).
void run_after_first_picture (std::function<void()> work);

// The window's first paint: posts the queued work, in the order it was queued, each piece as
// a message of its own so that input and painting go on between them. Later calls do nothing.
void first_picture_shown();
