# libFuzzer targets. A folder that reads outside input declares its targets with
#
#   deskpanel_add_fuzzer(<name> SOURCES <files...> [LINK <targets...>])
#
# They are built only in the sanitizer build (DESKPANEL_FUZZ=ON, clang, every object with
# ASan + UBSan and libFuzzer's coverage); elsewhere the call does nothing. tools/fuzz.sh
# builds them and runs each for a bounded number of inputs; the executables are
# build-fuzz/fuzz/fuzz_<name>, seeds are taken from the folder named SEEDS when given.
option(DESKPANEL_FUZZ "Build the libFuzzer targets (clang, ASan + UBSan)" OFF)

if(DESKPANEL_FUZZ)
    if(NOT CMAKE_CXX_COMPILER_ID MATCHES "Clang")
        message(FATAL_ERROR "DESKPANEL_FUZZ needs clang (CC=clang CXX=clang++)")
    endif()
    set(DESKPANEL_SANITIZER_FLAGS -fsanitize=address,undefined -fno-sanitize-recover=undefined -fno-omit-frame-pointer)
    add_compile_options(${DESKPANEL_SANITIZER_FLAGS} -fsanitize=fuzzer-no-link)
    add_link_options(${DESKPANEL_SANITIZER_FLAGS})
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
