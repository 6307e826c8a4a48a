// Projectiles and props: the bullet, the tongue's body and tip, the teleporter door, the
// tutorial hand and the grass-topped ground tiles.
#include <algorithm>
#include <cmath>
#include <numbers>
#include <string>
#include <vector>

#include "assetgen/art.h"
#include "assetgen/pictures.h"

namespace kirno::assetgen {

namespace {

constexpr double kPi = std::numbers::pi;
namespace pal = palette;

}  // namespace

// The bullet (its box is 60x26) points right; the game mirrors it for left-flying bullets.
// The tongue body is 87 wide because the game stretches it by length / 87; it is anchored at
// its left end, so it is a plain band that stretches cleanly. The tip (anchored at its left
// edge, 2 points above the body's centre line) overlaps the body's end by 10 points.
void AddProjectiles(std::vector<Drawing>& drawings) {
    Add(drawings, "zidan.png", [](cairo_t* cr, double, double) {
        // Speed streaks behind the shell.
        for (int i = 0; i < 3; ++i) {
            const double y = 7.0 + i * 6.0;
            const double len = i == 1 ? 20.0 : 13.0;
            cairo_new_path(cr);
            cairo_move_to(cr, 22.0 - len, y);
            cairo_line_to(cr, 20.0, y);
            StrokeRound(cr, WithAlpha(pal::kWhite, i == 1 ? 0.85 : 0.6), 3.0);
        }
        cairo_new_path(cr);
        cairo_move_to(cr, 17.0, 4.0);
        cairo_line_to(cr, 40.0, 4.0);
        cairo_curve_to(cr, 52.0, 4.0, 58.0, 9.0, 58.0, 13.0);
        cairo_curve_to(cr, 58.0, 17.0, 52.0, 22.0, 40.0, 22.0);
        cairo_line_to(cr, 17.0, 22.0);
        cairo_curve_to(cr, 14.0, 22.0, 14.0, 4.0, 17.0, 4.0);
        cairo_close_path(cr);
        FillVerticalPreserve(cr, 4.0, 22.0, Shade(pal::kGold, 0.35), pal::kGoldDark);
        StrokeRound(cr, pal::kInk, 2.5);
        cairo_new_path(cr);
        cairo_rectangle(cr, 24.0, 4.0, 6.0, 18.0);
        FillAndOutline(cr, pal::kRed, pal::kInk, 1.8);
        FillEllipse(cr, 45.0, 9.0, 7.0, 2.2, WithAlpha(pal::kWhite, 0.6));
    });
    Add(drawings, "she.png", [](cairo_t* cr, double w, double) {
        cairo_new_path(cr);
        cairo_rectangle(cr, 0.0, 5.0, w, 14.0);
        SetColour(cr, pal::kInk);
        cairo_fill(cr);
        cairo_new_path(cr);
        cairo_rectangle(cr, 0.0, 7.0, w, 10.0);
        FillVerticalPreserve(cr, 7.0, 17.0, Shade(pal::kTongue, 0.15), Shade(pal::kTongue, -0.15));
        cairo_new_path(cr);
        cairo_rectangle(cr, 0.0, 9.0, w, 2.0);
        SetColour(cr, WithAlpha(pal::kWhite, 0.45));
        cairo_fill(cr);
        cairo_new_path(cr);
        cairo_rectangle(cr, 0.0, 13.5, w, 1.0);
        SetColour(cr, WithAlpha(Shade(pal::kTongue, -0.4), 0.6));
        cairo_fill(cr);
    });
    Add(drawings, "tou.png", [](cairo_t* cr, double, double) {
        // The band carries on into the tip: its centre line is 2 below the tip's centre.
        cairo_new_path(cr);
        cairo_rectangle(cr, 0.0, 11.0, 14.0, 14.0);
        SetColour(cr, pal::kInk);
        cairo_fill(cr);
        cairo_new_path(cr);
        cairo_rectangle(cr, 0.0, 13.0, 14.0, 10.0);
        FillVerticalPreserve(cr, 13.0, 23.0, Shade(pal::kTongue, 0.15), Shade(pal::kTongue, -0.15));
        cairo_new_path(cr);
        EllipsePath(cr, 21.0, 16.0, 13.0, 13.5);
        FillRadialPreserve(cr, 17.0, 11.0, 18.0, Shade(pal::kTongue, 0.3),
                           Shade(pal::kTongue, -0.2));
        StrokeRound(cr, pal::kInk, 2.5);
        FillEllipse(cr, 17.0, 10.0, 5.0, 3.0, WithAlpha(pal::kWhite, 0.6));
        cairo_new_path(cr);
        cairo_move_to(cr, 14.0, 21.0);
        cairo_curve_to(cr, 20.0, 25.0, 27.0, 24.0, 30.0, 19.0);
        StrokeRound(cr, WithAlpha(Shade(pal::kTongue, -0.4), 0.7), 1.5);
    });
}

// Teleporter door, 124x170: a stone arch holding a swirling portal. The game places a door
// level with a walker's centre and puts the walker out at the door's centre height, so the
// door's threshold is drawn 25 above the picture's bottom: where the grass is under a door
// centred 60 above a platform's surface. Three swirl arms turn a third of a turn over the four
// frames, so the loop joins seamlessly.
void AddTeleporter(std::vector<Drawing>& drawings) {
    for (int f = 0; f <= 3; ++f) {
        Add(drawings, Numbered("chuansong", f), [f](cairo_t* cr, double, double) {
            const double ground = 145.0;
            const double cx = 62.0;
            const double cy = 82.0;
            GroundShadow(cr, cx, ground, 60.0, 6.0);
            // Outer arch of stone.
            auto arch = [&](double inset, double bottom) {
                cairo_new_path(cr);
                const double r = 54.0 - inset;
                cairo_move_to(cr, cx - r, bottom);
                cairo_line_to(cr, cx - r, 60.0);
                cairo_arc(cr, cx, 60.0, r, kPi, 2.0 * kPi);
                cairo_line_to(cr, cx + r, bottom);
                cairo_close_path(cr);
            };
            arch(0.0, ground - 2.0);
            FillVerticalPreserve(cr, 6.0, ground, Shade(pal::kStone, 0.15), pal::kStoneDark);
            StrokeRound(cr, pal::kInk, kLine);
            // Stone joints round the arch.
            for (int i = 0; i <= 8; ++i) {
                const double a = kPi + i * kPi / 8.0;
                cairo_new_path(cr);
                cairo_move_to(cr, cx + 40.0 * std::cos(a), 60.0 + 40.0 * std::sin(a));
                cairo_line_to(cr, cx + 54.0 * std::cos(a), 60.0 + 54.0 * std::sin(a));
                StrokeRound(cr, WithAlpha(pal::kInk, 0.5), 2.0);
            }
            for (double side : {-1.0, 1.0}) {
                for (int i = 0; i < 3; ++i) {
                    const double y = 78.0 + i * 22.0;
                    cairo_new_path(cr);
                    cairo_move_to(cr, cx + side * 40.0, y);
                    cairo_line_to(cr, cx + side * 54.0, y);
                    StrokeRound(cr, WithAlpha(pal::kInk, 0.5), 2.0);
                }
            }
            Gloss(cr, cx - 36.0, 34.0, 6.0, 10.0, 0.3);
            // The keystone with a glowing gem.
            cairo_new_path(cr);
            PolygonPath(cr,
                        {{cx - 10.0, 4.0}, {cx + 10.0, 4.0}, {cx + 7.0, 22.0}, {cx - 7.0, 22.0}});
            FillAndOutline(cr, Shade(pal::kStone, 0.3), pal::kInk, 2.5);
            FillCircle(cr, cx, 13.0, 8.0 + (f % 2), WithAlpha(pal::kPortalGlow, 0.35));
            cairo_new_path(cr);
            PolygonPath(cr, {{cx, 7.0}, {cx + 5.0, 13.0}, {cx, 19.0}, {cx - 5.0, 13.0}});
            FillAndOutline(cr, pal::kPortalGlow, pal::kInk, 1.8);

            // The portal.
            arch(14.0, ground - 4.0);
            cairo_save(cr);
            cairo_clip_preserve(cr);
            FillRadialPreserve(cr, cx, cy + 6.0, 64.0, Shade(pal::kPortalGlow, 0.5),
                               Shade(pal::kPortal, -0.25));
            const double turn = f * (2.0 * kPi / 3.0) / 4.0;
            for (int arm = 0; arm < 3; ++arm) {
                for (int seg = 0; seg < 14; ++seg) {
                    const double t0 = seg / 14.0;
                    const double t1 = (seg + 1) / 14.0;
                    const double a0 = turn + arm * 2.0 * kPi / 3.0 + t0 * 3.2;
                    const double a1 = turn + arm * 2.0 * kPi / 3.0 + t1 * 3.2;
                    const double r0 = 6.0 + 50.0 * t0;
                    const double r1 = 6.0 + 50.0 * t1;
                    cairo_new_path(cr);
                    cairo_move_to(cr, cx + r0 * std::cos(a0), cy + 6.0 + r0 * 1.15 * std::sin(a0));
                    cairo_line_to(cr, cx + r1 * std::cos(a1), cy + 6.0 + r1 * 1.15 * std::sin(a1));
                    StrokeRound(cr, WithAlpha(pal::kWhite, 0.75 * (1.0 - t0 * 0.7)),
                                7.0 * (1.0 - t0 * 0.6));
                }
            }
            FillCircle(cr, cx, cy + 6.0, 10.0, WithAlpha(pal::kWhite, 0.85));
            // Sparkles drifting up, one step per frame.
            for (int i = 0; i < 5; ++i) {
                const double sx = cx - 26.0 + ((i * 23) % 52);
                const double sy = ground - 10.0 - std::fmod(i * 31.0 + f * 14.0, 100.0);
                StarPath(cr, sx, sy, 4.0, 1.5);
                SetColour(cr, WithAlpha(pal::kWhite, 0.9));
                cairo_fill(cr);
            }
            cairo_restore(cr);
            arch(14.0, ground - 4.0);
            StrokeRound(cr, pal::kInk, 2.5);
            // The threshold step.
            cairo_new_path(cr);
            RoundedRectPath(cr, 2.0, ground - 8.0, 120.0, 12.0, 4.0);
            FillVerticalPreserve(cr, ground - 8.0, ground + 4.0, Shade(pal::kStone, 0.25),
                                 pal::kStoneDark);
            StrokeRound(cr, pal::kInk, 2.5);
        });
    }
}

// The tutorial hand, 152x109, pointing down and to the left with its fingertip near (48, 100):
// frame 1 lifted, frame 2 pressing with a ripple. The game shows it at 200/255 opacity.
void AddHand(std::vector<Drawing>& drawings) {
    for (int n = 1; n <= 2; ++n) {
        Add(drawings, Numbered("hand", n), [n](cairo_t* cr, double, double) {
            const bool pressed = n == 2;
            const double tipX = pressed ? 48.0 : 54.0;
            const double tipY = pressed ? 101.0 : 94.0;
            if (pressed) {
                for (int ring = 0; ring < 2; ++ring) {
                    cairo_new_path(cr);
                    EllipsePath(cr, 46.0, 101.0, 18.0 + ring * 14.0, 4.5 + ring * 2.5);
                    StrokeRound(cr, WithAlpha(pal::kWhite, 0.9 - 0.35 * ring), 3.0);
                }
            } else {
                // Little motion marks round the lifted fingertip.
                for (int i = 0; i < 3; ++i) {
                    const double a = kPi * (0.65 + 0.2 * i);
                    cairo_new_path(cr);
                    cairo_move_to(cr, 48.0 + 14.0 * std::cos(a), 100.0 + 10.0 * std::sin(a) - 4.0);
                    cairo_line_to(cr, 48.0 + 22.0 * std::cos(a), 100.0 + 16.0 * std::sin(a) - 4.0);
                    StrokeRound(cr, pal::kWhite, 3.0);
                }
            }
            cairo_save(cr);
            cairo_translate(cr, tipX, tipY);
            cairo_rotate(cr, 0.45);
            cairo_scale(cr, 0.92, 0.92);
            const Rgba glove = pal::kWhite;
            const Rgba shade = Hex(0xdfe4f2);
            // Cuff.
            cairo_new_path(cr);
            RoundedRectPath(cr, -22.0, -104.0, 56.0, 20.0, 7.0);
            FillAndOutline(cr, pal::kBlue, pal::kInk, kLine);
            // Fist with the curled fingers.
            cairo_new_path(cr);
            RoundedRectPath(cr, -16.0, -88.0, 46.0, 46.0, 16.0);
            FillVerticalPreserve(cr, -88.0, -42.0, glove, shade);
            StrokeRound(cr, pal::kInk, kLine);
            for (int i = 0; i < 3; ++i) {
                cairo_new_path(cr);
                EllipsePath(cr, 20.0, -76.0 + i * 11.0, 11.0, 6.0);
                FillAndOutline(cr, glove, pal::kInk, 2.5);
            }
            // Thumb folded along the left side of the fist.
            cairo_save(cr);
            cairo_translate(cr, -12.0, -62.0);
            cairo_rotate(cr, 0.35);
            cairo_new_path(cr);
            EllipsePath(cr, 0.0, 0.0, 8.5, 14.0);
            FillAndOutline(cr, glove, pal::kInk, kLine);
            cairo_restore(cr);
            // Index finger.
            cairo_new_path(cr);
            RoundedRectPath(cr, -9.0, -58.0, 19.0, 58.0, 9.5);
            FillVerticalPreserve(cr, -58.0, 0.0, glove, shade);
            StrokeRound(cr, pal::kInk, kLine);
            cairo_new_path(cr);
            cairo_move_to(cr, -4.0, -22.0);
            cairo_line_to(cr, 5.0, -22.0);
            StrokeRound(cr, WithAlpha(pal::kInk, 0.5), 2.0);
            cairo_restore(cr);
        });
    }
}

// Ground tiles. The obstacle box under a tile is 90 + 100 * type wide and 64 high, centred 20
// points below the tile's centre, so its top is 12 points above the centre. Each tile is as wide
// as its box and 104 high (the picture list's sizes): the grass surface is row 40 (12 above the
// centre), the soil fills the 64 rows below it exactly over the box, and the 40 rows above hold
// only grass tufts and flowers.
constexpr double kTileSurface = 40.0;

void AddTiles(std::vector<Drawing>& drawings) {
    for (int type = 0; type <= 5; ++type) {
        Add(drawings, Numbered("caoping", type), [type](cairo_t* cr, double w, double h) {
            const double top = kTileSurface;
            // The block and its outline stay below the surface row; only blades and
            // flowers rise above it.
            cairo_save(cr);
            cairo_new_path(cr);
            cairo_rectangle(cr, 0.0, top, w, h - top);
            cairo_clip(cr);
            // Soil block with a rounded bottom.
            cairo_new_path(cr);
            cairo_move_to(cr, 0.0, top);
            cairo_line_to(cr, w, top);
            cairo_line_to(cr, w, h - 14.0);
            cairo_curve_to(cr, w, h - 4.0, w - 6.0, h, w - 16.0, h);
            cairo_line_to(cr, 16.0, h);
            cairo_curve_to(cr, 6.0, h, 0.0, h - 4.0, 0.0, h - 14.0);
            cairo_close_path(cr);
            FillVerticalPreserve(cr, top, h, pal::kSoil, Shade(pal::kSoilDark, -0.1));
            cairo_save(cr);
            cairo_clip(cr);
            // Layers of earth and stones.
            cairo_new_path(cr);
            cairo_move_to(cr, 0.0, top + 44.0);
            for (double x = 0.0; x <= w + 10.0; x += 10.0) {
                cairo_line_to(cr, x, top + 44.0 + 3.0 * std::sin(x * 0.09 + type));
            }
            cairo_line_to(cr, w, h);
            cairo_line_to(cr, 0.0, h);
            cairo_close_path(cr);
            SetColour(cr, WithAlpha(pal::kSoilDark, 0.55));
            cairo_fill(cr);
            for (int i = 0; i * 41 + 14 < static_cast<int>(w) - 8; ++i) {
                const double sx = i * 41 + 14 + (i * 17) % 11;
                const double sy = top + 26.0 + (i * 13) % 22;
                const double sr = 3.5 + (i * 5) % 4;
                cairo_new_path(cr);
                EllipsePath(cr, sx, sy, sr * 1.3, sr);
                FillAndOutline(cr, i % 3 == 0 ? pal::kStone : pal::kSoilLight,
                               WithAlpha(pal::kInk, 0.6), 1.5);
            }
            cairo_restore(cr);
            cairo_new_path(cr);
            cairo_move_to(cr, 0.0, top);
            cairo_line_to(cr, 0.0, h - 14.0);
            cairo_curve_to(cr, 0.0, h - 4.0, 6.0, h, 16.0, h);
            cairo_line_to(cr, w - 16.0, h);
            cairo_curve_to(cr, w - 6.0, h, w, h - 4.0, w, h - 14.0);
            cairo_line_to(cr, w, top);
            StrokeRound(cr, pal::kInk, kLine);
            // The grass band: it starts exactly on the surface row and hangs over the soil
            // in scallops.
            cairo_new_path(cr);
            cairo_move_to(cr, 0.0, top);
            cairo_line_to(cr, w, top);
            cairo_line_to(cr, w, top + 12.0);
            const int scallops = std::max(3, static_cast<int>(std::round(w / 30.0)));
            const double step = w / scallops;
            for (int i = scallops; i > 0; --i) {
                const double x1 = i * step;
                const double x0 = (i - 1) * step;
                const double drop = 18.0 + 3.0 * ((i * 7) % 3);
                cairo_curve_to(cr, x1, top + drop, x0, top + drop, x0, top + 12.0);
            }
            cairo_close_path(cr);
            FillVerticalPreserve(cr, top, top + 20.0, pal::kGrass, Shade(pal::kGrass, -0.12));
            StrokeRound(cr, pal::kInk, 2.5);
            cairo_new_path(cr);
            cairo_rectangle(cr, 0.0, top, w, 4.0);
            SetColour(cr, pal::kGrassLight);
            cairo_fill(cr);
            cairo_restore(cr);
            // Blades and the odd flower above the surface, never a full row.
            for (double x = 7.0; x < w - 5.0; x += 9.0) {
                const double tall = 4.0 + std::fmod(x * 7.3, 6.0);
                const double lean = std::fmod(x * 3.1, 4.0) - 2.0;
                cairo_new_path(cr);
                cairo_move_to(cr, x - 3.5, top + 2.0);
                cairo_curve_to(cr, x - 1.0, top - tall * 0.5, x + lean, top - tall, x + lean,
                               top - tall);
                cairo_curve_to(cr, x + 1.0, top - tall * 0.5, x + 3.5, top + 2.0, x + 3.5,
                               top + 2.0);
                cairo_close_path(cr);
                SetColour(cr, Shade(pal::kGrass, 0.05));
                cairo_fill_preserve(cr);
                StrokeRound(cr, WithAlpha(pal::kGrassDark, 0.9), 1.2);
            }
            for (int i = 0; i * 130 + 40 < static_cast<int>(w) - 20; ++i) {
                const double fx = i * 130 + 40 + (i * 37) % 40;
                cairo_new_path(cr);
                cairo_move_to(cr, fx, top + 1.0);
                cairo_line_to(cr, fx, top - 9.0);
                StrokeRound(cr, pal::kGrassDark, 2.0);
                const Rgba petal = (i % 2 == 0) ? pal::kWhite : Hex(0xffd84d);
                for (int p = 0; p < 5; ++p) {
                    const double a = p * 2.0 * kPi / 5.0;
                    FillCircle(cr, fx + 3.2 * std::cos(a), top - 11.0 + 3.2 * std::sin(a), 2.4,
                               petal);
                }
                FillCircle(cr, fx, top - 11.0, 1.8, pal::kOrange);
            }
            // The top edge in ink over the light rim, to stand out against the sky.
            cairo_new_path(cr);
            cairo_move_to(cr, 0.5, top + 0.5);
            cairo_line_to(cr, w - 0.5, top + 0.5);
            SetColour(cr, WithAlpha(pal::kGrassDark, 0.9));
            cairo_set_line_width(cr, 1.0);
            cairo_stroke(cr);
        });
    }
}

}  // namespace kirno::assetgen
