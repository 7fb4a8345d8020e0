# Components register themselves from their own source files, and the game's folders call each other in circles.
# Object libraries suit both: every object is linked, in any order.

# Makes the target that holds a layer's precompiled header.
function(deepwick_layer layer flags libraries)
    add_library(${layer}_layer INTERFACE)
    target_compile_options(${layer}_layer INTERFACE ${flags})
    target_link_libraries(${layer}_layer INTERFACE common_libraries ${libraries})

    file(CONFIGURE OUTPUT ${layer}_headers.cpp CONTENT "")
    add_library(${layer}_headers OBJECT ${CMAKE_BINARY_DIR}/${layer}_headers.cpp)
    target_link_libraries(${layer}_headers PRIVATE ${layer}_layer)
    target_precompile_headers(${layer}_headers PRIVATE
        <algorithm> <array> <cmath> <coroutine> <deque> <filesystem> <functional> <map> <memory> <optional> <ranges>
        <set> <span> <string> <unordered_map> <unordered_set> <variant> <vector>
        <fmt/format.h> <glm/glm.hpp> <glm/gtc/quaternion.hpp> ${ARGN})
endfunction()

deepwick_layer(platform "" system_libraries)
deepwick_layer(game "${DEEPWICK_GAME_FLAGS}" "")

# Makes a library of the sources below a folder, but for a main.cpp, and adds it to a group (by default the game's).
function(deepwick_module folder)
    cmake_parse_arguments(arg "" "LAYER;GROUP" "LINK" ${ARGN})
    file(GLOB_RECURSE sources CONFIGURE_DEPENDS ${folder}/*.cpp)
    list(FILTER sources EXCLUDE REGEX "/main\\.cpp$")
    if(NOT sources)
        return()
    endif()
    if(NOT arg_GROUP)
        set(arg_GROUP game)
    endif()
    set_property(GLOBAL APPEND PROPERTY deepwick_module_sources ${sources})
    string(REPLACE / _ name ${folder})
    add_library(${name} OBJECT ${sources})
    target_link_libraries(${name} PRIVATE ${arg_LAYER}_layer ${arg_LINK})
    target_precompile_headers(${name} REUSE_FROM ${arg_LAYER}_headers)
    set_property(GLOBAL APPEND PROPERTY deepwick_${arg_GROUP} ${name})
endfunction()

# Makes a program of a main file, the whole game (or ONLY the named libraries) and further GROUPS of libraries.
function(deepwick_program name main)
    cmake_parse_arguments(arg "" "" "GROUPS;ONLY" ${ARGN})
    if(NOT EXISTS ${CMAKE_SOURCE_DIR}/${main})
        return()
    endif()
    add_executable(${name} ${main})
    if(NOT arg_ONLY)
        list(APPEND arg_GROUPS game)
    endif()
    foreach(group ${arg_GROUPS})
        get_property(libraries GLOBAL PROPERTY deepwick_${group})
        list(APPEND arg_ONLY ${libraries})
    endforeach()
    target_link_libraries(${name} PRIVATE game_layer ${arg_ONLY} $<LINK_ONLY:system_libraries>)
    target_link_options(${name} PRIVATE LINKER:--as-needed)
endfunction()

# A new program is noticed like any other new source.
file(GLOB_RECURSE mains CONFIGURE_DEPENDS src/main.cpp tools/bake/main.cpp tests/main.cpp)

# Stops at a source of the game that no library holds: it would be left out of every program without a word, and with
# it whatever its file registers.
function(deepwick_require_owned_sources)
    file(GLOB_RECURSE all CONFIGURE_DEPENDS ${CMAKE_SOURCE_DIR}/src/*.cpp)
    get_property(owned GLOBAL PROPERTY deepwick_module_sources)
    foreach(source ${all})
        if(NOT source IN_LIST owned AND NOT source MATCHES "/main\\.cpp$")
            file(RELATIVE_PATH shown ${CMAKE_SOURCE_DIR} ${source})
            message(FATAL_ERROR "${shown} belongs to no library: put it in a folder that is one, such as "
                                "src/panels/shop/ for a panel")
        endif()
    endforeach()
endfunction()
