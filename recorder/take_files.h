#pragma once
#include <juce_core/juce_core.h>

// The rules for the recorder's files: where takes live and what they are called, how the take
// folder is emptied, and how a save target is chosen and written. No window involved.
namespace take_files
{
    // The two take names for one reading of the local clock: "data" + month (0 = January),
    // day, hour, minute, second, each without leading zeros ("data03957.wav" at 09:05:07 on
    // 3 January).
    struct TakeNames
    {
        juce::String wav, flac;
    };
    TakeNames take_names (const juce::Time& localTime);

    // The program folder's "wav" folder.
    juce::File take_folder();

    // Deletes everything under the take folder, hidden entries included, in the order found (a
    // folder that still holds files when its turn comes stays). Links are deleted as links and
    // never followed, so nothing outside the folder is touched; a take folder that is itself a
    // link is left alone.
    void empty_take_folder (const juce::File& folder);

    // What a chosen save path becomes, decided by the file name's own extension in any letter
    // case: ".mp3" an MP3 export, ".flac" a copy of the FLAC take, anything else an MP3 export
    // to the name with ".mp3" appended.
    struct SaveTarget
    {
        enum class Format
        {
            mp3,
            flac
        };
        juce::File file;
        Format format;
        bool extensionAppended;   // ".mp3" was added to the chosen name
    };
    SaveTarget decide_save_target (const juce::File& chosen);

    // True for the take folder itself and anything inside it: the next recording start would
    // delete such a file, so it is no place to save to.
    bool is_in_take_folder (const juce::File& target, const juce::File& folder);

    // Writes a target through a temporary file beside it: `write` fills the temporary file and
    // reports success; only then does the temporary file replace the target. On any failure
    // the target stays as it was and the temporary file is gone.
    bool write_through_temporary (const juce::File& target, const std::function<bool (const juce::File& temporary)>& write);
}
