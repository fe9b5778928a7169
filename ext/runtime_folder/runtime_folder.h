#pragma once
// The folder for one user's sockets and temporary folders, closed to every other user, so
// nobody else can take a name there first, listen in its place or look inside:
//   - the session's runtime folder ($XDG_RUNTIME_DIR) when it belongs to the user and no
//     one else may enter it;
//   - else "deskpanel-<uid>" under $TMPDIR (or /tmp), made with mode 0700;
//   - else ".deskpanel-runtime" in the home folder, made the same way.
// A folder found already there is used only when it is a real folder (no link) of this user
// that no one else may enter. Empty when none of them can be had.
#include <string>

namespace simruntime
{
std::string private_runtime_folder();
}
