// Internal: the picture families, one function each, in the files pictures_actors.cpp,
// pictures_props.cpp, pictures_interface.cpp and pictures_icon.cpp, and the drawings they
// share.
#pragma once

#include <cairo.h>

#include <vector>

#include "assetgen/canvas.h"
#include "assetgen/jobs.h"

namespace kirno::assetgen {

// The walker's look: the walk phase in [0, 1) and its mood.
struct WalkerPose {
    double phase = 0.0;
    bool sad = false;
};

// Draws the walker facing right with its feet on y = ground and its body centred near x = cx,
// at the given scale (1 is the 120x120 actor picture).
void DrawWalker(cairo_t* cr, double cx, double ground, double scale, const WalkerPose& pose);

// Draws the unlit bomb resting on y = ground, centred on cx, at the given scale.
void DrawIdleBomb(cairo_t* cr, double cx, double ground, double scale);

void AddWalker(std::vector<Drawing>& drawings);
void AddBomb(std::vector<Drawing>& drawings);
void AddJumpingShooter(std::vector<Drawing>& drawings);
void AddTongueShooter(std::vector<Drawing>& drawings);
void AddEnemies(std::vector<Drawing>& drawings);
void AddCrates(std::vector<Drawing>& drawings);
void AddSpring(std::vector<Drawing>& drawings);

void AddProjectiles(std::vector<Drawing>& drawings);
void AddTeleporter(std::vector<Drawing>& drawings);
void AddHand(std::vector<Drawing>& drawings);
void AddTiles(std::vector<Drawing>& drawings);

void AddHud(std::vector<Drawing>& drawings);
void AddDigits(std::vector<Drawing>& drawings);
void AddTitleScreen(std::vector<Drawing>& drawings);
void AddLevelSelect(std::vector<Drawing>& drawings);
void AddDialogs(std::vector<Drawing>& drawings);
// What a demo draws over the play: the ring of a touch and the word saying it is a demo.
void AddDemoMarks(std::vector<Drawing>& drawings);
// The cards telling what each kind of piece does, and the pause dialog's button for them.
void AddPieceCards(std::vector<Drawing>& drawings);

// A 400x100 title banner in `colour` with its words.
void Banner(cairo_t* cr, double w, double h, Rgba colour, const char* text);

// The settings dialog's pictures and the buttons that open it.
void AddSettings(std::vector<Drawing>& drawings);

// The program's icon in the sizes the desktop and the web ask for.
void AddIcon(std::vector<Drawing>& drawings);

// The program's icon, one drawing at any size: the pictures of AddIcon and the icon theme's.
void DrawProgramIcon(cairo_t* cr, double w, double h);

// The level editor's glyph strip and buttons.
void AddEditor(std::vector<Drawing>& drawings);
// The way to the player's own levels and the title of their screen.
void AddOwnLevels(std::vector<Drawing>& drawings);

}  // namespace kirno::assetgen
