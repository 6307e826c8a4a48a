// The drawings of every picture the game loads, family by family.
#include "assetgen/pictures.h"

namespace kirno::assetgen {

// The families all append to one vector, so a family declared in pictures.h joins the list only if
// it is called here. Each entry carries a draw function, which paints when it is later run with a
// cairo_t.
std::vector<Drawing> Drawings() {
    std::vector<Drawing> drawings;
    AddWalker(drawings);
    AddBomb(drawings);
    AddJumpingShooter(drawings);
    AddTongueShooter(drawings);
    AddEnemies(drawings);
    AddCrates(drawings);
    AddSpring(drawings);
    AddProjectiles(drawings);
    AddTeleporter(drawings);
    AddHand(drawings);
    AddTiles(drawings);
    AddHud(drawings);
    AddDigits(drawings);
    AddTitleScreen(drawings);
    AddLevelSelect(drawings);
    AddDialogs(drawings);
    AddSettings(drawings);
    AddDemoMarks(drawings);
    AddPieceCards(drawings);
    AddIcon(drawings);
    AddEditor(drawings);
    AddOwnLevels(drawings);
    return drawings;
}

}  // namespace kirno::assetgen
