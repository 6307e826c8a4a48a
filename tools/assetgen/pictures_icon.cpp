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

}  // namespace

void DrawProgramIcon(cairo_t* cr, double w, double) {
    cairo_scale(cr, w / kUnits, w / kUnits);
    const double inset = 20.0;
    const double side = kUnits - 2.0 * inset;
    const double radius = 96.0;

    // Drop shadow under the tile.
    FillRoundedRect(cr, inset + 4.0, inset + 10.0, side, side, radius, WithAlpha(pal::kInk, 0.3));

    // The tile: sky, a far hill and the grass, clipped to the rounded square.
    cairo_save(cr);
    cairo_new_path(cr);
    RoundedRectPath(cr, inset, inset, side, side, radius);
    cairo_clip(cr);
    cairo_new_path(cr);
    cairo_rectangle(cr, 0.0, 0.0, kUnits, kUnits);
    FillVerticalPreserve(cr, inset, 400.0, pal::kSkyTop, pal::kSkyLow);
    cairo_new_path(cr);
    EllipsePath(cr, 130.0, 410.0, 210.0, 110.0);
    SetColour(cr, pal::kHillFar);
    cairo_fill(cr);
    cairo_new_path(cr);
    EllipsePath(cr, 430.0, 420.0, 170.0, 90.0);
    SetColour(cr, pal::kHillNear);
    cairo_fill(cr);
    // The ground: grass over soil.
    const double ground = 404.0;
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
    cairo_restore(cr);

    // The walker, big and mid-stride, standing on the grass.
    DrawWalker(cr, 236.0, ground + 8.0, 2.9, WalkerPose{0.1, false});

    // The tile's ink rim and a shine along its top edge.
    cairo_new_path(cr);
    RoundedRectPath(cr, inset, inset, side, side, radius);
    StrokeRound(cr, pal::kInk, 12.0);
    cairo_new_path(cr);
    cairo_move_to(cr, inset + radius, inset + 22.0);
    cairo_line_to(cr, kUnits - inset - radius, inset + 22.0);
    StrokeRound(cr, WithAlpha(pal::kWhite, 0.5), 10.0);
}

void AddIcon(std::vector<Drawing>& drawings) {
    for (int size : {192, 256, 512}) {
        Add(drawings, Numbered("icon", size), DrawProgramIcon);
    }
}

}  // namespace kirno::assetgen
