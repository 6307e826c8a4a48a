# Refuses an include that goes up the layers of cmake/kirno_layers.cmake: every #include of a
# header in a folder named there must be of the including file's own folder, of another folder
# of its own layer when that layer is OPEN, or of a layer its own layer stands on. Prints each
# include that is not, as "file:line: ...", and fails.
#   cmake -DKIRNO_ROOT=<source tree> [-DKIRNO_STAMP=<file>] -P check_layers.cmake
# KIRNO_STAMP, when given, is touched after a clean check, for the build to know it ran.
cmake_minimum_required(VERSION 3.22)
if(NOT KIRNO_ROOT)
    message(FATAL_ERROR "check_layers.cmake needs -DKIRNO_ROOT=<source tree>")
endif()
include(${CMAKE_CURRENT_LIST_DIR}/kirno_layers.cmake)

# Each folder's layer, and the folders longest first, so engine/sdl is found before engine.
set(folders "")
foreach(layer ${KIRNO_LAYERS})
    foreach(folder ${KIRNO_LAYER_${layer}_FOLDERS})
        set(layer_of_${folder} ${layer})
        list(APPEND folders ${folder})
    endforeach()
endforeach()
set(by_length "")
foreach(folder ${folders})
    string(LENGTH ${folder} n)
    string(LENGTH "00000${n}" m)
    math(EXPR start "${m} - 5")
    string(SUBSTRING "00000${n}" ${start} 5 key)
    list(APPEND by_length "${key}|${folder}")
endforeach()
list(SORT by_length ORDER DESCENDING)
list(TRANSFORM by_length REPLACE "^[0-9]+\\|" "")

# The folder a path ("field/game_layer.h") lies in, or "" when none of ours holds it.
function(folder_of path out)
    foreach(folder ${by_length})
        string(FIND "${path}" "${folder}/" at)
        if(at EQUAL 0)
            set(${out} ${folder} PARENT_SCOPE)
            return()
        endif()
    endforeach()
    set(${out} "" PARENT_SCOPE)
endfunction()

# The layers each layer stands on, directly or through others.
foreach(layer ${KIRNO_LAYERS})
    set(below "")
    set(todo ${KIRNO_LAYER_${layer}_ON})
    while(todo)
        list(POP_FRONT todo next)
        if(NOT next IN_LIST KIRNO_LAYERS)
            message(FATAL_ERROR "layer ${layer} stands on ${next}, which is not a layer")
        endif()
        if(NOT next IN_LIST below)
            list(APPEND below ${next})
            list(APPEND todo ${KIRNO_LAYER_${next}_ON})
        endif()
    endwhile()
    # In the order of the table, for the messages.
    set(below_${layer} "")
    foreach(other ${KIRNO_LAYERS})
        if(other IN_LIST below)
            list(APPEND below_${layer} ${other})
        endif()
    endforeach()
endforeach()

set(refused 0)
foreach(folder ${folders})
    set(layer ${layer_of_${folder}})
    file(GLOB_RECURSE sources RELATIVE ${KIRNO_ROOT} LIST_DIRECTORIES false
         ${KIRNO_ROOT}/${folder}/*.h ${KIRNO_ROOT}/${folder}/*.hpp ${KIRNO_ROOT}/${folder}/*.c
         ${KIRNO_ROOT}/${folder}/*.cc ${KIRNO_ROOT}/${folder}/*.cpp)
    foreach(source ${sources})
        folder_of(${source} own)
        if(NOT own STREQUAL folder)
            continue()  # in a folder of its own, checked with that folder
        endif()
        file(STRINGS ${KIRNO_ROOT}/${source} includes
             REGEX "^[ \t]*#[ \t]*include[ \t]*[\"<][^\">]+[\">]")
        get_filename_component(source_dir ${source} DIRECTORY)
        foreach(line ${includes})
            string(REGEX REPLACE "^[ \t]*#[ \t]*include[ \t]*[\"<]([^\">]+)[\">].*" "\\1" written
                   "${line}")
            # The file the compiler takes: a quoted name is looked for beside the including
            # file first, then, as every name is, from the top of the tree.
            cmake_path(SET header NORMALIZE "${written}")
            if(line MATCHES "\"")
                cmake_path(SET beside NORMALIZE "${source_dir}/${written}")
                if(EXISTS ${KIRNO_ROOT}/${beside} AND NOT beside MATCHES "^\\.\\./")
                    set(header ${beside})
                endif()
            endif()
            folder_of(${header} target)
            if(NOT target OR target STREQUAL folder)
                continue()
            endif()
            set(target_layer ${layer_of_${target}})
            if((target_layer STREQUAL layer AND KIRNO_LAYER_${layer}_OPEN) OR
               target_layer IN_LIST below_${layer} OR
               "${folder}: ${header}" IN_LIST KIRNO_LAYER_EXCEPTIONS)
                continue()
            endif()
            # The line's number, for an editor to jump to.
            file(READ ${KIRNO_ROOT}/${source} text)
            string(FIND "\n${text}" "\n${line}" at)
            string(SUBSTRING "${text}" 0 ${at} before)
            string(REGEX MATCHALL "\n" breaks "${before}")
            list(LENGTH breaks number)
            math(EXPR number "${number} + 1")
            if(below_${layer})
                string(REPLACE ";" ", " allowed "${below_${layer}}")
                set(allowed "stands only on ${allowed}")
            else()
                set(allowed "stands on no other layer")
            endif()
            if(target_layer STREQUAL layer)
                set(why "another folder of layer ${layer}")
            else()
                set(why "layer ${target_layer}")
            endif()
            message(NOTICE "${source}:${number}: includes ${header}, of ${why}; layer ${layer} "
                           "(${folder}) ${allowed}")
            math(EXPR refused "${refused} + 1")
        endforeach()
    endforeach()
endforeach()

if(refused GREATER 0)
    message(FATAL_ERROR "${refused} include(s) up or across the layers: move the header down "
                        "or the code up (the layers are in cmake/kirno_layers.cmake)")
endif()
if(KIRNO_STAMP)
    file(TOUCH ${KIRNO_STAMP})
endif()
