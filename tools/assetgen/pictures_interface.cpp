// The interface: background, play-field HUD, digit strip, title screen, level select and the
// dialogs. Sizes that the game's layout depends on are noted where they are chosen.
#include <algorithm>
#include <cmath>
#include <numbers>
#include <string>
#include <utility>
#include <vector>

#include "assetgen/art.h"
#include "assetgen/pictures.h"

namespace kirno::assetgen {

namespace {

constexpr double kPi = std::numbers::pi;
namespace pal = palette;

// The dark edge of label text on the orange buttons, and on the green yes button.
const Rgba kOrangeEdge = Shade(pal::kOrange, -0.62);
const Rgba kGreenEdge = Shade(pal::kGreen, -0.62);

// A label picture: an optional icon and a word, centred together on a transparent background,
// placed by the game over a button face.
void AddLabel(std::vector<Drawing>& drawings, std::string name, std::string text, bool withIcon,
              Icon icon, Rgba edge) {
    Add(drawings, std::move(name),
        [text = std::move(text), withIcon, icon, edge](cairo_t* cr, double w, double h) {
            const double iconSize = withIcon ? h * 0.62 : 0.0;
            const double gap = withIcon ? h * 0.16 : 0.0;
            TextStyle style = LabelText(h * 0.5, 0.0, edge);
            const double room = w - 12.0 - iconSize - gap;
            double textW = TextInkWidth(cr, text, style);
            if (textW > room) {
                style.size *= room / textW;
                style.outlineWidth = std::max(3.0, style.size * 0.2);
                textW = room;
            }
            const double total = iconSize + gap + textW;
            const double left = (w - total) / 2.0;
            const double cy = h / 2.0 - 1.0;
            if (withIcon) {
                DrawIcon(cr, icon, left + iconSize / 2.0, cy, iconSize, edge);
            }
            CentredText(cr, text, left + iconSize + gap + textW / 2.0, cy, style);
        });
}

// A round raised button of diameter min(w, h) centred in the picture.
void RoundButton(cairo_t* cr, double w, double h, Rgba base, bool pressed) {
    const double lip = 5.0;
    const double r = std::min(w, h) / 2.0 - kUiLine / 2.0 - lip / 2.0 - 0.5;
    const double cx = w / 2.0;
    const double cy = h / 2.0 - lip / 2.0 + (pressed ? lip : 0.0);
    if (!pressed) {
        cairo_new_path(cr);
        CirclePath(cr, cx, cy + lip, r);
        FillAndOutline(cr, Shade(base, -0.38), pal::kInk, kUiLine);
    }
    const Rgba face = pressed ? Shade(base, -0.12) : base;
    cairo_new_path(cr);
    CirclePath(cr, cx, cy, r);
    FillVerticalPreserve(cr, cy - r, cy + r, Shade(face, 0.3), face);
    StrokeRound(cr, pal::kInk, kUiLine);
    if (!pressed) {
        cairo_new_path(cr);
        cairo_arc(cr, cx, cy, r - 6.0, 1.1 * kPi, 1.45 * kPi);
        StrokeRound(cr, WithAlpha(pal::kWhite, 0.55), 4.0);
    }
}

// A fluffy cloud with a flat-ish bottom.
void Cloud(cairo_t* cr, double x, double y, double s, double alpha) {
    cairo_push_group(cr);
    const double puffs[][3] = {{-1.0, 0.1, 0.55},
                               {-0.4, -0.3, 0.75},
                               {0.35, -0.4, 0.85},
                               {1.0, 0.0, 0.6},
                               {0.0, 0.2, 0.7}};
    for (const auto& p : puffs) {
        FillCircle(cr, x + p[0] * 50.0 * s, y + p[1] * 50.0 * s, p[2] * 50.0 * s, pal::kWhite);
    }
    // Bluish shade along the bottom.
    cairo_new_path(cr);
    cairo_rectangle(cr, x - 90.0 * s, y + 18.0 * s, 180.0 * s, 40.0 * s);
    SetColour(cr, Hex(0xd5e9f7));
    cairo_set_operator(cr, CAIRO_OPERATOR_ATOP);
    cairo_fill(cr);
    cairo_set_operator(cr, CAIRO_OPERATOR_OVER);
    cairo_pop_group_to_source(cr);
    cairo_paint_with_alpha(cr, alpha);
}

// A rolling line of hills from x 0 to w, filled down to y = bottom.
void Hills(cairo_t* cr, double w, double bottom, double base, double a1, double p1, double a2,
           double p2, Rgba colour) {
    cairo_new_path(cr);
    cairo_move_to(cr, 0.0, bottom);
    for (double x = 0.0; x <= w; x += 8.0) {
        cairo_line_to(cr, x, base + a1 * std::sin(x / p1) + a2 * std::sin(x / p2 + 1.0));
    }
    cairo_line_to(cr, w, bottom);
    cairo_close_path(cr);
    SetColour(cr, colour);
    cairo_fill(cr);
}

void Background(cairo_t* cr, double w, double h) {
    cairo_new_path(cr);
    cairo_rectangle(cr, 0.0, 0.0, w, h);
    FillVerticalPreserve(cr, 0.0, h * 0.8, pal::kSkyTop, pal::kSkyLow);
    cairo_new_path(cr);
    // Sun with soft rings, up on the left away from the HUD.
    for (int i = 3; i >= 1; --i) {
        FillCircle(cr, 130.0, 120.0, 50.0 + i * 22.0, WithAlpha(Hex(0xfff6c8), 0.12));
    }
    FillCircle(cr, 130.0, 120.0, 50.0, Hex(0xfff1a8));
    Cloud(cr, 420.0, 150.0, 1.0, 0.9);
    Cloud(cr, 880.0, 230.0, 0.8, 0.85);
    Cloud(cr, 1150.0, 170.0, 0.7, 0.8);
    Cloud(cr, 170.0, 330.0, 0.6, 0.7);
    Cloud(cr, 700.0, 380.0, 0.55, 0.6);
    // Far hills with round trees, then nearer hills: pale, so the platforms stand out.
    Hills(cr, w, h, 520.0, 36.0, 170.0, 16.0, 61.0, pal::kHillFar);
    for (int i = 0; i < 9; ++i) {
        const double tx = 70.0 + i * 147.0 + (i * 53) % 40;
        const double ty = 520.0 + 36.0 * std::sin(tx / 170.0) + 16.0 * std::sin(tx / 61.0 + 1.0);
        cairo_new_path(cr);
        cairo_rectangle(cr, tx - 3.0, ty - 12.0, 6.0, 16.0);
        SetColour(cr, Shade(pal::kHillFar, -0.25));
        cairo_fill(cr);
        FillCircle(cr, tx, ty - 22.0, 15.0 + (i % 3) * 3.0, Shade(pal::kHillFar, -0.12));
    }
    Hills(cr, w, h, 610.0, 26.0, 230.0, 12.0, 83.0, pal::kHillNear);
    Hills(cr, w, h, 680.0, 14.0, 150.0, 6.0, 47.0, Shade(pal::kHillNear, -0.08));
}

// ---------------------------------------------------------------------------------------------
// Play-field HUD

}  // namespace

// Both time-bar pictures are centred at x 601.6. The frame is 708 wide (247.6 to 955.6), which
// ends where the 60-wide clock at x 985.6 begins; the bar is 696x24 and fills the frame's
// groove. The bar is cut from its right end as time runs out, so it runs from red at its left
// end to green at its right: the less time is left, the redder the part still shown.
void AddHud(std::vector<Drawing>& drawings) {
    Add(drawings, "bg.png", Background);
    Add(drawings, "btnpause.png", [](cairo_t* cr, double w, double h) {
        RoundButton(cr, w, h, pal::kOrange, false);
        for (double x : {30.0, 44.0}) {
            cairo_new_path(cr);
            RoundedRectPath(cr, x, 22.0, 8.0, 28.0, 3.0);
            FillAndOutline(cr, pal::kWhite, kOrangeEdge, 2.5);
        }
    });
    Add(drawings, "btnpause1.png", [](cairo_t* cr, double w, double h) {
        RoundButton(cr, w, h, pal::kOrange, true);
        for (double x : {30.0, 44.0}) {
            cairo_new_path(cr);
            RoundedRectPath(cr, x, 27.0, 8.0, 28.0, 3.0);
            FillAndOutline(cr, Hex(0xf3f3f3), kOrangeEdge, 2.5);
        }
    });
    Add(drawings, "jindudi.png", [](cairo_t* cr, double w, double h) {
        cairo_new_path(cr);
        RoundedRectPath(cr, 1.5, 1.5, w - 3.0, h - 3.0, (h - 3.0) / 2.0);
        FillVerticalPreserve(cr, 0.0, h, Shade(pal::kInk, 0.25), pal::kInk);
        StrokeRound(cr, pal::kInk, 3.0);
        cairo_new_path(cr);
        RoundedRectPath(cr, 6.0, 6.0, w - 12.0, h - 12.0, (h - 12.0) / 2.0);
        FillVerticalPreserve(cr, 6.0, h - 6.0, Shade(pal::kInk, -0.4), Shade(pal::kInk, 0.1));
        cairo_new_path(cr);
        cairo_move_to(cr, 18.0, 3.5);
        cairo_line_to(cr, w - 18.0, 3.5);
        StrokeRound(cr, WithAlpha(pal::kWhite, 0.35), 1.5);
    });
    Add(drawings, "jindutiao.png", [](cairo_t* cr, double w, double h) {
        cairo_new_path(cr);
        RoundedRectPath(cr, 0.0, 0.0, w, h, h / 2.0);
        cairo_pattern_t* along = cairo_pattern_create_linear(0.0, 0.0, w, 0.0);
        const Rgba stops[] = {pal::kRed, pal::kOrange, pal::kGold, pal::kGrass};
        for (int i = 0; i < 4; ++i) {
            cairo_pattern_add_color_stop_rgb(along, i / 3.0, stops[i].r, stops[i].g, stops[i].b);
        }
        cairo_set_source(cr, along);
        cairo_pattern_destroy(along);
        cairo_fill_preserve(cr);
        cairo_save(cr);
        cairo_clip(cr);
        // Candy stripes, then the shine along the top and the shade along the bottom.
        for (double x = -h; x < w + h; x += 28.0) {
            cairo_new_path(cr);
            PolygonPath(cr, {{x, h}, {x + 12.0, h}, {x + 12.0 + h, 0.0}, {x + h, 0.0}});
            SetColour(cr, WithAlpha(pal::kWhite, 0.16));
            cairo_fill(cr);
        }
        cairo_new_path(cr);
        RoundedRectPath(cr, 6.0, 3.0, w - 12.0, 6.0, 3.0);
        SetColour(cr, WithAlpha(pal::kWhite, 0.45));
        cairo_fill(cr);
        cairo_new_path(cr);
        cairo_rectangle(cr, 0.0, h - 5.0, w, 5.0);
        SetColour(cr, WithAlpha(pal::kInk, 0.18));
        cairo_fill(cr);
        cairo_restore(cr);
    });
    Add(drawings, "biao.png", [](cairo_t* cr, double, double) {
        const double cx = 30.0;
        const double cy = 33.0;
        // Bells and legs.
        for (double side : {-1.0, 1.0}) {
            cairo_new_path(cr);
            cairo_arc(cr, cx + side * 15.0, 12.0, 8.0, kPi * (side < 0 ? 0.95 : 1.3),
                      kPi * (side < 0 ? 1.7 : 2.05));
            cairo_close_path(cr);
            FillAndOutline(cr, pal::kGold, pal::kInk, 2.5);
            cairo_new_path(cr);
            cairo_move_to(cr, cx + side * 13.0, 52.0);
            cairo_line_to(cr, cx + side * 18.0, 57.5);
            StrokeRound(cr, pal::kInk, 4.0);
        }
        cairo_new_path(cr);
        CirclePath(cr, cx, cy, 23.0);
        FillAndOutline(cr, pal::kRed, pal::kInk, 3.0);
        cairo_new_path(cr);
        CirclePath(cr, cx, cy, 17.0);
        FillAndOutline(cr, pal::kWhite, pal::kInk, 2.0);
        for (int i = 0; i < 12; ++i) {
            const double a = i * kPi / 6.0;
            const double inner = (i % 3 == 0) ? 12.0 : 14.0;
            cairo_new_path(cr);
            cairo_move_to(cr, cx + inner * std::cos(a), cy + inner * std::sin(a));
            cairo_line_to(cr, cx + 15.0 * std::cos(a), cy + 15.0 * std::sin(a));
            StrokeRound(cr, pal::kInk, 1.5);
        }
        cairo_new_path(cr);
        cairo_move_to(cr, cx, cy);
        cairo_line_to(cr, cx, cy - 11.0);
        cairo_move_to(cr, cx, cy);
        cairo_line_to(cr, cx + 8.0, cy + 3.0);
        StrokeRound(cr, pal::kInk, 2.5);
        FillCircle(cr, cx, cy, 2.2, pal::kRed);
        cairo_new_path(cr);
        cairo_arc(cr, cx, cy, 20.0, 1.1 * kPi, 1.4 * kPi);
        StrokeRound(cr, WithAlpha(pal::kWhite, 0.6), 2.5);
    });
    // HUD stars, 48x48, on the bar at the points where each star is lost.
    Add(drawings, "heixing.png", [](cairo_t* cr, double w, double h) {
        cairo_new_path(cr);
        RoundStarPath(cr, w / 2.0, h / 2.0 + 2.0, w / 2.0 - 2.5, w / 4.6, 3.0);
        FillAndOutline(cr, Shade(pal::kStoneDark, -0.25), pal::kInk, 3.0);
        cairo_new_path(cr);
        RoundStarPath(cr, w / 2.0, h / 2.0 + 3.0, w / 2.0 - 9.0, w / 4.6 - 4.0, 2.0);
        SetColour(cr, WithAlpha(pal::kInk, 0.35));
        cairo_fill(cr);
    });
    Add(drawings, "liangxing.png", [](cairo_t* cr, double w, double h) {
        cairo_new_path(cr);
        RoundStarPath(cr, w / 2.0, h / 2.0 + 2.0, w / 2.0 - 2.5, w / 4.6, 3.0);
        FillVerticalPreserve(cr, 2.0, h, Shade(pal::kGold, 0.35), pal::kGoldDark);
        StrokeRound(cr, pal::kInk, 3.0);
        Gloss(cr, w * 0.42, h * 0.4, 5.0, 3.5, 0.7);
    });
}

// The digit strip for number labels: ten 20x30 glyphs '0' to '9', left to right, each kept
// clear of its cell's edges.
void AddDigits(std::vector<Drawing>& drawings) {
    Add(drawings, "shuzi.png", [](cairo_t* cr, double, double h) {
        for (int d = 0; d <= 9; ++d) {
            cairo_save(cr);
            cairo_translate(cr, 10.0 + 20.0 * d, h / 2.0);
            cairo_scale(cr, 0.95, 1.0);
            TextStyle style;
            style.size = 25.0;
            style.maxWidth = 13.5;
            style.fill = pal::kWhite;
            style.outline = pal::kInk;
            style.outlineWidth = 4.5;
            CentredText(cr, std::to_string(d), 0.0, 0.0, style);
            cairo_restore(cr);
        }
    });
}

namespace {

// ---------------------------------------------------------------------------------------------
// Title screen

void DrawTitle(cairo_t* cr, double w, double h) {
    const char* letters[] = {"K", "I", "R", "N", "O"};
    const Rgba colours[] = {pal::kOrange, pal::kGreen, pal::kBlue, pal::kPurple, pal::kRed};
    const double tilt[] = {-0.09, 0.05, -0.04, 0.07, -0.06};
    const double lift[] = {4.0, -6.0, 2.0, -8.0, 3.0};
    const double size = 146.0;
    TextStyle probe;
    probe.size = size;
    double widths[5];
    double total = 0.0;
    const double spacing = 16.0;
    for (int i = 0; i < 5; ++i) {
        widths[i] = TextInkWidth(cr, letters[i], probe);
        total += widths[i] + (i > 0 ? spacing : 0.0);
    }
    double x = (w - total) / 2.0;
    for (int i = 0; i < 5; ++i) {
        const double cx = x + widths[i] / 2.0;
        const double cy = h / 2.0 + lift[i];
        cairo_save(cr);
        cairo_translate(cr, cx, cy);
        cairo_rotate(cr, tilt[i]);
        // Shadow, thick ink edge, the coloured letter and a shine on its top.
        TextStyle shadow;
        shadow.size = size;
        shadow.fill = WithAlpha(pal::kInk, 0.3);
        shadow.outline = WithAlpha(pal::kInk, 0.3);
        shadow.outlineWidth = 18.0;
        CentredText(cr, letters[i], 6.0, 9.0, shadow);
        TextStyle edge;
        edge.size = size;
        edge.fill = pal::kInk;
        edge.outline = pal::kInk;
        edge.outlineWidth = 18.0;
        CentredText(cr, letters[i], 0.0, 0.0, edge);
        TextStyle rim;
        rim.size = size;
        rim.fill = pal::kWhite;
        rim.outline = pal::kWhite;
        rim.outlineWidth = 7.0;
        CentredText(cr, letters[i], 0.0, 0.0, rim);
        TextStyle face;
        face.size = size;
        face.fill = colours[i];
        CentredText(cr, letters[i], 0.0, 0.0, face);
        // The letter's top half lightened: clip to the upper part and draw it again lighter.
        cairo_save(cr);
        cairo_new_path(cr);
        cairo_rectangle(cr, -100.0, -100.0, 200.0, 70.0);
        cairo_clip(cr);
        face.fill = WithAlpha(pal::kWhite, 0.3);
        CentredText(cr, letters[i], 0.0, 0.0, face);
        cairo_restore(cr);
        cairo_restore(cr);
        x += widths[i] + spacing;
    }
    // The walker and the bomb keep the name company, and a few sparkles.
    DrawWalker(cr, 48.0, h - 8.0, 1.0, WalkerPose{0.1, false});
    DrawIdleBomb(cr, w - 52.0, h - 8.0, 0.95);
    const double sparks[][3] = {
        {40.0, 40.0, 13.0}, {690.0, 36.0, 11.0}, {120.0, 22.0, 8.0}, {620.0, 24.0, 8.0}};
    for (const auto& s : sparks) {
        cairo_new_path(cr);
        for (int i = 0; i < 8; ++i) {
            const double r = (i % 2 == 0) ? s[2] : s[2] * 0.3;
            const double a = -kPi / 2.0 + i * kPi / 4.0;
            cairo_line_to(cr, s[0] + r * std::cos(a), s[1] + r * std::sin(a));
        }
        cairo_close_path(cr);
        FillAndOutline(cr, pal::kWhite, pal::kInk, 2.5);
    }
}

}  // namespace

// The wide button is 280x96: the title row has buttons 320 apart, the pause dialog stacks them
// 108 apart. Its labels are 240x60.
void AddTitleScreen(std::vector<Drawing>& drawings) {
    Add(drawings, "gamename.png", DrawTitle);
    Add(drawings, "btnkuandi.png",
        [](cairo_t* cr, double w, double h) { ButtonFace(cr, w, h, pal::kOrange, false); });
    Add(drawings, "btnkuandi1.png",
        [](cairo_t* cr, double w, double h) { ButtonFace(cr, w, h, pal::kOrange, true); });
    AddLabel(drawings, "tuichuyouxi.png", "EXIT", true, Icon::kExit, kOrangeEdge);
    AddLabel(drawings, "kaishiyouxi.png", "START", true, Icon::kPlay, kOrangeEdge);
    AddLabel(drawings, "paihangbang.png", "SOUND ON", true, Icon::kSoundOn, kOrangeEdge);
    AddLabel(drawings, "paihangbang1.png", "SOUND OFF", true, Icon::kSoundOff, kOrangeEdge);
}

namespace {

// ---------------------------------------------------------------------------------------------
// Level select

// Level buttons sit 160 apart across and 125 down; the 110x110 transparent picture is their
// touch area, so the rings are 110x110 too. The level number is drawn 5 above the centre, the
// 120x34 ribbon 44 below it, and the small stars or the lock 35 below it, over the ribbon.
void DrawRing(cairo_t* cr, Rgba rim, Rgba face) {
    const double c = 55.0;
    cairo_new_path(cr);
    CirclePath(cr, c, c, 52.5);
    FillVerticalPreserve(cr, 0.0, 110.0, Shade(rim, 0.3), Shade(rim, -0.15));
    StrokeRound(cr, pal::kInk, kUiLine);
    // Studs round the rim.
    for (int i = 0; i < 12; ++i) {
        const double a = i * kPi / 6.0 + kPi / 12.0;
        FillCircle(cr, c + 47.0 * std::cos(a), c + 47.0 * std::sin(a), 2.0,
                   WithAlpha(pal::kWhite, 0.55));
    }
    cairo_new_path(cr);
    CirclePath(cr, c, c, 41.0);
    FillRadialPreserve(cr, c - 12.0, c - 16.0, 56.0, Shade(face, 0.3), Shade(face, -0.15));
    StrokeRound(cr, pal::kInk, 3.0);
    cairo_new_path(cr);
    cairo_arc(cr, c, c, 35.0, 1.1 * kPi, 1.5 * kPi);
    StrokeRound(cr, WithAlpha(pal::kWhite, 0.55), 4.0);
}

}  // namespace

void AddLevelSelect(std::vector<Drawing>& drawings) {
    Add(drawings, "110touming.png", [](cairo_t*, double, double) {});
    Add(drawings, "gkquan.png",
        [](cairo_t* cr, double, double) { DrawRing(cr, pal::kGold, pal::kOrange); });
    Add(drawings, "gkquan1.png",
        [](cairo_t* cr, double, double) { DrawRing(cr, Hex(0x8fd3ff), pal::kBlue); });
    Add(drawings, "gkquan2.png", [](cairo_t* cr, double, double) {
        DrawRing(cr, pal::kStone, Shade(pal::kStoneDark, -0.1));
    });
    Add(drawings, "gktiaofu.png", [](cairo_t* cr, double w, double h) {
        const Rgba red = pal::kRed;
        // Tails folded behind, then the band.
        for (double side : {-1.0, 1.0}) {
            const double outer = side < 0 ? 1.5 : w - 1.5;
            const double inner = side < 0 ? 22.0 : w - 22.0;
            cairo_new_path(cr);
            const double notch = outer - side * 9.0;
            PolygonPath(
                cr,
                {{inner, 8.0}, {outer, 8.0}, {notch, 20.5}, {outer, h - 1.5}, {inner, h - 1.5}});
            FillAndOutline(cr, Shade(red, -0.3), pal::kInk, 2.5);
        }
        cairo_new_path(cr);
        cairo_move_to(cr, 12.0, 2.0);
        cairo_curve_to(cr, 40.0, 7.0, 80.0, 7.0, 108.0, 2.0);
        cairo_line_to(cr, 108.0, 26.0);
        cairo_curve_to(cr, 80.0, 31.0, 40.0, 31.0, 12.0, 26.0);
        cairo_close_path(cr);
        FillVerticalPreserve(cr, 2.0, 30.0, Shade(red, 0.2), Shade(red, -0.1));
        StrokeRound(cr, pal::kInk, 2.5);
        cairo_new_path(cr);
        cairo_move_to(cr, 16.0, 7.0);
        cairo_curve_to(cr, 42.0, 11.5, 78.0, 11.5, 104.0, 7.0);
        StrokeRound(cr, WithAlpha(pal::kWhite, 0.45), 2.0);
    });
    Add(drawings, "xiaoxing.png", [](cairo_t* cr, double w, double h) {
        cairo_new_path(cr);
        RoundStarPath(cr, w / 2.0, h / 2.0 + 1.5, 13.5, 6.2, 1.8);
        FillVerticalPreserve(cr, 2.0, h, Shade(pal::kGold, 0.35), pal::kGoldDark);
        StrokeRound(cr, pal::kInk, 2.0);
        Gloss(cr, 12.5, 12.5, 2.5, 1.8, 0.7);
    });
    Add(drawings, "suo.png", [](cairo_t* cr, double, double) {
        cairo_new_path(cr);
        cairo_arc(cr, 17.0, 17.0, 9.5, kPi, 2.0 * kPi);
        cairo_line_to(cr, 26.5, 20.0);
        cairo_move_to(cr, 7.5, 20.0);
        cairo_line_to(cr, 7.5, 17.0);
        SetColour(cr, pal::kInk);
        cairo_set_line_width(cr, 8.0);
        cairo_set_line_cap(cr, CAIRO_LINE_CAP_ROUND);
        cairo_stroke_preserve(cr);
        SetColour(cr, pal::kSteel);
        cairo_set_line_width(cr, 4.0);
        cairo_stroke(cr);
        cairo_new_path(cr);
        RoundedRectPath(cr, 2.5, 17.5, 29.0, 21.0, 5.0);
        FillVerticalPreserve(cr, 17.5, 38.5, Shade(pal::kGold, 0.2), pal::kGoldDark);
        StrokeRound(cr, pal::kInk, 2.5);
        FillCircle(cr, 17.0, 25.5, 3.2, pal::kInk);
        FillRoundedRect(cr, 15.6, 26.0, 2.8, 7.0, 1.2, pal::kInk);
    });
    // The level select's back button, also the replay label on the win and lose dialogs'
    // buttons: a round badge with an arrow turning back on itself, which reads as "back" on its
    // own and as "again" on a dialog button.
    for (bool pressed : {false, true}) {
        Add(drawings, pressed ? "btnchongwan1.png" : "btnchongwan.png",
            [pressed](cairo_t* cr, double w, double h) {
                RoundButton(cr, w, h, pal::kBlue, pressed);
                const double cy = h / 2.0 - 2.5 + (pressed ? 5.0 : 0.0);
                DrawIcon(cr, Icon::kReplay, w / 2.0, cy, 44.0, Shade(pal::kBlue, -0.6));
            });
    }
}

namespace {

// ---------------------------------------------------------------------------------------------
// Dialogs

// The win, lose and pause panel is 600x560 around (640, 324), reaching from the buttons at
// y 100.8 up to the title banner at y 576. The quit panel is 520x300 around (640, 360): a
// heading at its top, the question (drawn at half scale) in the middle, its buttons at y 273.6.
void Panel(cairo_t* cr, double w, double h, Rgba border) {
    const double m = kUiLine / 2.0 + 0.5;
    const double shadow = 8.0;
    cairo_new_path(cr);
    RoundedRectPath(cr, m, m + shadow, w - 2.0 * m, h - 2.0 * m - shadow, 40.0);
    SetColour(cr, WithAlpha(pal::kInk, 0.35));
    cairo_fill(cr);
    cairo_new_path(cr);
    RoundedRectPath(cr, m, m, w - 2.0 * m, h - 2.0 * m - shadow, 40.0);
    FillVerticalPreserve(cr, 0.0, h, Shade(border, 0.2), Shade(border, -0.15));
    StrokeRound(cr, pal::kInk, kUiLine);
    const double in = 16.0;
    cairo_new_path(cr);
    RoundedRectPath(cr, in, in, w - 2.0 * in, h - 2.0 * in - shadow, 28.0);
    FillVerticalPreserve(cr, in, h - in, pal::kCream, Shade(pal::kCream, -0.06));
    cairo_save(cr);
    cairo_clip_preserve(cr);
    // A faint dotted pattern on the paper.
    for (double y = in + 18.0; y < h - in; y += 26.0) {
        const double shift = std::fmod((y - in) / 26.0, 2.0) * 13.0;
        for (double x = in + 12.0 + shift; x < w - in; x += 26.0) {
            FillCircle(cr, x, y, 2.5, WithAlpha(border, 0.12));
        }
    }
    cairo_restore(cr);
    StrokeRound(cr, pal::kInk, 3.0);
    cairo_new_path(cr);
    cairo_move_to(cr, 40.0, m + 6.0);
    cairo_line_to(cr, w - 40.0, m + 6.0);
    StrokeRound(cr, WithAlpha(pal::kWhite, 0.45), 3.0);
}

// A 400x100 title banner whose two tails, notched at their outer ends, fold behind it.
void Banner(cairo_t* cr, double w, double h, Rgba colour, const char* text) {
    const double top = 30.0;
    const double bottom = h - 6.0;
    const double mid = (top + bottom) / 2.0;
    for (double side : {-1.0, 1.0}) {
        const double outer = side < 0 ? 2.0 : w - 2.0;
        const double inner = side < 0 ? 64.0 : w - 64.0;
        const double notch = side < 0 ? 18.0 : w - 18.0;
        cairo_new_path(cr);
        PolygonPath(cr,
                    {{inner, top}, {outer, top}, {notch, mid}, {outer, bottom}, {inner, bottom}});
        FillAndOutline(cr, Shade(colour, -0.3), pal::kInk, 3.0);
        // The fold where the tail goes behind the band.
        cairo_new_path(cr);
        const double fold = side < 0 ? 34.0 : w - 34.0;
        PolygonPath(cr, {{fold, bottom - 14.0}, {inner, bottom - 14.0}, {inner, bottom}});
        FillAndOutline(cr, Shade(colour, -0.55), pal::kInk, 2.5);
    }
    cairo_new_path(cr);
    cairo_move_to(cr, 34.0, 6.0);
    cairo_curve_to(cr, 140.0, 14.0, w - 140.0, 14.0, w - 34.0, 6.0);
    cairo_line_to(cr, w - 34.0, h - 20.0);
    cairo_curve_to(cr, w - 140.0, h - 12.0, 140.0, h - 12.0, 34.0, h - 20.0);
    cairo_close_path(cr);
    FillVerticalPreserve(cr, 6.0, h - 12.0, Shade(colour, 0.2), Shade(colour, -0.1));
    StrokeRound(cr, pal::kInk, kUiLine);
    cairo_new_path(cr);
    cairo_move_to(cr, 44.0, 14.0);
    cairo_curve_to(cr, 140.0, 21.0, w - 140.0, 21.0, w - 44.0, 14.0);
    StrokeRound(cr, WithAlpha(pal::kWhite, 0.45), 3.0);
    CentredText(cr, text, w / 2.0, (6.0 + h - 14.0) / 2.0 + 1.0,
                LabelText(40.0, w - 110.0, Shade(colour, -0.6)));
}

}  // namespace

void AddDialogs(std::vector<Drawing>& drawings) {
    Add(drawings, "pausebg.png",
        [](cairo_t* cr, double w, double h) { Panel(cr, w, h, pal::kOrange); });
    Add(drawings, "outbg.png", [](cairo_t* cr, double w, double h) {
        Panel(cr, w, h, pal::kBlue);
        cairo_new_path(cr);
        RoundedRectPath(cr, 120.0, 26.0, w - 240.0, 46.0, 23.0);
        FillVerticalPreserve(cr, 26.0, 72.0, Shade(pal::kBlue, 0.2), Shade(pal::kBlue, -0.1));
        StrokeRound(cr, pal::kInk, 3.0);
        CentredText(cr, "EXIT", w / 2.0, 49.0, LabelText(28.0, w - 280.0, Shade(pal::kBlue, -0.6)));
    });
    Add(drawings, "SLWZ.png",
        [](cairo_t* cr, double w, double h) { Banner(cr, w, h, pal::kGreen, "LEVEL COMPLETE"); });
    Add(drawings, "SBWZ.png",
        [](cairo_t* cr, double w, double h) { Banner(cr, w, h, pal::kRed, "LEVEL FAILED"); });
    Add(drawings, "ztwz.png",
        [](cairo_t* cr, double w, double h) { Banner(cr, w, h, pal::kBlue, "PAUSED"); });
    // Shown at scale 0.5, so it appears 320x80 between the panel's heading and the buttons.
    Add(drawings, "tuichuwz.png", [](cairo_t* cr, double w, double h) {
        TextStyle style;
        style.size = 80.0;
        style.maxWidth = w - 30.0;
        style.fill = pal::kInk;
        style.outline = pal::kWhite;
        style.outlineWidth = 12.0;
        CentredText(cr, "QUIT THE GAME?", w / 2.0, h / 2.0, style);
    });
    // Result stars at x 512, 640, 768: 110 wide leaves a gap between neighbours.
    Add(drawings, "jiesuanxing.png", [](cairo_t* cr, double w, double) {
        cairo_new_path(cr);
        RoundStarPath(cr, w / 2.0, 57.0, 50.0, 22.0, 7.0);
        FillVerticalPreserve(cr, 6.0, 100.0, Shade(pal::kGold, 0.4), pal::kGoldDark);
        StrokeRound(cr, pal::kInk, 4.5);
        cairo_new_path(cr);
        RoundStarPath(cr, w / 2.0, 58.0, 34.0, 15.0, 5.0);
        SetColour(cr, WithAlpha(pal::kWhite, 0.22));
        cairo_fill(cr);
        Gloss(cr, 44.0, 42.0, 9.0, 6.0, 0.7);
        FillCircle(cr, 57.0, 40.0, 2.5, WithAlpha(pal::kWhite, 0.8));
    });
    // The lose dialog's pictures: the walker, sad, and why the level was lost, in two lines.
    const auto reason = [&drawings](std::string name, std::string first, std::string second) {
        Add(drawings, std::move(name),
            [first = std::move(first), second = std::move(second)](cairo_t* cr, double w,
                                                                   double h) {
                DrawWalker(cr, 78.0, h - 8.0, 1.15, WalkerPose{0.0, true});
                TextStyle style = LabelText(54.0, w - 170.0, Shade(pal::kRed, -0.55));
                style.fill = pal::kRed;
                style.outline = pal::kInk;
                style.outlineWidth = 9.0;
                CentredText(cr, first, 290.0, h / 2.0 - 30.0, style);
                CentredText(cr, second, 290.0, h / 2.0 + 34.0, style);
            });
    };
    reason("losttime.png", "TIME RAN", "OUT!");
    reason("lostpiece.png", "A WALKER", "FELL!");
    // Dialog buttons are 150x70: the win dialog's row is 166.4 apart. "btnfou" (orange) serves
    // every dialog button but the quit dialog's yes, which is "btnshi" (green).
    for (bool pressed : {false, true}) {
        Add(drawings, pressed ? "btnfou1.png" : "btnfou.png",
            [pressed](cairo_t* cr, double w, double h) {
                ButtonFace(cr, w, h, pal::kOrange, pressed);
            });
        Add(drawings, pressed ? "btnshi1.png" : "btnshi.png",
            [pressed](cairo_t* cr, double w, double h) {
                ButtonFace(cr, w, h, pal::kGreen, pressed);
            });
    }
    AddLabel(drawings, "btnzhucaidan.png", "LEVELS", true, Icon::kGrid, kOrangeEdge);
    AddLabel(drawings, "btnxiayiguan.png", "NEXT", true, Icon::kNext, kOrangeEdge);
    AddLabel(drawings, "btnjiefa.png", "SOLUTION", false, Icon::kPlay, kOrangeEdge);
    AddLabel(drawings, "fou.png", "NO", true, Icon::kCross, kOrangeEdge);
    AddLabel(drawings, "shi.png", "YES", true, Icon::kCheck, kGreenEdge);
    AddLabel(drawings, "zhucaidan.png", "MAIN MENU", true, Icon::kHome, kOrangeEdge);
    AddLabel(drawings, "jixuyouxi.png", "CONTINUE", true, Icon::kPlay, kOrangeEdge);
    AddLabel(drawings, "chongxinkaishi.png", "RESTART", true, Icon::kReplay, kOrangeEdge);
}

// The ring is shown scaled: closing in on a piece before its touch, spreading from the point
// after it. The word sits in the free corner left of the time bar.
void AddDemoMarks(std::vector<Drawing>& drawings) {
    Add(drawings, "demoring.png", [](cairo_t* cr, double w, double h) {
        const double r = std::min(w, h) / 2.0 - 8.0;
        FillCircle(cr, w / 2.0, h / 2.0, r, WithAlpha(pal::kWhite, 0.18));
        cairo_new_path(cr);
        CirclePath(cr, w / 2.0, h / 2.0, r);
        StrokeRound(cr, pal::kInk, 11.0);
        cairo_new_path(cr);
        CirclePath(cr, w / 2.0, h / 2.0, r);
        StrokeRound(cr, pal::kWhite, 6.0);
    });
    Add(drawings, "demoword.png", [](cairo_t* cr, double w, double h) {
        cairo_new_path(cr);
        RoundedRectPath(cr, 3.0, 3.0, w - 6.0, h - 6.0, (h - 6.0) / 2.0);
        FillAndOutline(cr, WithAlpha(pal::kInk, 0.6), pal::kWhite, 3.0);
        const double iconSize = h * 0.5;
        DrawIcon(cr, Icon::kPlay, 12.0 + iconSize, h / 2.0, iconSize, kOrangeEdge);
        CentredText(cr, "DEMO", (w + iconSize + 12.0) / 2.0, h / 2.0 - 1.0,
                    LabelText(h * 0.5, w - iconSize - 40.0, kOrangeEdge));
    });
}

// The cards of the pieces, 620x440: the game shows the piece's own picture in the upper part
// (centred 95 above the card's centre), over the name and the two lines on what it does. Each
// line is one phrase, so that a language can give its own.
void AddPieceCards(std::vector<Drawing>& drawings) {
    struct Words {
        const char* picture;
        const char* name;
        const char* first;
        const char* second;
    };
    const Words cards[] = {
        {"cardwalker.png", "WALKER", "TOUCH IT AND IT WALKS.",
         "IF A WALKER FALLS, THE LEVEL IS LOST."},
        {"cardtongue.png", "TONGUE SHOOTER", "TOUCH IT AND ITS TONGUE SHOOTS OUT,",
         "CATCHING A PIECE AND CARRYING IT."},
        {"cardjumper.png", "JUMPING SHOOTER",
         "TOUCH IT AND IT JUMPS AND FIRES:", "ITS SHOT PUSHES WHAT IT HITS."},
        {"cardbomb.png", "BOMB", "TOUCH IT AND IT BLOWS UP,", "KNOCKING AWAY WHAT IS NEAR."},
        {"cardenemy.png", "ENEMY", "KNOCK EVERY ENEMY OUT OF PLAY", "TO WIN THE LEVEL."},
        {"cardcrate.png", "CRATE", "IT STOPS TONGUES.", "TWO SHOTS BREAK IT."},
        {"carddodger.png", "DODGING ENEMY",
         "IT HOPS OUT OF THE WAY NOW AND THEN:", "STRIKE WHEN IT IS DOWN."},
        {"cardhopper.png", "ARMOURED HOPPER", "ITS ARMOUR IS OFF FROM ONE HOP",
         "TO THE NEXT: STRIKE THEN."},
        {"carddoors.png", "DOORS", "A WALKER THAT WALKS INTO ONE DOOR", "COMES OUT AT THE OTHER."},
        {"cardspring.png", "SPRING", "A PIECE THAT COMES DOWN ON IT", "IS SENT BACK UP."},
    };
    for (const Words& card : cards) {
        Add(drawings, card.picture, [card](cairo_t* cr, double w, double h) {
            Panel(cr, w, h, pal::kBlue);
            const Rgba edge = Shade(pal::kBlue, -0.6);
            CentredText(cr, card.name, w / 2.0, 250.0, LabelText(40.0, w - 80.0, edge));
            TextStyle line = LabelText(24.0, w - 70.0, edge);
            CentredText(cr, card.first, w / 2.0, 302.0, line);
            CentredText(cr, card.second, w / 2.0, 338.0, line);
            TextStyle hint = LabelText(18.0, w - 120.0, edge);
            hint.fill = Shade(pal::kWhite, -0.12);
            CentredText(cr, "TOUCH TO GO ON", w / 2.0, h - 52.0, hint);
        });
    }
    // The pause dialog's button that shows the cards again: a card with a question mark.
    for (bool pressed : {false, true}) {
        Add(drawings, pressed ? "btnkapian1.png" : "btnkapian.png",
            [pressed](cairo_t* cr, double w, double h) {
                RoundButton(cr, w, h, pal::kOrange, pressed);
                const double cy = h / 2.0 - 2.5 + (pressed ? 5.0 : 0.0);
                cairo_new_path(cr);
                RoundedRectPath(cr, w / 2.0 - 15.0, cy - 20.0, 30.0, 40.0, 5.0);
                FillAndOutline(cr, pal::kWhite, kOrangeEdge, 2.5);
                TextStyle mark = LabelText(28.0, 0.0, kOrangeEdge);
                mark.fill = kOrangeEdge;
                mark.outlineWidth = 0.0;
                mark.shadowX = mark.shadowY = 0.0;
                CentredText(cr, "?", w / 2.0, cy, mark);
            });
    }
}

}  // namespace kirno::assetgen
