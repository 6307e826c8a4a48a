// Every picture the game loads, with its size, and the animations played from numbered runs of
// them. The game registers its animation frames from this list and the pieces name their
// animations by it; the asset generator draws exactly these pictures at these sizes; the tests
// read it. Plain data: no engine, so the generator links it alone.
#pragma once

#include <string>
#include <vector>

namespace pictures {

// One picture file and its size in pixels (one pixel per design point).
struct Picture {
    std::string file;
    int width = 0;
    int height = 0;
};

// An animation: the pictures "<prefix><n>.png" for n from first to last, shown in that order.
struct Animation {
    const char* prefix;
    int first;
    int last;

    int frameCount() const { return last - first + 1; }
    // The file of the animation's frame with number n (from first to last).
    std::string frameFile(int n) const;
};

// The walker walking.
inline constexpr Animation kWalkerWalk{"player", 0, 5};
// The bomb at rest, its fuse burning down, and its blast.
inline constexpr Animation kBombIdle{"bao", 0, 9};
inline constexpr Animation kBombFuse{"bao", 10, 15};
inline constexpr Animation kBombBlast{"bao", 16, 20};
// The explosion a bullet sets off: the bomb's flash of ignition, then its blast.
inline constexpr Animation kExplosion{"bao", 15, 20};
// The jumping shooter at rest.
inline constexpr Animation kJumpingShooterIdle{"sheji", 0, 5};
// The tongue shooter at rest, and winding up to shoot its tongue.
inline constexpr Animation kTongueShooterIdle{"shetou", 0, 7};
inline constexpr Animation kTongueShooterWindUp{"shetou", 8, 11};
// An enemy at rest (every kind of enemy), and the dodging enemy's hop.
inline constexpr Animation kEnemyRest{"npc1-", 0, 5};
inline constexpr Animation kEnemyHop{"npc2-", 0, 5};
// The teleporter door turning.
inline constexpr Animation kTeleporterDoor{"chuansong", 0, 3};
// The spring squashed and springing back as it launches a piece; its first picture is the
// spring at rest.
inline constexpr Animation kSpringLaunch{"spring", 0, 3};
// The tutorial hand pointing.
inline constexpr Animation kGuideHand{"hand", 1, 2};

// Every animation above.
const std::vector<Animation>& Animations();

// Every picture, each once, in the order the asset generator writes them.
const std::vector<Picture>& AllPictures();

// The pictures some animation shows, in the order of AllPictures(); the game registers each as
// an animation frame showing the whole picture.
std::vector<Picture> AnimationFrames();

// The listed picture of that file name, or null.
const Picture* Find(const std::string& file);

}  // namespace pictures
