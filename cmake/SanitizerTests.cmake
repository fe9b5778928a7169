# The part of the unit tests (tests/unit) that a sanitizer build runs (included from
# tests/CMakeLists.txt when DESKPANEL_SANITIZE is set; tools/sanitize.sh runs them, label
# "unit"). Only the tests where a sanitizer finds what the ordinary run cannot:
#
#   address  the readers of outside input (settings, application properties, device records),
#            the device binding and pages with their object lifetimes (pages destroyed while
#            events arrive, the shutdown), the kernel control interface's buffers, the main
#            page, the tray icon and the application's start and end
#   thread   the device tests whose events come from the library's thread (events while the
#            page is destroyed, event storms)
if(DESKPANEL_SANITIZE STREQUAL "thread")
    set(sanitizer_test_patterns unit/device_link_test.cpp unit/device_page_test.cpp)
else()
    set(sanitizer_test_patterns unit/platform_*.cpp unit/app_*.cpp unit/device_*.cpp unit/mainpage_*.cpp
                                unit/tray_icon_test.cpp)
endif()
deskpanel_test_sources(unit_sources ${sanitizer_test_patterns})
