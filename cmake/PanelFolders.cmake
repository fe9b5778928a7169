# The panel is one static library per folder, linked in one direction:
#
#   platform <- core <- skin <- device <- recorder / soundpad / effects <- pages <- app
#
# (pages uses recorder and soundpad: the main page owns the record page and the
# sound-effect panel). A folder's CMakeLists.txt declares its library with
#
#   deskpanel_add_folder(<folder> USES <lower folders...> [SOURCES <more files...>])
#
# which builds deskpanel_<folder> from every <folder>/*.cpp (a new file joins by itself)
# and links the libraries of the folders it uses. The library sees only its own folder and
# what those folders see: its include root is a generated folder of links to exactly those
# source folders, and no target puts the source tree itself on an include path. So an
# include of a higher folder (or of a sibling it does not use) fails to compile, and the
# layering test (tests/CMakeLists.txt) proves it for every pair of folders.

# deskpanel_include_root(<target> <folders...>): <target> and its users may include
# "<folder>/..." for these source folders, and nothing else of the tree.
function(deskpanel_include_root target)
    set(root ${CMAKE_BINARY_DIR}/include_roots/${target})
    file(MAKE_DIRECTORY ${root})
    # Links left from an earlier graph would let a folder see more than it may.
    file(GLOB existing LIST_DIRECTORIES true RELATIVE ${root} ${root}/*)
    foreach(name ${existing})
        if(NOT name IN_LIST ARGN AND IS_SYMLINK ${root}/${name})
            file(REMOVE ${root}/${name})
        endif()
    endforeach()
    foreach(folder ${ARGN})
        if(NOT IS_SYMLINK ${root}/${folder})
            file(CREATE_LINK ${PROJECT_SOURCE_DIR}/${folder} ${root}/${folder} SYMBOLIC)
        endif()
    endforeach()
    target_include_directories(${target} PUBLIC ${root})
endfunction()

# deskpanel_add_folder(<folder> [USES <folders...>] [SOURCES <files...>])
function(deskpanel_add_folder folder)
    cmake_parse_arguments(FOLDER "" "" "USES;SOURCES" ${ARGN})

    set(sees ${folder})
    set(libraries)
    foreach(used ${FOLDER_USES})
        get_property(used_sees GLOBAL PROPERTY DESKPANEL_SEES_${used})
        if(NOT used_sees)
            message(FATAL_ERROR "${folder} uses ${used}, which has no library yet: folders are added bottom first")
        endif()
        list(APPEND sees ${used_sees})
        list(APPEND libraries deskpanel_${used})
    endforeach()
    list(REMOVE_DUPLICATES sees)
    set_property(GLOBAL PROPERTY DESKPANEL_SEES_${folder} ${sees})
    set_property(GLOBAL APPEND PROPERTY DESKPANEL_FOLDERS ${folder})

    file(GLOB sources CONFIGURE_DEPENDS ${CMAKE_CURRENT_SOURCE_DIR}/*.cpp)
    list(REMOVE_ITEM sources ${CMAKE_CURRENT_SOURCE_DIR}/main.cpp)   # a program's entry joins the program
    # A header with no .cpp of its own is compiled once here, in its own folder's library,
    # so a header that reaches upward fails where it stands (the layering test checks that
    # every other header is the first include of its .cpp). The ordinary build checks that;
    # the sanitizer builds skip it, it costs them minutes and finds nothing at run time.
    set(headers)
    if(NOT DESKPANEL_SANITIZE)
        file(GLOB headers CONFIGURE_DEPENDS ${CMAKE_CURRENT_SOURCE_DIR}/*.h)
    endif()
    foreach(header ${headers})
        get_filename_component(stem ${header} NAME_WE)
        if(NOT EXISTS ${CMAKE_CURRENT_SOURCE_DIR}/${stem}.cpp AND NOT stem STREQUAL "juce_pch")
            set(check ${CMAKE_CURRENT_BINARY_DIR}/header_checks/${stem}.cpp)
            file(CONFIGURE OUTPUT ${check} CONTENT "#include \"${folder}/${stem}.h\"\n")
            list(APPEND sources ${check})
        endif()
    endforeach()

    set(target deskpanel_${folder})
    add_library(${target} STATIC ${sources} ${FOLDER_SOURCES})
    target_link_libraries(${target} PUBLIC ${libraries} juce_static)
    deskpanel_include_root(${target} ${sees})
    get_property(pch_target GLOBAL PROPERTY DESKPANEL_PCH_TARGET)
    if(pch_target)
        target_precompile_headers(${target} REUSE_FROM ${pch_target})
    endif()

    # Linked alone with every object of the library, it must find everything it calls in
    # itself and below: a declaration whose definition lives higher up fails here.
    if(DESKPANEL_TESTS AND NOT CMAKE_CROSSCOMPILING)
        add_executable(link_check_${folder} ${PROJECT_SOURCE_DIR}/cmake/link_check_main.cpp)
        target_link_libraries(link_check_${folder} PRIVATE "$<LINK_LIBRARY:WHOLE_ARCHIVE,${target}>")
        set_target_properties(link_check_${folder} PROPERTIES RUNTIME_OUTPUT_DIRECTORY ${CMAKE_BINARY_DIR}/layering)
    endif()
endfunction()

# The JUCE headers every panel library includes, compiled once (by the first library that
# asks) and reused by the others and by the tests.
function(deskpanel_precompile_juce_headers target)
    target_precompile_headers(${target} PRIVATE ${PROJECT_SOURCE_DIR}/core/juce_pch.h)
    set_property(GLOBAL PROPERTY DESKPANEL_PCH_TARGET ${target})
endfunction()

# The layering test: for every folder library (and the outsiders that must see none of the
# panel), each folder's header is included with the library's real include path; those of
# the folders it sees must be found, every other one must fail to compile.
function(deskpanel_add_layering_test)
    get_property(folders GLOBAL PROPERTY DESKPANEL_FOLDERS)
    set(data "set(compiler \"${CMAKE_CXX_COMPILER}\")\nset(source_root \"${PROJECT_SOURCE_DIR}\")\n")
    string(APPEND data "set(work \"${CMAKE_BINARY_DIR}/layering\")\nset(folders ${folders})\n")
    set(libraries)
    foreach(folder ${folders})
        get_property(sees GLOBAL PROPERTY DESKPANEL_SEES_${folder})
        list(APPEND libraries deskpanel_${folder})
        string(APPEND data "set(sees_deskpanel_${folder} ${sees})\n")
    endforeach()
    # Programs and libraries that must not see the panel at all.
    foreach(outsider ${ARGN})
        if(TARGET ${outsider})
            list(APPEND libraries ${outsider})
            string(APPEND data "set(sees_${outsider} \"\")\n")
        endif()
    endforeach()
    string(APPEND data "set(libraries ${libraries})\n")
    foreach(library ${libraries})
        string(APPEND data "set(includes_${library} \"$<TARGET_PROPERTY:${library},INCLUDE_DIRECTORIES>\")\n")
    endforeach()
    file(GENERATE OUTPUT ${CMAKE_BINARY_DIR}/layering/graph.cmake CONTENT "${data}")
    add_test(NAME layering
             COMMAND ${CMAKE_COMMAND} -DGRAPH=${CMAKE_BINARY_DIR}/layering/graph.cmake
                     -P ${PROJECT_SOURCE_DIR}/cmake/check_layering.cmake)
    set_tests_properties(layering PROPERTIES TIMEOUT 120)
endfunction()
