# Build speed, set up here once for every build of the tree (native, Windows, sanitizer):
# ccache when present, and lld for the large test binaries.
#
# ccache: one cache for all clones ($CCACHE_DIR, else ~/.cache/deskpanel-ccache), paths taken
# relative to the tree so a fresh clone elsewhere (as CI makes) hits it, and JUCE's
# __DATE__/__TIME__ and the precompiled headers made harmless to it.
find_program(CCACHE_PROGRAM ccache)
if(CCACHE_PROGRAM)
    if(DEFINED ENV{CCACHE_DIR})
        set(DESKPANEL_CCACHE_DIR $ENV{CCACHE_DIR})
    else()
        set(DESKPANEL_CCACHE_DIR $ENV{HOME}/.cache/deskpanel-ccache)
    endif()
    set(CMAKE_C_COMPILER_LAUNCHER ${CMAKE_COMMAND} -E env
        CCACHE_DIR=${DESKPANEL_CCACHE_DIR}
        CCACHE_BASEDIR=${PROJECT_SOURCE_DIR}
        CCACHE_SLOPPINESS=time_macros,pch_defines,include_file_mtime,include_file_ctime
        ${CCACHE_PROGRAM})
    set(CMAKE_CXX_COMPILER_LAUNCHER ${CMAKE_C_COMPILER_LAUNCHER})
endif()

if(NOT WIN32)
    find_program(LLD_PROGRAM ld.lld)
    if(LLD_PROGRAM)
        add_link_options(-fuse-ld=lld)
    endif()
endif()
