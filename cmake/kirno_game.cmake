# The game's libraries: one for each GAME layer of cmake/kirno_layers.cmake, built from the
# layer's folders and linking only the libraries of the layers it stands on. kirno_game,
# the top, is what the programs link. The top-level project includes this file, and so do the
# projects that build the game for another platform (the browser's in web/, the Android app's
# in android/app/jni/), once the engine is added.
get_filename_component(kirno_root ${CMAKE_CURRENT_LIST_DIR}/.. ABSOLUTE)
include(${kirno_root}/cmake/kirno_layers.cmake)

# Every build first checks that no include goes up the layers; the check runs again when a
# source of a checked folder, or the check itself, changes.
set(kirno_check_sources ${kirno_root}/cmake/kirno_layers.cmake
                        ${kirno_root}/cmake/check_layers.cmake)
foreach(layer ${KIRNO_LAYERS})
    foreach(folder ${KIRNO_LAYER_${layer}_FOLDERS})
        file(GLOB_RECURSE sources CONFIGURE_DEPENDS LIST_DIRECTORIES false
             ${kirno_root}/${folder}/*.h ${kirno_root}/${folder}/*.hpp
             ${kirno_root}/${folder}/*.c ${kirno_root}/${folder}/*.cc
             ${kirno_root}/${folder}/*.cpp)
        list(APPEND kirno_check_sources ${sources})
    endforeach()
endforeach()
set(kirno_layer_stamp ${CMAKE_BINARY_DIR}/kirno_layers.stamp)
add_custom_command(
    OUTPUT ${kirno_layer_stamp}
    COMMAND ${CMAKE_COMMAND} -DKIRNO_ROOT=${kirno_root} -DKIRNO_STAMP=${kirno_layer_stamp}
            -P ${kirno_root}/cmake/check_layers.cmake
    DEPENDS ${kirno_check_sources}
    COMMENT "Checking that no include goes up the layers"
    VERBATIM)
add_custom_target(kirno_layer_check DEPENDS ${kirno_layer_stamp})

set(kirno_game_libraries "")
foreach(layer ${KIRNO_LAYERS})
    if(NOT KIRNO_LAYER_${layer}_GAME)
        continue()
    endif()
    set(library ${KIRNO_LAYER_${layer}_LIBRARY})
    add_library(${library} STATIC)
    target_include_directories(${library} PUBLIC ${kirno_root})
    add_dependencies(${library} kirno_layer_check)
    foreach(under ${KIRNO_LAYER_${layer}_ON})
        target_link_libraries(${library} PUBLIC ${KIRNO_LAYER_${under}_LIBRARY})
    endforeach()
    list(APPEND kirno_game_libraries ${library})
    foreach(folder ${KIRNO_LAYER_${layer}_FOLDERS})
        add_subdirectory(${kirno_root}/${folder} ${CMAKE_BINARY_DIR}/${folder})
    endforeach()
endforeach()

add_library(kirno_game INTERFACE)
list(POP_BACK kirno_game_libraries kirno_game_top)
target_link_libraries(kirno_game INTERFACE ${kirno_game_top})
