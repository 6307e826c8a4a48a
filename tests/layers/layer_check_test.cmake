# One case of the layer check: writes a source tree of made-up files under WORK, runs the check
# on it, and fails unless the check refuses exactly the includes the case expects, each named
# with its file, line and header.
#   cmake -DCASE=<name> -DWORK=<folder> -DCHECK=<check_layers.cmake> -P layer_check_test.cmake
cmake_minimum_required(VERSION 3.22)
file(REMOVE_RECURSE ${WORK})

# put(path line...): a source file of the made-up tree, one argument a line.
function(put path)
    list(JOIN ARGN "\n" text)
    file(WRITE ${WORK}/${path} "${text}\n")
endfunction()

set(refused "")  # the lines the check must print, "file:line: includes header"
if(CASE STREQUAL "RefusesAHigherLayer")
    put(field/walker_update.cpp "#include \"field/game_layer.h\"" "#include \"ui/start_layer.h\"")
    put(state/dan_li.h "#pragma once" "" "#include \"app/app_delegate.h\"")
    put(ui/start_layer.cpp "#include \"editor/editor.h\"")
    set(refused "field/walker_update.cpp:2: includes ui/start_layer.h"
                "state/dan_li.h:3: includes app/app_delegate.h"
                "ui/start_layer.cpp:1: includes editor/editor.h")
elseif(CASE STREQUAL "RefusesAcrossTheBackends")
    put(engine/headless/headless.cpp "#include \"engine/sdl/sdl_backend.h\"")
    put(engine/node.cpp "#include \"engine/headless/headless.h\"")
    put(state/sound.cpp "#include \"engine/sdl/sdl_audio.h\"")
    set(refused "engine/headless/headless.cpp:1: includes engine/sdl/sdl_backend.h"
                "engine/node.cpp:1: includes engine/headless/headless.h"
                "state/sound.cpp:1: includes engine/sdl/sdl_audio.h")
elseif(CASE STREQUAL "PieceFoldersMeetButNotAbove")
    put(props/bullet.cpp "#include \"actors/walker.h\"" "#include \"ui/start_layer.h\"")
    put(actors/walker.cpp "#include \"props/bullet.h\"" "#include \"field/game_layer.h\""
        "#include \"app/screen_kinds.h\"" "#include \"actors/play_field.h\"")
    set(refused "props/bullet.cpp:2: includes ui/start_layer.h"
                "actors/walker.cpp:2: includes field/game_layer.h"
                "actors/walker.cpp:3: includes app/screen_kinds.h")
elseif(CASE STREQUAL "RefusesARelativeIncludeUpTheLayers")
    put(ui/start_layer.h "#pragma once")
    put(app/screen_kinds.h "#pragma once")
    put(state/dan_li.h "#pragma once")
    put(field/game_layer.h "#pragma once")
    put(state/dan_li.cpp "#include \"../ui/start_layer.h\"" "#include \"dan_li.h\"")
    put(field/setup.cpp "#include \"../app/screen_kinds.h\"" "#include \"./game_layer.h\""
        "#include \"../state/dan_li.h\"")
    put(engine/node.cpp "#include \"../engine/../state/dan_li.h\"")
    put(actors/walker.cpp "#include \"../field/game_layer.h\"")
    set(refused "state/dan_li.cpp:1: includes ui/start_layer.h"
                "field/setup.cpp:1: includes app/screen_kinds.h"
                "engine/node.cpp:1: includes state/dan_li.h"
                "actors/walker.cpp:1: includes field/game_layer.h")
elseif(CASE STREQUAL "RefusesEverySpellingOfAnInclude")
    put(field/a.cpp "  #include <ui/gk_item.h>" "# include \"ui/labelled_button.h\""
                    "#include\t\"app/screen_kinds.h\"  // for the kinds")
    set(refused "field/a.cpp:1: includes ui/gk_item.h" "field/a.cpp:2: includes ui/labelled_button.h"
                "field/a.cpp:3: includes app/screen_kinds.h")
elseif(CASE STREQUAL "AllowsOwnFolderAndBelow")
    put(field/game_layer_loop.cpp "#include <vector>" "#include \"actors/walker.h\""
        "#include \"engine/node.h\"" "#include \"field/game_layer.h\"" "#include \"props/tongue.h\""
        "#include \"state/dan_li.h\"" "// #include \"ui/start_layer.h\" is a comment"
        "#include \"support/level_builder.h\"")
    put(app/screen_kinds.cpp "#include \"field/game_layer.h\"" "#include \"ui/start_layer.h\"")
    put(tests/ui/shell_test.cpp "#include \"desktop/runner.h\"" "#include \"tools/sim/sim.h\""
        "#include \"engine/sdl/sdl_backend.h\"" "#include \"engine/headless/headless.h\"")
    put(desktop/main.cpp "#include \"engine/sdl/sdl_backend.h\"" "#include \"app/app_delegate.h\"")
    put(engine/sdl/sdl_backend.cpp "#include \"engine/sdl/sdl_audio.h\"" "#include \"engine/node.h\"")
else()
    message(FATAL_ERROR "no case ${CASE}")
endif()

execute_process(COMMAND ${CMAKE_COMMAND} -DKIRNO_ROOT=${WORK} -DKIRNO_STAMP=${WORK}/stamp
                        -P ${CHECK}
                RESULT_VARIABLE status OUTPUT_VARIABLE out ERROR_VARIABLE out)
set(failures "")
list(LENGTH refused expected)
if(expected EQUAL 0)
    if(NOT status EQUAL 0 OR NOT EXISTS ${WORK}/stamp)
        list(APPEND failures "the check refused a tree that keeps to the layers")
    endif()
else()
    if(status EQUAL 0 OR EXISTS ${WORK}/stamp)
        list(APPEND failures "the check passed a tree with includes up the layers")
    endif()
    foreach(line ${refused})
        string(FIND "${out}" "${line}," at)
        if(at EQUAL -1)
            list(APPEND failures "not refused: ${line}")
        endif()
    endforeach()
    string(REGEX MATCHALL "[^\n;]+: includes [^\n;,]+" printed "${out}")
    list(LENGTH printed count)
    if(NOT count EQUAL expected)
        list(APPEND failures "${count} includes refused, ${expected} expected")
    endif()
endif()
if(failures)
    list(JOIN failures "\n  " text)
    message(FATAL_ERROR "case ${CASE}:\n  ${text}\nthe check said:\n${out}")
endif()
