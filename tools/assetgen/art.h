// The game's one palette and the drawing pieces its picture families share: the ink outline,
// eyes, soft ground shadows, button faces, label text and small icons.
#pragma once

#include <cairo.h>

#include <string>
#include <vector>

#include "assetgen/canvas.h"
#include "assetgen/jobs.h"

namespace kirno::assetgen {

// Every colour the pictures use comes from here (shades of them are derived with Shade).
namespace palette {
inline constexpr Rgba kInk = Hex(0x2e2546);  // outlines, pupils, dark text edges
inline constexpr Rgba kWhite = Hex(0xffffff);
inline constexpr Rgba kCream = Hex(0xfff4dc);
inline constexpr Rgba kSkyTop = Hex(0x5fb8ef);
inline constexpr Rgba kSkyLow = Hex(0xd9f2ff);
inline constexpr Rgba kHillFar = Hex(0xa9d9d0);
inline constexpr Rgba kHillNear = Hex(0x8dcab0);
inline constexpr Rgba kGrass = Hex(0x6fcb45);
inline constexpr Rgba kGrassDark = Hex(0x3f9a3a);
inline constexpr Rgba kGrassLight = Hex(0xa6e565);
inline constexpr Rgba kSoil = Hex(0xb7743f);
inline constexpr Rgba kSoilDark = Hex(0x87502c);
inline constexpr Rgba kSoilLight = Hex(0xd89a5f);
inline constexpr Rgba kStone = Hex(0xa9a3bd);
inline constexpr Rgba kStoneDark = Hex(0x767091);
inline constexpr Rgba kWalker = Hex(0xffa83a);
inline constexpr Rgba kWalkerBelly = Hex(0xffe1a1);
inline constexpr Rgba kBlush = Hex(0xff7f8f);
inline constexpr Rgba kFrog = Hex(0x45c48a);
inline constexpr Rgba kFrogBelly = Hex(0xf2e69a);
inline constexpr Rgba kTongue = Hex(0xff6f96);
inline constexpr Rgba kMouth = Hex(0x8c2346);
inline constexpr Rgba kRed = Hex(0xef5350);
inline constexpr Rgba kSteel = Hex(0xbac4d4);
inline constexpr Rgba kSteelDark = Hex(0x7d879d);
inline constexpr Rgba kBomb = Hex(0x3d4163);
inline constexpr Rgba kFuse = Hex(0xc9955c);
inline constexpr Rgba kFlame = Hex(0xff9326);
inline constexpr Rgba kFlameHot = Hex(0xfff3a0);
inline constexpr Rgba kSmoke = Hex(0x8f8aa3);
inline constexpr Rgba kEnemy = Hex(0x9a5ce3);
inline constexpr Rgba kEnemyBelly = Hex(0xd6b8ff);
inline constexpr Rgba kHorn = Hex(0xffe3a6);
inline constexpr Rgba kGold = Hex(0xffc93c);
inline constexpr Rgba kGoldDark = Hex(0xd9900f);
inline constexpr Rgba kWood = Hex(0xd48a45);
inline constexpr Rgba kWoodDark = Hex(0x9b5a28);
inline constexpr Rgba kWoodLight = Hex(0xecb26e);
inline constexpr Rgba kPortal = Hex(0x7357ff);
inline constexpr Rgba kPortalGlow = Hex(0x63e4ff);
inline constexpr Rgba kSkin = Hex(0xffd3a8);
inline constexpr Rgba kOrange = Hex(0xff9a1f);
inline constexpr Rgba kGreen = Hex(0x43bf57);
inline constexpr Rgba kBlue = Hex(0x4a8dff);
inline constexpr Rgba kPurple = Hex(0x9a5ce3);
}  // namespace palette

// Outline widths: actors and props at their 1:1 size, interface pieces a little heavier.
constexpr double kLine = 3.0;
constexpr double kUiLine = 4.0;

// Adds the drawing of the picture the list names `name`; it is drawn at the list's size.
void Add(std::vector<Drawing>& drawings, std::string name, DrawFn draw);
std::string Numbered(const std::string& prefix, int n, const std::string& suffix = ".png");

// A cartoon eye: white with an ink rim, a pupil pushed towards (lookX, lookY) in [-1, 1] and a
// highlight. open in [0, 1] closes the lid from the top (0 is a closed line).
void Eye(cairo_t* cr, double cx, double cy, double rx, double ry, double lookX, double lookY,
         double open = 1.0);
// A soft oval shadow on the ground under a piece.
void GroundShadow(cairo_t* cr, double cx, double cy, double rx, double ry);
// A small glossy highlight: a white oval at low opacity.
void Gloss(cairo_t* cr, double cx, double cy, double rx, double ry, double alpha = 0.45);

// A raised button face of w x h: an ink rim, a darker lip under the face, a lighter top half.
// Pressed, the face sits down on the lip and darkens.
void ButtonFace(cairo_t* cr, double w, double h, Rgba base, bool pressed);

// Small white icons with an ink edge, centred on (cx, cy) within a square of side size.
enum class Icon {
    kPlay,
    kExit,
    kSoundOn,
    kSoundOff,
    kGrid,
    kNext,
    kReplay,
    kHome,
    kCheck,
    kCross,
};
void DrawIcon(cairo_t* cr, Icon icon, double cx, double cy, double size, Rgba edge);

// White label text with an edge in the button's dark shade and a soft drop shadow.
TextStyle LabelText(double size, double maxWidth, Rgba edge);

}  // namespace kirno::assetgen
