# Cross build for 64-bit Windows with MinGW-w64 (posix threads: JUCE needs std::mutex).
#   cmake -DCMAKE_TOOLCHAIN_FILE=cmake/mingw-w64.cmake -DDESKPANEL_MINGW_DEPS=<prefix> ...
# DESKPANEL_MINGW_DEPS is the prefix of the static libraries built by
# tools/windows/build-deps.sh (flac, libpng, libjpeg-turbo, googletest).
set(CMAKE_SYSTEM_NAME Windows)
set(CMAKE_SYSTEM_PROCESSOR x86_64)

set(MINGW_TRIPLE x86_64-w64-mingw32)
set(CMAKE_C_COMPILER   ${MINGW_TRIPLE}-gcc-posix)
set(CMAKE_CXX_COMPILER ${MINGW_TRIPLE}-g++-posix)
set(CMAKE_RC_COMPILER  ${MINGW_TRIPLE}-windres)
set(CMAKE_AR           ${MINGW_TRIPLE}-ar CACHE FILEPATH "")
set(CMAKE_RANLIB       ${MINGW_TRIPLE}-ranlib CACHE FILEPATH "")

# Seen by try_compile too.
list(APPEND CMAKE_TRY_COMPILE_PLATFORM_VARIABLES DESKPANEL_MINGW_DEPS)

set(CMAKE_FIND_ROOT_PATH /usr/${MINGW_TRIPLE})
if(DESKPANEL_MINGW_DEPS)
    list(APPEND CMAKE_FIND_ROOT_PATH ${DESKPANEL_MINGW_DEPS})
endif()
set(CMAKE_FIND_ROOT_PATH_MODE_PROGRAM NEVER)
set(CMAKE_FIND_ROOT_PATH_MODE_LIBRARY ONLY)
set(CMAKE_FIND_ROOT_PATH_MODE_INCLUDE ONLY)
set(CMAKE_FIND_ROOT_PATH_MODE_PACKAGE ONLY)

# Everything static: the programs need nothing but the system's own DLLs.
set(CMAKE_EXE_LINKER_FLAGS_INIT "-static -static-libgcc -static-libstdc++")
set(CMAKE_SHARED_LINKER_FLAGS_INIT "-static -static-libgcc -static-libstdc++")

# JUCE's CMake support and its helper juceaide belong to the build machine.
if(NOT JUCE_DIR)
    file(GLOB host_juce_dirs /usr/lib/*/cmake/JUCE-*)
    if(host_juce_dirs)
        list(GET host_juce_dirs 0 host_juce_dir)
        set(JUCE_DIR ${host_juce_dir} CACHE PATH "JUCE package of the build machine" FORCE)
    endif()
endif()
