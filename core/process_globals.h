#pragma once
#include <juce_core/juce_core.h>
#include <memory>
#include <utility>

// A build with LeakSanitizer (ASan: clang's sanitizer stage, or GCC's) checks for leaks at exit.
#if defined(__SANITIZE_ADDRESS__)
#define DESKPANEL_LEAK_CHECKED 1
#elif defined(__has_feature)
#if __has_feature(address_sanitizer)
#define DESKPANEL_LEAK_CHECKED 1
#endif
#endif
#if DESKPANEL_LEAK_CHECKED
#include <sanitizer/lsan_interface.h>
#endif

// Every process-wide variable of the panel, in one place: what it holds, who sets it, and
// how long what it points to lives. All are defined in process_globals.cpp and touched on
// the GUI thread unless the note says otherwise. The types are only named here: code that
// uses one includes that type's own header, which the layering allows only from the
// type's folder and above.

namespace juce { class AudioDeviceManager; }
namespace platform { class ReentrantLock; }
struct LayoutTable;
class hard_panel;
class kernel_device;
class recPanel;
class left_panel;
class PluginWindow;
class main_panel;
class enum_panel;
class SkinPreload;
class GraphEditorPanel;
namespace juce { class MessageListener; }

//==============================================================================
// Values

// 1: English texts and the "kten\" folders. Set once by PluginHostApp::initialise.
extern int english_ui;
// The connected device's model ("KT" without one). Written by the device page on device
// events (get_device_name / set_device_name in app_state.h); lives with the process.
extern juce::String device_model_name;
// "small\" or "normal\", by the layout MainHostWindow chooses at start-up (nothing reads it).
extern juce::String size_folder;
// 1 while the main window is 1390 pixels wide. Toggled by MainHostWindow's effects button.
extern int wide_window;

//==============================================================================
// Pointers (null until set)

// Guards every edit of the parameter block. Made by PluginHostApp::initialise and never
// deleted (the device library's thread may outlive the application object).
extern platform::ReentrantLock* device_param_lock;
// The shared sound device. Made by get_direct_sound_manager (direct_sound.h) on first use
// and never deleted; everyone else keeps plain pointers to it.
extern juce::AudioDeviceManager* direct_sound_manager;
// The layout table MainHostWindow chose at start-up; points to a static table.
extern const LayoutTable* layout_table;
// The device page while it exists: set and cleared by the device page itself through
// device_link::setEventTarget / clearEventTarget, under the event target lock (the device
// library's thread reads it under that lock).
extern hard_panel* hard_panel_instance;
// The kernel control interface of the USB audio driver. Nothing creates one: stays null.
extern kernel_device* kernel_device_instance;
// The recorder's copy of the shared sound device pointer; the device page closes its device
// on device removal. Set by the record page when it is built; the device lives on.
extern juce::AudioDeviceManager* recorder_device_manager;
// The recorder component of the record page: set by the main page when it builds the page,
// cleared when that page goes.
extern recPanel* activeRecorderPanel;
// The main page, owned by main_panel: set and cleared by main_panel.
extern left_panel* left_panel_instance;
// The main window's content, owned by the main window: set and cleared by main_panel
// itself (nothing reads it).
extern main_panel* main_panel_instance;
// The sound-effect pad: set by its constructor, cleared by its destructor. The keyboard
// hook's procedure plays through it while it is set.
extern enum_panel* activeSoundPad;
// The installed low-level keyboard hook (platform/keyboard_hook.h); null until the pad
// installs it, never removed (it ends with the process).
extern void* hotKeyHookHandle;
// The bound functions of the sound player library, each null while the library or that
// function is missing: filled by SoundPlayerLibrary::load, emptied by its unload. The pad
// reads them at each use and skips a call through an empty one.
extern int (*playerLoad) (const wchar_t* path);
extern int (*playerPlay)();
extern int (*playerStop)();
extern int (*playerSetVolume) (int level);
// The skin pictures being decoded since the program's entry (skin_preload.h): made by
// begin_skin_preload before the framework starts, taken over and deleted by the first
// preload_skin_pictures on the GUI thread.
extern SkinPreload* skin_start_preload;
// Every open plug-in window, each added and removed by its own constructor and destructor;
// the application closes them all when it quits.
extern juce::Array<PluginWindow*> openPluginWindows;
// The graph editor, owned by the graph page: set by the page when it creates the editor and
// cleared when the page goes; read by the software audio start to post "load default".
extern GraphEditorPanel* graph_editor_instance;
// Where the graph editor tells which effect it loaded ("set effect label"). Nothing sets it:
// while it is null nothing is posted.
extern juce::MessageListener* effect_label_target;

//==============================================================================
// Objects that are deliberately never deleted go through never_deleted, so all of them are
// found by one search. Use it only where the object must outlive everything that may still
// reach it (a library thread at process exit, a window the framework keeps pointing to).

// The leak checker of a sanitizer build is told that the object stays on purpose, with all
// it holds; elsewhere this does nothing.
template <typename T>
T* kept_until_exit (T* object)
{
#if DESKPANEL_LEAK_CHECKED
    __lsan_ignore_object (object);
#endif
    return object;
}

// Makes a T that lives until the process ends.
template <typename T, typename... Args>
T* never_deleted (Args&&... args)
{
    return kept_until_exit (new T (std::forward<Args> (args)...));
}

// Gives up ownership of `owned` for good: it lives until the process ends.
template <typename T>
T* never_deleted (std::unique_ptr<T> owned)
{
    return kept_until_exit (owned.release());
}
