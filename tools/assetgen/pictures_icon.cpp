// The program's icon: the walker on a patch of grass under the sky, on a rounded tile. One
// drawing at 512 units scaled to each size, so the sizes match; the small sizes keep the
// shapes bold enough to read in a task bar.
#include <vector>

#include "assetgen/art.h"
#include "assetgen/pictures.h"

namespace kirno::assetgen {

namespace {

namespace pal = palette;

constexpr double kUnits = 512.0;

constexpr double kGround = 404.0;

// The icon's scene: sky, two hills, grass over soil and a sparkle, over the whole square.
void DrawIconScene(cairo_t* cr, double skyTop) {
    cairo_new_path(cr);
    cairo_rectangle(cr, 0.0, 0.0, kUnits, kUnits);
    FillVerticalPreserve(cr, skyTop, 400.0, pal::kSkyTop, pal::kSkyLow);
    cairo_new_path(cr);
    EllipsePath(cr, 130.0, 410.0, 210.0, 110.0);
    SetColour(cr, pal::kHillFar);
    cairo_fill(cr);
    cairo_new_path(cr);
    EllipsePath(cr, 430.0, 420.0, 170.0, 90.0);
    SetColour(cr, pal::kHillNear);
    cairo_fill(cr);
    // The ground: grass over soil.
    const double ground = kGround;
    cairo_new_path(cr);
    cairo_rectangle(cr, 0.0, ground, kUnits, kUnits - ground);
    SetColour(cr, pal::kSoil);
    cairo_fill(cr);
    cairo_new_path(cr);
    cairo_move_to(cr, 0.0, ground - 8.0);
    cairo_curve_to(cr, 170.0, ground - 16.0, 340.0, ground - 16.0, kUnits, ground - 8.0);
    cairo_line_to(cr, kUnits, ground + 30.0);
    cairo_curve_to(cr, 340.0, ground + 40.0, 170.0, ground + 40.0, 0.0, ground + 30.0);
    cairo_close_path(cr);
    FillVerticalPreserve(cr, ground - 16.0, ground + 40.0, pal::kGrassLight, pal::kGrass);
    SetColour(cr, pal::kGrassDark);
    cairo_set_line_width(cr, 8.0);
    cairo_stroke(cr);
    for (double x : {90.0, 200.0, 330.0, 440.0}) {
        FillCircle(cr, x, ground + 70.0, 10.0, pal::kSoilDark);
    }
    // A sparkle in the sky.
    cairo_new_path(cr);
    RoundStarPath(cr, 400.0, 110.0, 34.0, 15.0, 4.0);
    FillAndOutline(cr, pal::kGold, pal::kInk, 7.0);
}

// The walker, big and mid-stride, standing on the grass.
void DrawIconWalker(cairo_t* cr) {
    DrawWalker(cr, 236.0, kGround + 8.0, 2.9, WalkerPose{0.1, false});
}

}  // namespace

void DrawProgramIcon(cairo_t* cr, double w, double) {
    cairo_scale(cr, w / kUnits, w / kUnits);
    const double inset = 20.0;
    const double side = kUnits - 2.0 * inset;
    const double radius = 96.0;

    // Drop shadow under the tile.
    FillRoundedRect(cr, inset + 4.0, inset + 10.0, side, side, radius, WithAlpha(pal::kInk, 0.3));

    // The tile: the scene clipped to the rounded square.
    cairo_save(cr);
    cairo_new_path(cr);
    RoundedRectPath(cr, inset, inset, side, side, radius);
    cairo_clip(cr);
    DrawIconScene(cr, inset);
    cairo_restore(cr);
    DrawIconWalker(cr);

    // The tile's ink rim and a shine along its top edge.
    cairo_new_path(cr);
    RoundedRectPath(cr, inset, inset, side, side, radius);
    StrokeRound(cr, pal::kInk, 12.0);
    cairo_new_path(cr);
    cairo_move_to(cr, inset + radius, inset + 22.0);
    cairo_line_to(cr, kUnits - inset - radius, inset + 22.0);
    StrokeRound(cr, WithAlpha(pal::kWhite, 0.5), 10.0);
}

namespace {

// The icon for launchers that cut their own shape (a circle, a squircle) out of it: the scene
// fills the whole square, and the walker keeps within the circle of 40% of the side around
// the centre that every such shape leaves.
void DrawMaskableIcon(cairo_t* cr, double w, double) {
    cairo_scale(cr, w / kUnits, w / kUnits);
    DrawIconScene(cr, 0.0);
    cairo_translate(cr, kUnits / 2, kUnits / 2);
    cairo_scale(cr, 0.72, 0.72);
    // The walker's feet stay on the grass.
    cairo_translate(cr, -kUnits / 2, -195.0);
    DrawIconWalker(cr);
}

}  // namespace

void AddIcon(std::vector<Drawing>& drawings) {
    for (int size : {192, 256, 512}) {
        Add(drawings, Numbered("icon", size), DrawProgramIcon);
    }
    Add(drawings, "icon_maskable512.png", DrawMaskableIcon);
}

}  // namespace kirno::assetgen
