# Sanitizer builds and libFuzzer targets (clang only; tools/sanitize.sh and tools/fuzz.sh
# make them, each in a build folder of its own that shares the ccache of the others):
#
#   DESKPANEL_SANITIZE=address   every object with ASan + UBSan
#   DESKPANEL_SANITIZE=thread    every object with TSan
#   DESKPANEL_FUZZ=ON            the libFuzzer targets too (implies address; every object
#                                also gets libFuzzer's coverage)
#
# A sanitizer build's tests are those of cmake/SanitizerTests.cmake. A folder that reads
# outside input declares its fuzz targets with
#
#   deskpanel_add_fuzzer(<name> SOURCES <files...> [LINK <targets...>] [SEEDS <folder>])
#
# They are built only when DESKPANEL_FUZZ is on; elsewhere the call does nothing. tools/fuzz.sh
# builds them and runs each for a bounded number of inputs; the executables are
# <build>/fuzz/fuzz_<name>, seeds are taken from the folder named SEEDS when given.
set(DESKPANEL_SANITIZE "" CACHE STRING "Sanitizer build: address (ASan + UBSan) or thread (TSan); clang only")
option(DESKPANEL_FUZZ "Build the libFuzzer targets (clang, ASan + UBSan)" OFF)

if(DESKPANEL_FUZZ AND NOT DESKPANEL_SANITIZE)
    set(DESKPANEL_SANITIZE address)
endif()

if(DESKPANEL_SANITIZE)
    if(NOT CMAKE_CXX_COMPILER_ID MATCHES "Clang")
        message(FATAL_ERROR "DESKPANEL_SANITIZE and DESKPANEL_FUZZ need clang (CC=clang CXX=clang++)")
    endif()
    if(DESKPANEL_SANITIZE STREQUAL "address")
        set(DESKPANEL_SANITIZER_FLAGS -fsanitize=address,undefined -fno-sanitize-recover=undefined)
    elseif(DESKPANEL_SANITIZE STREQUAL "thread")
        set(DESKPANEL_SANITIZER_FLAGS -fsanitize=thread)
    else()
        message(FATAL_ERROR "DESKPANEL_SANITIZE is address or thread, not ${DESKPANEL_SANITIZE}")
    endif()
    if(DESKPANEL_FUZZ AND NOT DESKPANEL_SANITIZE STREQUAL "address")
        message(FATAL_ERROR "DESKPANEL_FUZZ builds with ASan + UBSan (DESKPANEL_SANITIZE=address)")
    endif()
    list(APPEND DESKPANEL_SANITIZER_FLAGS -fno-omit-frame-pointer)
    add_compile_options(${DESKPANEL_SANITIZER_FLAGS})
    add_link_options(${DESKPANEL_SANITIZER_FLAGS})
    if(DESKPANEL_FUZZ)
        add_compile_options(-fsanitize=fuzzer-no-link)
    endif()
    # These builds check, they are not measured: without optimisation and with line tables
    # only (enough for the sanitizers' stack traces) JUCE compiles about three times faster
    # than at -O1, which keeps the stage's cold build short.
    foreach(lang C CXX)
        set(CMAKE_${lang}_FLAGS_RELWITHDEBINFO "-O0 -gline-tables-only -DNDEBUG")
    endforeach()
endif()

set_property(GLOBAL PROPERTY DESKPANEL_FUZZERS "")

function(deskpanel_add_fuzzer name)
    if(NOT DESKPANEL_FUZZ)
        return()
    endif()
    cmake_parse_arguments(FUZZ "" "SEEDS" "SOURCES;LINK" ${ARGN})
    add_executable(fuzz_${name} ${FUZZ_SOURCES})
    target_link_libraries(fuzz_${name} PRIVATE ${FUZZ_LINK})
    target_link_options(fuzz_${name} PRIVATE -fsanitize=fuzzer)
    set_target_properties(fuzz_${name} PROPERTIES RUNTIME_OUTPUT_DIRECTORY ${CMAKE_BINARY_DIR}/fuzz)
    if(FUZZ_SEEDS)
        set_property(TARGET fuzz_${name} PROPERTY DESKPANEL_FUZZ_SEEDS ${FUZZ_SEEDS})
        file(WRITE ${CMAKE_BINARY_DIR}/fuzz/fuzz_${name}.seeds "${FUZZ_SEEDS}\n")
    endif()
    set_property(GLOBAL APPEND PROPERTY DESKPANEL_FUZZERS fuzz_${name})
endfunction()
