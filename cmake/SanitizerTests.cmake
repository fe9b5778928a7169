# The tests of a sanitizer build (included from tests/CMakeLists.txt when DESKPANEL_SANITIZE
# is set; tools/sanitize.sh runs them). Only the unit tests where a sanitizer finds what the
# ordinary run cannot, in one binary per build:
#
#   address  the readers of outside input (settings, device records), the device binding and
#            pages with their object lifetimes (pages destroyed while events arrive, the
#            shutdown), the kernel control interface's buffers, the main page, the tray icon
#            and the application's start and end
#   thread   the device tests whose events come from the library's thread (events while the
#            page is destroyed, event storms)
if(DESKPANEL_SANITIZE STREQUAL "thread")
    set(sanitizer_test_patterns unit/device_link_test.cpp unit/device_page_test.cpp)
else()
    set(sanitizer_test_patterns unit/platform_*.cpp unit/app_*.cpp unit/device_*.cpp unit/mainpage_*.cpp
                                unit/tray_icon_test.cpp)
endif()

deskpanel_test_sources(sanitizer_test_sources ${sanitizer_test_patterns})

add_executable(deskpanel_sanitizer_tests ${sanitizer_test_sources})
target_link_libraries(deskpanel_sanitizer_tests PRIVATE deskpanel_test_support)
target_precompile_headers(deskpanel_sanitizer_tests REUSE_FROM deskpanel_core)
deskpanel_needs_simulated_device(deskpanel_sanitizer_tests WITH_VARIANTS)
if(TARGET skin)
    add_dependencies(deskpanel_sanitizer_tests skin)   # the main page tests draw the build's skin
endif()
set_target_properties(deskpanel_sanitizer_tests PROPERTIES RUNTIME_OUTPUT_DIRECTORY ${CMAKE_BINARY_DIR}/tests)
# Labelled, so the stage runs these and not the other tests the tree declares (stopper, layering).
gtest_discover_tests(deskpanel_sanitizer_tests DISCOVERY_MODE PRE_TEST DISCOVERY_TIMEOUT 120
                     PROPERTIES TIMEOUT 300 LABELS sanitizer)
