# The version is written once, in project(VERSION) of the top CMakeLists.txt. From it come
# deskpanel_version.h (DESKPANEL_VERSION, for the code) and the program folder's
# current_version.txt (its first line is the About box's version line).
set(DESKPANEL_GENERATED_DIR ${CMAKE_BINARY_DIR}/generated)
file(CONFIGURE OUTPUT ${DESKPANEL_GENERATED_DIR}/deskpanel_version.h CONTENT
"#pragma once
// Generated from project(VERSION) in CMakeLists.txt; edit the version there.
#define DESKPANEL_VERSION \"@PROJECT_VERSION@\"
")
file(CONFIGURE OUTPUT ${DESKPANEL_PROGRAM_DIR}/current_version.txt CONTENT "@PROJECT_VERSION@\n")
