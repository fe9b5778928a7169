#pragma once
#include <juce_core/juce_core.h>

namespace platform
{
    // The folder of this user's sockets and locks, closed to every other user, so nobody
    // else can take a name there first, listen in the panel's place or look inside:
    //   - the session's runtime folder ($XDG_RUNTIME_DIR) when it belongs to the user and
    //     no one else may enter it;
    //   - else "deskpanel-<uid>" under $TMPDIR (or /tmp), made with mode 0700;
    //   - else ".deskpanel-runtime" in the home folder, made the same way.
    // A folder that is there already is used only when it is a real folder (no link) of this
    // user that no one else may enter. File() when none of them can be had.
    juce::File private_runtime_folder();
}
