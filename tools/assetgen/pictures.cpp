// The full list of pictures the game loads, family by family.
#include "assetgen/pictures.h"

namespace kirno::assetgen {

std::vector<PictureJob> PictureJobs() {
    std::vector<PictureJob> jobs;
    AddWalker(jobs);
    AddBomb(jobs);
    AddJumpingShooter(jobs);
    AddTongueShooter(jobs);
    AddEnemies(jobs);
    AddCrates(jobs);
    AddProjectiles(jobs);
    AddTeleporter(jobs);
    AddHand(jobs);
    AddTiles(jobs);
    AddHud(jobs);
    AddDigits(jobs);
    AddTitleScreen(jobs);
    AddLevelSelect(jobs);
    AddDialogs(jobs);
    AddIcon(jobs);
    AddEditor(jobs);
    return jobs;
}

}  // namespace kirno::assetgen
