# The layers of the code, from the bottom up: the one place that says what may include what.
# Each layer names its folders and the layers it stands on. A file may include the headers of
# its own folder, of the other folders of its layer when the layer is OPEN, and of every layer
# its own stands on, directly or through another; any other include of a folder named here
# stops the build (cmake/check_layers.cmake). LIBRARY names the library a layer builds into;
# the GAME layers are built by cmake/kirno_game.cmake, each library linking the libraries of
# the layers it stands on.
#
# Included by the check (cmake -P) and by the projects that build the game.
set(KIRNO_LAYERS "")
function(kirno_layer name)
    cmake_parse_arguments(L "GAME;OPEN" "LIBRARY" "FOLDERS;ON" ${ARGN})
    set(KIRNO_LAYERS ${KIRNO_LAYERS} ${name} PARENT_SCOPE)
    set(KIRNO_LAYER_${name}_FOLDERS ${L_FOLDERS} PARENT_SCOPE)
    set(KIRNO_LAYER_${name}_ON ${L_ON} PARENT_SCOPE)
    set(KIRNO_LAYER_${name}_LIBRARY ${L_LIBRARY} PARENT_SCOPE)
    set(KIRNO_LAYER_${name}_GAME ${L_GAME} PARENT_SCOPE)
    set(KIRNO_LAYER_${name}_OPEN ${L_OPEN} PARENT_SCOPE)
endfunction()

# The engine: its core knows nothing of the game; the backends stand beside the game, not
# under it, and the programs choose one.
kirno_layer(core FOLDERS engine LIBRARY kirno_engine)
# The platform's files under the backends (the core asks for them through its interfaces).
kirno_layer(platform FOLDERS engine/posix ON core)
kirno_layer(backends FOLDERS engine/headless engine/sdl ON core platform)
# The game. state: saved values, level files, the sound setting, the screen router, the dialog
# factory and the bases of screens and dialogs. pieces: the pieces and their props, one layer
# because its two folders meet both ways (a piece fires a projectile, the projectile catches or
# strikes pieces), each through the other's own class; a piece reaches the play field only
# through the service it is handed (actors/play_field.h). play: the play field over them.
# ui: the screens and dialogs. app: start-up, and the screen and dialog of each kind.
kirno_layer(state GAME FOLDERS state ON core LIBRARY kirno_state)
kirno_layer(pieces GAME OPEN FOLDERS props actors ON state LIBRARY kirno_pieces)
kirno_layer(play GAME FOLDERS field ON pieces LIBRARY kirno_play)
kirno_layer(ui GAME FOLDERS ui ON play LIBRARY kirno_ui)
kirno_layer(app GAME FOLDERS app ON ui LIBRARY kirno_app)
# The libraries of the tools: the shared command line, the headless driver, the level checker
# and the solver; then the level editor, which uses the checker and the solver.
kirno_layer(options FOLDERS tools/launch_options ON core)
kirno_layer(driver FOLDERS tools/sim ON app backends options)
kirno_layer(checkers FOLDERS tools/lint tools/solve ON driver)
kirno_layer(editor FOLDERS editor ON checkers)
# The programs, then what tests and measures them.
kirno_layer(programs FOLDERS desktop web tools/assetgen ON editor)
kirno_layer(checks FOLDERS tests bench fuzz ON programs)

# Includes allowed against the order until they move: "folder: header".
set(KIRNO_LAYER_EXCEPTIONS "")
