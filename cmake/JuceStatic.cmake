# The JUCE modules are compiled once into one static library that the program,
# the tests and the build-time tools share.
add_library(juce_static STATIC)

target_link_libraries(juce_static
    PRIVATE
        juce::juce_core juce::juce_events juce::juce_data_structures
        juce::juce_graphics juce::juce_gui_basics juce::juce_gui_extra
        juce::juce_audio_basics juce::juce_audio_devices juce::juce_audio_formats
        juce::juce_audio_processors juce::juce_audio_utils
    PUBLIC
        juce::juce_recommended_config_flags
        juce::juce_recommended_warning_flags)

target_compile_definitions(juce_static
    PUBLIC
        JUCE_GLOBAL_MODULE_SETTINGS_INCLUDED=1
        JUCE_STANDALONE_APPLICATION=1
        JUCE_MODAL_LOOPS_PERMITTED=1
        JUCE_DISPLAY_SPLASH_SCREEN=0
        JUCE_USE_CURL=0
        JUCE_WEB_BROWSER=0
        JUCE_USE_MP3AUDIOFORMAT=1
        JUCE_USE_FLAC=1
        JUCE_USE_OGGVORBIS=0
        JUCE_PLUGINHOST_VST=1
        JUCE_PLUGINHOST_VST3=0
        JUCE_PLUGINHOST_LADSPA=0
        JUCE_PLUGINHOST_LV2=0
        JUCE_PLUGINHOST_AU=0
        JUCE_ASIO=0
        JUCE_JACK=0
    INTERFACE
        $<TARGET_PROPERTY:juce_static,COMPILE_DEFINITIONS>)

target_include_directories(juce_static
    INTERFACE $<TARGET_PROPERTY:juce_static,INCLUDE_DIRECTORIES>)

set_target_properties(juce_static PROPERTIES
    POSITION_INDEPENDENT_CODE TRUE
    VISIBILITY_INLINES_HIDDEN TRUE
    C_VISIBILITY_PRESET hidden
    CXX_VISIBILITY_PRESET hidden)

# VST 2 hosting: JUCE includes <pluginterfaces/vst2.x/aeffect.h>. Both builds take it from
# platform/vst2, which includes Debian's fst-dev (a clean-room header, GPL-3.0-or-later)
# and corrects the one type whose layout hosts depend on. fst is reached through a folder of
# the build tree that points at fst's headers only: no other VST 2 header on the machine (an
# alternative, an SDK elsewhere on the path) can be picked up, and nothing is copied.
set(fst_header_dir /usr/include/pluginterfaces/fst)
if(NOT EXISTS ${fst_header_dir}/fst.h)
    message(FATAL_ERROR "VST 2 hosting needs Debian's fst-dev (${fst_header_dir})")
endif()
set(fst_include_dir ${CMAKE_BINARY_DIR}/fst-include)
file(MAKE_DIRECTORY ${fst_include_dir}/pluginterfaces)
if(NOT EXISTS ${fst_include_dir}/pluginterfaces/fst)
    file(CREATE_LINK ${fst_header_dir} ${fst_include_dir}/pluginterfaces/fst SYMBOLIC)
endif()
set(DESKPANEL_VST2_INCLUDE_DIRS ${PROJECT_SOURCE_DIR}/platform/vst2 ${fst_include_dir})
target_include_directories(juce_static BEFORE PUBLIC ${DESKPANEL_VST2_INCLUDE_DIRS})

if(WIN32)
    # Debian's JUCE takes zlib, FLAC, PNG and JPEG from the system: on Windows these are the
    # static MinGW builds of tools/windows/build-deps.sh (zlib from libz-mingw-w64-dev).
    find_path(MINGW_DEPS_INCLUDE_DIR FLAC/all.h REQUIRED)
    foreach(lib png16 jpeg FLAC z)
        find_library(MINGW_${lib}_LIBRARY NAMES lib${lib}.a REQUIRED)
        list(APPEND mingw_dep_libraries ${MINGW_${lib}_LIBRARY})
    endforeach()

    target_compile_definitions(juce_static PUBLIC
        JUCE_DIRECTSOUND=1 JUCE_WASAPI=1 FLAC__NO_DLL)
    target_include_directories(juce_static PUBLIC ${MINGW_DEPS_INCLUDE_DIR})
    # flac is built with stack protection: its checks live in libssp.
    target_link_libraries(juce_static PUBLIC ${mingw_dep_libraries} ssp)
    # The JUCE amalgamated modules exceed the COFF section limit.
    target_compile_options(juce_static PUBLIC -Wa,-mbig-obj)
else()
    find_package(PkgConfig REQUIRED)
    pkg_check_modules(JUCE_SYS_AUDIO REQUIRED IMPORTED_TARGET zlib flac)
    target_link_libraries(juce_static PUBLIC PkgConfig::JUCE_SYS_AUDIO juce::pkgconfig_JUCE_IMG_LINUX_DEPS)
endif()
