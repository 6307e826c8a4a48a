// Internal: the picture families, one function each, in the files pictures_actors.cpp,
// pictures_props.cpp, pictures_interface.cpp and pictures_icon.cpp, and the drawings they
// share.
#pragma once

#include <cairo.h>

#include <vector>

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

void AddWalker(std::vector<PictureJob>& jobs);
void AddBomb(std::vector<PictureJob>& jobs);
void AddJumpingShooter(std::vector<PictureJob>& jobs);
void AddTongueShooter(std::vector<PictureJob>& jobs);
void AddEnemies(std::vector<PictureJob>& jobs);
void AddCrates(std::vector<PictureJob>& jobs);

void AddProjectiles(std::vector<PictureJob>& jobs);
void AddTeleporter(std::vector<PictureJob>& jobs);
void AddHand(std::vector<PictureJob>& jobs);
void AddTiles(std::vector<PictureJob>& jobs);

void AddHud(std::vector<PictureJob>& jobs);
void AddDigits(std::vector<PictureJob>& jobs);
void AddTitleScreen(std::vector<PictureJob>& jobs);
void AddLevelSelect(std::vector<PictureJob>& jobs);
void AddDialogs(std::vector<PictureJob>& jobs);

// The program's icon in the sizes the desktop and the web ask for.
void AddIcon(std::vector<PictureJob>& jobs);

// The level editor's glyph strip and buttons.
void AddEditor(std::vector<PictureJob>& jobs);

}  // namespace kirno::assetgen
