#pragma once
#include <juce_core/juce_core.h>
#include <vector>

// What the software audio start tells the user when the driver does not open, and the
// repair of the driver's installation that it offers. The boxes are numbered as the panel's
// documentation numbers them:
//   1 driver missing (administrator): "Repair" / "NO"     5 the driver failed to initialise
//   2 repaired on 64-bit Windows: "Exit" / "NO"           6 the driver's object was not made
//   3 repaired on 32-bit Windows: "Exit" / "NO"           7 the driver's own "init fail"
//   4 driver missing (other users, or a failed repair):   8 any other error, with its text
//     "Open Installation Folder" / "NO"
namespace soft_audio
{
    // The box an error of the start calls for (0 for no error).
    int box_for_error (const juce::String& error, bool administrator);

    struct BoxText
    {
        juce::String title, message, button1, button2;   // button texts empty: the box's own OK
    };
    // The texts of a box in the user's language; box 8 ends with the error.
    BoxText box_text (int box, bool english, const juce::String& error = {});

    // Every copy and registration of a repair, in order.
    struct RepairReport
    {
        struct Copy
        {
            juce::File source, target;
            bool done = false;   // false also when the source was missing (then nothing was tried)
        };
        struct Registration
        {
            juce::String parameters;
            int exitCode = -1;   // -1: regsvr32.exe did not start
        };
        std::vector<Copy> copies;
        std::vector<Registration> registrations;

        // Every copy made and every registration ended with exit code 0.
        bool succeeded() const;
    };

    // Copies the driver's DLLs from the program folder's drv\ into the Windows folder (both
    // into syswow64 on 64-bit Windows, the 32-bit one into the Windows folder itself on
    // 32-bit Windows), each through a temporary file renamed over the installed one, and
    // registers each copy made with regsvr32.exe (silently unregistered first), waiting for
    // every run. A missing source is skipped with its registrations.
    RepairReport repair_asio_driver();

    // The box after a repair: 2 or 3 when it all succeeded, otherwise 4.
    int box_after_repair (const RepairReport&, bool windows64);

    // Shows the boxes of a start's error and carries out what the user answers (the repair,
    // quitting, opening the program folder). Modal; returns once the user is done.
    void report_start_error (const juce::String& error);
}
