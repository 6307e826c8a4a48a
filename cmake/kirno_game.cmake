# The game library: every subsystem folder adds its sources to this one library. The top-level
# project includes this file, and so do the projects that build the game for another platform
# (the browser's in web/, the Android app's in android/app/jni/), once the engine is added.
set(KIRNO_GAME_DIRS state app ui field actors props)
get_filename_component(kirno_root ${CMAKE_CURRENT_LIST_DIR}/.. ABSOLUTE)
add_library(kirno_game STATIC)
target_include_directories(kirno_game PUBLIC ${kirno_root})
target_link_libraries(kirno_game PUBLIC kirno_engine)
foreach(dir ${KIRNO_GAME_DIRS})
    add_subdirectory(${kirno_root}/${dir} ${CMAKE_BINARY_DIR}/${dir})
endforeach()
