# The Windows side of the tests (included from tests/CMakeLists.txt on WIN32 builds).
# One binary of the unit tests that run the same on Windows: the platform layer's tables
# (the same cases as on Linux), the sound pad's files (both builds write and read the same
# bytes), the skin picture loader's table of damaged pictures, the
# device binding, the device page, the main page and the settings pages on the simulated
# tarvolink.dll (loaded with LoadLibraryW, its events through the Win32 message queue), the
# tray icon, the effect documents on the Windows test plug-ins (.dll, Win32 editor), the
# recorder's files, and the Windows-only checks of tests/windows_only. CI runs them under
# Wine + Xvfb (tools/windows/test.sh). The Windows programs of tests/windows_programs run
# under Wine by scripts.
set(win_test_patterns unit/platform_*.cpp unit/layout_table_test.cpp unit/app_state_test.cpp windows_only/*_test.cpp)
list(APPEND win_test_patterns unit/soundpad_hot_keys_test.cpp unit/soundpad_sound_files_test.cpp unit/soundpad_pad_test.cpp)
list(APPEND win_test_patterns unit/skin_image_loader_test.cpp unit/skin_button_looks_test.cpp unit/audio_direct_sound_test.cpp
                              unit/first_picture_test.cpp)
list(APPEND win_test_patterns unit/effects_document_test.cpp)
# The plug-in list's scans, imports and crash marker on the Windows test plug-ins, and the
# graph page driven on screen (plugin_scan_child.exe runs the crashing scans).
list(APPEND win_test_patterns unit/effects_known_plugins_test.cpp desktop/effects_graph_page_test.cpp)
list(APPEND win_test_patterns unit/recorder_take_files_test.cpp unit/recorder_waveform_geometry_test.cpp
                              unit/recorder_mp3_converter_test.cpp unit/recorder_audio_recorder_test.cpp)
list(APPEND win_test_patterns unit/settings_page*_test.cpp unit/device_records_test.cpp)
list(APPEND win_test_patterns unit/device_*.cpp unit/mainpage_*.cpp desktop/tray_icon_test.cpp)
# The software audio path through the real regsvr32.exe, registry and COM (a part of it: win_soft_audio).
list(APPEND win_test_patterns unit/effects_soft_audio_test.cpp)
deskpanel_test_sources(win_test_sources ${win_test_patterns})
list(REMOVE_DUPLICATES win_test_sources)

add_executable(deskpanel_win_tests ${win_test_sources})
target_link_libraries(deskpanel_win_tests PRIVATE deskpanel_test_support)
target_precompile_headers(deskpanel_win_tests REUSE_FROM deskpanel_core)
# The device, main page and settings pages' tests run on the simulated device library.
deskpanel_needs_simulated_device(deskpanel_win_tests WITH_VARIANTS)
# The source tree's test data as Wine sees it (its Z: drive is the root of this machine).
target_compile_definitions(deskpanel_win_tests PRIVATE DESKPANEL_TEST_DATA_DIR="Z:${CMAKE_CURRENT_SOURCE_DIR}/data")
# The MP3 export's tests load the stand-in encoders and mp3.dll itself.
target_compile_definitions(deskpanel_win_tests PRIVATE ${fake_mpge_definitions})
add_dependencies(deskpanel_win_tests fake_mpge fake_mpge_noclose)

# The record page as a user drives it, on the simulated microphone through DirectSound:
# recording, playback, saving as MP3 through mp3.dll and as FLAC (tools/windows/recorder.sh
# makes the endpoints before Wine starts).
add_executable(deskpanel_win_recorder_tests ${CMAKE_CURRENT_SOURCE_DIR}/unit/recorder_page_test.cpp
                                            ${CMAKE_CURRENT_SOURCE_DIR}/unit/recorder_save_test.cpp)
target_link_libraries(deskpanel_win_recorder_tests PRIVATE deskpanel_test_support)
target_precompile_headers(deskpanel_win_recorder_tests REUSE_FROM deskpanel_core)
target_compile_definitions(deskpanel_win_recorder_tests PRIVATE ${fake_mpge_definitions})
add_dependencies(deskpanel_win_recorder_tests fake_mpge fake_mpge_noclose deskpanel)
if(TARGET mp3encoder)
    add_dependencies(deskpanel_win_tests mp3encoder)
    add_dependencies(deskpanel_win_recorder_tests mp3encoder)
endif()

# Helpers the Windows-only checks start or load: a library and a second JUCE process.
add_library(win_test_library SHARED windows_only/test_library.cpp)
add_executable(win_test_broadcaster windows_only/broadcaster.cpp)
target_link_libraries(win_test_broadcaster PRIVATE juce_static)
target_link_options(win_test_broadcaster PRIVATE -municode)
add_dependencies(deskpanel_win_tests win_test_library win_test_broadcaster plugin_scan_child fake_player fake_player_no_play)

# The simulated microphone captured through JUCE's DirectSound type (tests/windows_programs).
add_subdirectory(${CMAKE_CURRENT_SOURCE_DIR}/windows_programs ${CMAKE_CURRENT_BINARY_DIR}/windows_programs)

set_target_properties(deskpanel_win_tests deskpanel_win_recorder_tests win_test_library win_test_broadcaster audio_capture_win preset_download_win PROPERTIES
    RUNTIME_OUTPUT_DIRECTORY ${CMAKE_BINARY_DIR}/tests)

# Run under Wine; tools/windows/test.sh sets up the throw-away prefix, the locale and the
# X server. Each step is bounded.
find_program(WINE_PROGRAM NAMES wine wine64)
if(WINE_PROGRAM)
    # The checks that take the panel's instance lock or broadcast second starts run apart,
    # one at a time with the others that start the panel.
    set(win_instance_tests "WinSecondStart.*:WinInstanceChannel.*")
    add_test(NAME win_unit_tests
             COMMAND timeout 900 ${WINE_PROGRAM} $<TARGET_FILE:deskpanel_win_tests> --gtest_filter=-${win_instance_tests}:GraphPageTest.*:SoftAudio*:Causes/SoftAudio*)
    add_test(NAME win_second_start
             COMMAND timeout 300 ${WINE_PROGRAM} $<TARGET_FILE:deskpanel_win_tests> --gtest_filter=${win_instance_tests})
    # The graph page on screen, apart: its dialogs are slow under Wine, and it needs the
    # foreground, which a running panel would take.
    add_test(NAME win_graph_page
             COMMAND timeout 850 ${WINE_PROGRAM} $<TARGET_FILE:deskpanel_win_tests> --gtest_filter=GraphPageTest.*)
    set_tests_properties(win_graph_page PROPERTIES TIMEOUT 900 RESOURCE_LOCK deskpanel_instance)
    # The software audio path: the driver registered by the system's regsvr32.exe, made by
    # COM and run through the default effect; one of the panel's own boxes and the error box
    # with the driver's text; the 64-bit repair into the prefix's syswow64 through
    # regsvr32.exe, its boxes and "Exit". The rest of the boxes and the 32-bit and
    # non-administrator repairs run natively (the same code but for the platform calls these cover).
    set(win_soft_audio_tests "SoftAudioRules.*:SoftAudioTest.DriverType*:SoftAudioTest.DeviceRefuses*:SoftAudioTest.StartSoft*")
    string(APPEND win_soft_audio_tests ":SoftAudioTest.RepairOn64Bit*")
    string(APPEND win_soft_audio_tests ":SoftAudioTest.RepairFromTheBox*")
    string(APPEND win_soft_audio_tests ":Causes/SoftAudioBoxes.ShowsItsBox/driver_file_deleted_en")
    string(APPEND win_soft_audio_tests ":Causes/SoftAudioBoxes.ShowsItsBox/clock_at_an_unsupported_rate_zh")
    add_test(NAME win_soft_audio
             COMMAND timeout 280 ${WINE_PROGRAM} $<TARGET_FILE:deskpanel_win_tests> --gtest_filter=${win_soft_audio_tests})
    set_tests_properties(win_soft_audio PROPERTIES TIMEOUT 300 RESOURCE_LOCK deskpanel_instance)
    add_test(NAME win_smoke
             COMMAND ${PROJECT_SOURCE_DIR}/tools/windows/smoke.sh $<TARGET_FILE:deskpanel>)
    # The main page on the simulated device, checked on screen.
    add_test(NAME win_device_connected
             COMMAND ${PROJECT_SOURCE_DIR}/tools/windows/device_connected.sh $<TARGET_FILE:deskpanel>)
    # The EQ, light and information pages opened on the simulated device, checked on screen.
    add_test(NAME win_settings_pages
             COMMAND ${PROJECT_SOURCE_DIR}/tools/windows/settings_pages.sh $<TARGET_FILE:deskpanel>)
    # The custom preset page used on screen: its pictures, the device's save, choosing a preset.
    add_test(NAME win_custom_page
             COMMAND ${PROJECT_SOURCE_DIR}/tools/windows/custom_page.sh $<TARGET_FILE:deskpanel>)
    set_tests_properties(win_unit_tests win_second_start win_smoke win_device_connected win_settings_pages win_custom_page
                         PROPERTIES TIMEOUT 900)
    # They start the panel (or stand in for it: the unit tests' application, its tray icon and
    # second-start listener), which runs as a single instance in the prefix. Beside a running
    # panel the tray tests hung in Wine.
    set_tests_properties(win_unit_tests win_second_start win_smoke win_device_connected win_settings_pages win_custom_page
                         PROPERTIES RESOURCE_LOCK deskpanel_instance)

    # The endpoints come from the native build's simaudio-endpoints (tools/windows/build.sh
    # passes it); without it, or without a sound server, the test is skipped.
    set(DESKPANEL_HOST_SIMAUDIO_ENDPOINTS "" CACHE FILEPATH "simaudio-endpoints of the native build")
    add_test(NAME win_audio_capture
             COMMAND ${PROJECT_SOURCE_DIR}/tools/windows/audio_capture.sh
                     "${DESKPANEL_HOST_SIMAUDIO_ENDPOINTS}" $<TARGET_FILE:audio_capture_win>)
    set_tests_properties(win_audio_capture PROPERTIES TIMEOUT 300 SKIP_RETURN_CODE 77)
    # The sound-effect pad: a demo sound clicked in the widened window and a bound hot key
    # reach the sink; the hook time-out is in the registry.
    add_test(NAME win_soundpad
             COMMAND ${PROJECT_SOURCE_DIR}/tools/windows/soundpad.sh
                     "${DESKPANEL_HOST_SIMAUDIO_ENDPOINTS}" $<TARGET_FILE:deskpanel>)
    set_tests_properties(win_soundpad PROPERTIES TIMEOUT 300 SKIP_RETURN_CODE 77
                         RESOURCE_LOCK deskpanel_instance)
    add_test(NAME win_recorder_page
             COMMAND ${PROJECT_SOURCE_DIR}/tools/windows/recorder.sh
                     "${DESKPANEL_HOST_SIMAUDIO_ENDPOINTS}" $<TARGET_FILE:deskpanel_win_recorder_tests>)
    # Slow under Wine: every message box takes seconds to come and go without a window manager.
    set_tests_properties(win_recorder_page PROPERTIES TIMEOUT 1700 SKIP_RETURN_CODE 77)

    # The preset download through the prefix's ROOT store, served by the native build's test
    # TLS server in a private network namespace (tools/windows/build.sh passes the server).
    set(DESKPANEL_HOST_TLS_TEST_SERVER "" CACHE FILEPATH "tls_test_server of the native build")
    add_test(NAME win_preset_download
             COMMAND ${PROJECT_SOURCE_DIR}/tools/windows/preset_download.sh
                     "${DESKPANEL_HOST_TLS_TEST_SERVER}" $<TARGET_FILE:preset_download_win>)
    # It boots a Wine prefix of its own (Wine's sockets live in its wineserver, which must run
    # in the namespace); that boot runs alone rather than beside the timing-sensitive tests.
    set_tests_properties(win_preset_download PROPERTIES TIMEOUT 600 SKIP_RETURN_CODE 77 RUN_SERIAL TRUE)

    if(TARGET stopper AND TARGET stopper_test_sleeper
       AND EXISTS ${PROJECT_SOURCE_DIR}/stopper/tests/wine_stopper_test.sh)
        add_test(NAME win_stopper
                 COMMAND ${PROJECT_SOURCE_DIR}/stopper/tests/wine_stopper_test.sh
                         $<TARGET_FILE:stopper> $<TARGET_FILE:stopper_test_sleeper>)
        set_tests_properties(win_stopper PROPERTIES TIMEOUT 600)
    endif()

    # The stand-in libraries' own Windows tests (ext/<library>/tests/wine.cmake).
    file(GLOB ext_wine_tests CONFIGURE_DEPENDS ${PROJECT_SOURCE_DIR}/ext/*/tests/wine.cmake)
    foreach(ext_wine_test ${ext_wine_tests})
        include(${ext_wine_test})
    endforeach()
endif()
