# Share links: the level codec the browser page and the editor use. Game state only (the
# level loader), so both the desktop and the browser build add it after the game library.
get_filename_component(kirno_share_link_dir ${CMAKE_CURRENT_LIST_DIR} ABSOLUTE)
add_library(kirno_share_link STATIC ${kirno_share_link_dir}/share_link.cpp)
target_link_libraries(kirno_share_link PUBLIC kirno_game)
