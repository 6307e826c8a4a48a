// The pieces on the play field: walker, tongue shooter, jumping shooter, bomb, enemies and
// crates. Every piece faces right (the game mirrors it for facing -1) and, where its picture is
// as tall as its box, stands on the picture's bottom row, so a piece resting on a platform
// touches the grass.
#include <algorithm>
#include <cmath>
#include <functional>
#include <numbers>
#include <string>
#include <vector>

#include "assetgen/art.h"
#include "assetgen/pictures.h"

namespace kirno::assetgen {

namespace {

constexpr double kPi = std::numbers::pi;
namespace pal = palette;

// ---------------------------------------------------------------------------------------------
// The touch glow

// The player's own pieces, the ones a touch sets off, wear a soft gold glow round their outline
// that swells and fades over their rest animation (phase in [0, 1)), as if lit from within and
// waiting for the finger. The enemies and crates have none. The glow is the piece's shape
// stamped around it in a ring of small offsets, kept translucent, so the solid ink still marks
// where the piece's feet are.
void WithTouchGlow(cairo_t* cr, double phase, const std::function<void()>& draw) {
    const double pulse = 0.5 - 0.5 * std::cos(2.0 * kPi * phase);
    cairo_push_group(cr);
    draw();
    cairo_pattern_t* piece = cairo_pop_group(cr);

    cairo_push_group(cr);
    const double reach = 3.0 + 2.5 * pulse;
    SetColour(cr, pal::kGold);
    for (int i = 0; i < 16; ++i) {
        const double a = 2.0 * kPi * i / 16.0;
        cairo_save(cr);
        cairo_translate(cr, reach * std::cos(a), reach * std::sin(a));
        cairo_mask(cr, piece);
        cairo_restore(cr);
    }
    cairo_pop_group_to_source(cr);
    cairo_paint_with_alpha(cr, 0.4 + 0.35 * pulse);

    cairo_set_source(cr, piece);
    cairo_paint(cr);
    cairo_pattern_destroy(piece);
}

// ---------------------------------------------------------------------------------------------
// Walker

struct Foot {
    double x;
    double lift;
};

// A foot's place in the walk: it swings forward lifted and pushes back on the ground.
Foot WalkFoot(double phase, double cx) {
    const double a = 2.0 * kPi * phase;
    return Foot{cx + 15.0 * std::cos(a), 7.0 * std::max(0.0, -std::sin(a))};
}

void Leg(cairo_t* cr, double hipX, double hipY, const Foot& foot, double ground, Rgba shoe) {
    const double footY = ground - 7.0 - foot.lift;
    cairo_new_path(cr);
    cairo_move_to(cr, hipX, hipY);
    cairo_curve_to(cr, hipX, hipY + 6.0, foot.x - 2.0, footY - 8.0, foot.x - 2.0, footY - 2.0);
    SetColour(cr, pal::kInk);
    cairo_set_line_width(cr, 11.0);
    cairo_set_line_cap(cr, CAIRO_LINE_CAP_ROUND);
    cairo_stroke_preserve(cr);
    SetColour(cr, Shade(pal::kWalker, -0.12));
    cairo_set_line_width(cr, 5.5);
    cairo_stroke(cr);
    cairo_new_path(cr);
    // The shoe: a rounded toe pointing right, flat underneath.
    const double x0 = foot.x - 10.0;
    const double x1 = foot.x + 12.0;
    const double top = footY - 6.0;
    const double bottom = footY + 6.5;
    cairo_move_to(cr, x0, bottom);
    cairo_line_to(cr, x1 - 3.0, bottom);
    cairo_curve_to(cr, x1 + 2.0, bottom, x1 + 2.0, top + 3.0, x1 - 5.0, top + 1.0);
    cairo_curve_to(cr, x1 - 10.0, top - 1.0, x0 + 2.0, top - 1.0, x0, top + 3.0);
    cairo_curve_to(cr, x0 - 2.0, top + 6.0, x0 - 2.0, bottom, x0, bottom);
    cairo_close_path(cr);
    FillAndOutline(cr, shoe, pal::kInk, 2.5);
    FillEllipse(cr, x1 - 6.0, top + 3.5, 3.0, 1.6, WithAlpha(pal::kWhite, 0.5));
}

}  // namespace

void DrawWalker(cairo_t* cr, double cx, double ground, double scale, const WalkerPose& pose) {
    cairo_save(cr);
    cairo_translate(cr, cx, ground);
    cairo_scale(cr, scale, scale);
    // From here the walker is drawn as in its 120x120 picture: centre x 60, ground at 119.5.
    cairo_translate(cr, -60.0, -119.5);
    const double g = 119.5;
    const double a = 2.0 * kPi * pose.phase;
    const double bob = pose.sad ? 2.0 : -3.0 * std::abs(std::sin(a));
    const double bx = 58.0;
    const double by = 63.0 + bob;
    const Foot near = WalkFoot(pose.phase, 62.0);
    const Foot far = WalkFoot(pose.phase + 0.5, 56.0);

    GroundShadow(cr, 60.0, g - 2.0, 40.0, 5.0);
    Leg(cr, bx - 6.0, by + 26.0, far, g, Shade(pal::kRed, -0.25));

    // The sprout on the head sways against the step.
    const double sway = pose.sad ? -0.5 : 0.25 * std::sin(a);
    cairo_save(cr);
    cairo_translate(cr, bx - 6.0, by - 33.0);
    cairo_rotate(cr, sway);
    cairo_new_path(cr);
    cairo_move_to(cr, 0.0, 4.0);
    cairo_curve_to(cr, 0.0, -4.0, 2.0, -10.0, 4.0, -14.0);
    StrokeRound(cr, pal::kInk, 3.0);
    cairo_new_path(cr);
    cairo_move_to(cr, 4.0, -14.0);
    cairo_curve_to(cr, 10.0, -24.0, 22.0, -22.0, 24.0, -18.0);
    cairo_curve_to(cr, 18.0, -10.0, 8.0, -10.0, 4.0, -14.0);
    cairo_close_path(cr);
    FillAndOutline(cr, pal::kGrass, pal::kInk, 2.5);
    cairo_new_path(cr);
    cairo_move_to(cr, 3.0, -13.0);
    cairo_curve_to(cr, -2.0, -22.0, -12.0, -22.0, -14.0, -17.0);
    cairo_curve_to(cr, -9.0, -11.0, -1.0, -11.0, 3.0, -13.0);
    cairo_close_path(cr);
    FillAndOutline(cr, pal::kGrassLight, pal::kInk, 2.5);
    cairo_restore(cr);

    // Body: a round bean, a little wider at the bottom.
    auto body = [&]() {
        cairo_new_path(cr);
        SmoothClosedPath(cr, {{bx, by - 37.0},
                              {bx + 30.0, by - 28.0},
                              {bx + 40.0, by + 2.0},
                              {bx + 32.0, by + 28.0},
                              {bx, by + 36.0},
                              {bx - 32.0, by + 28.0},
                              {bx - 39.0, by + 2.0},
                              {bx - 29.0, by - 28.0}});
    };
    body();
    FillVerticalPreserve(cr, by - 37.0, by + 36.0, Shade(pal::kWalker, 0.2),
                         Shade(pal::kWalker, -0.08));
    cairo_save(cr);
    cairo_clip_preserve(cr);
    FillEllipse(cr, bx + 10.0, by + 22.0, 28.0, 18.0, pal::kWalkerBelly);
    FillEllipse(cr, bx - 34.0, by + 8.0, 14.0, 34.0, WithAlpha(Shade(pal::kWalker, -0.35), 0.35));
    cairo_restore(cr);
    body();
    StrokeRound(cr, pal::kInk, kLine);
    Gloss(cr, bx - 16.0, by - 22.0, 10.0, 6.0, 0.55);

    // Face, towards the right.
    const double lookY = pose.sad ? 0.6 : 0.0;
    const double eyeOpen = pose.sad ? 0.7 : 1.0;
    Eye(cr, bx + 12.0, by - 9.0, 9.0, 11.5, 0.6, lookY, eyeOpen);
    Eye(cr, bx + 30.0, by - 8.0, 7.5, 10.5, 0.6, lookY, eyeOpen);
    FillEllipse(cr, bx + 6.0, by + 8.0, 6.0, 3.5, WithAlpha(pal::kBlush, 0.65));
    FillEllipse(cr, bx + 34.0, by + 8.0, 4.5, 3.0, WithAlpha(pal::kBlush, 0.65));
    cairo_new_path(cr);
    if (pose.sad) {
        cairo_arc(cr, bx + 21.0, by + 18.0, 6.0, 1.15 * kPi, 1.85 * kPi);
        StrokeRound(cr, pal::kInk, 2.5);
        // A tear under the near eye.
        cairo_new_path(cr);
        cairo_move_to(cr, bx + 8.0, by + 2.0);
        cairo_curve_to(cr, bx + 4.0, by + 9.0, bx + 5.0, by + 13.0, bx + 8.0, by + 13.0);
        cairo_curve_to(cr, bx + 11.0, by + 13.0, bx + 12.0, by + 9.0, bx + 8.0, by + 2.0);
        cairo_close_path(cr);
        FillAndOutline(cr, Hex(0x8fd8ff), pal::kInk, 1.5);
    } else {
        cairo_move_to(cr, bx + 14.0, by + 9.0);
        cairo_curve_to(cr, bx + 17.0, by + 16.0, bx + 26.0, by + 16.0, bx + 29.0, by + 8.0);
        cairo_close_path(cr);
        FillAndOutline(cr, pal::kMouth, pal::kInk, 2.2);
    }

    // Near arm swings against the near leg.
    cairo_save(cr);
    cairo_translate(cr, bx - 8.0, by + 4.0);
    cairo_rotate(cr, pose.sad ? 0.15 : 0.55 * std::cos(a));
    cairo_new_path(cr);
    RoundedRectPath(cr, -5.5, -4.0, 11.0, 24.0, 5.5);
    FillAndOutline(cr, Shade(pal::kWalker, 0.08), pal::kInk, 2.5);
    cairo_new_path(cr);
    CirclePath(cr, 0.0, 21.0, 6.0);
    FillAndOutline(cr, pal::kWalkerBelly, pal::kInk, 2.5);
    cairo_restore(cr);

    Leg(cr, bx + 6.0, by + 28.0, near, g, pal::kRed);
    cairo_restore(cr);
}

// Six frames of a walk: the legs swing through one whole stride, the body bobs twice.
void AddWalker(std::vector<Drawing>& drawings) {
    for (int f = 0; f <= 5; ++f) {
        Add(drawings, Numbered("player", f), [f](cairo_t* cr, double, double) {
            WithTouchGlow(cr, f / 6.0, [cr, f] {
                DrawWalker(cr, 60.0, 119.5, 1.0, WalkerPose{f / 6.0, false});
            });
        });
    }
}

namespace {

// ---------------------------------------------------------------------------------------------
// Tongue shooter

// The frog sits with its snout at the right edge. Its tongue leaves the picture at x 120 and
// y 102, where the game starts the tongue's body (42 below the shooter's centre).
constexpr double kMouthY = 102.0;

struct FrogPose {
    double breath = 0.0;  // -1 .. 1, the throat sac
    double eyeOpen = 1.0;
    double crouch = 0.0;  // 0 .. 1, body lowered for the shot
    double mouth = 0.0;   // 0 closed .. 1 wide open with the tongue out
    bool focused = false;
};

void DrawFrog(cairo_t* cr, const FrogPose& pose) {
    const Rgba skin = pal::kFrog;
    const Rgba dark = Shade(skin, -0.3);
    const double g = 119.5;
    const double drop = 5.0 * pose.crouch;
    const double open = pose.mouth;
    GroundShadow(cr, 58.0, g - 2.0, 50.0, 5.0);

    // Hind leg behind the body: a big folded thigh.
    cairo_new_path(cr);
    EllipsePath(cr, 28.0, 100.0 + drop * 0.4, 22.0, 16.0 - drop * 0.3);
    FillAndOutline(cr, Shade(skin, -0.12), pal::kInk, kLine);

    // Far eye dome, behind the head.
    cairo_new_path(cr);
    CirclePath(cr, 70.0, 46.0 + drop, 13.0);
    FillAndOutline(cr, dark, pal::kInk, kLine);

    // Body and head in one round outline; the head lifts a little as the jaws part.
    const double headUp = 6.0 * open;
    auto body = [&]() {
        cairo_new_path(cr);
        SmoothClosedPath(cr, {{12.0, 100.0},
                              {20.0, 72.0 + drop * 0.6},
                              {46.0, 56.0 + drop},
                              {80.0, 52.0 + drop - headUp},
                              {104.0, 60.0 + drop - headUp},
                              {115.0, 78.0 + drop * 0.5 - headUp},
                              {117.0, 98.0},
                              {106.0, 113.0},
                              {62.0, 118.0},
                              {24.0, 116.0}});
    };
    body();
    FillVerticalPreserve(cr, 50.0, 118.0, Shade(skin, 0.18), Shade(skin, -0.05));
    cairo_save(cr);
    cairo_clip(cr);
    FillEllipse(cr, 66.0, 116.0, 46.0, 13.0, pal::kFrogBelly);
    FillCircle(cr, 34.0, 74.0 + drop, 6.0, WithAlpha(dark, 0.5));
    FillCircle(cr, 50.0, 64.0 + drop, 4.0, WithAlpha(dark, 0.5));
    FillCircle(cr, 24.0, 90.0 + drop, 4.5, WithAlpha(dark, 0.5));
    cairo_restore(cr);
    body();
    StrokeRound(cr, pal::kInk, kLine);
    Gloss(cr, 44.0, 62.0 + drop, 11.0, 5.0, 0.4);

    if (open <= 0.0) {
        // The pale throat under the chin swells and shrinks with each breath; the closed smile
        // runs above it.
        const double sac = 5.0 + 4.0 * (pose.breath + 1.0) / 2.0;
        cairo_save(cr);
        body();
        cairo_clip(cr);
        FillEllipse(cr, 98.0, 108.0, 16.0 + sac * 0.6, sac + 2.0, Shade(pal::kFrogBelly, 0.2));
        cairo_restore(cr);
        cairo_new_path(cr);
        cairo_move_to(cr, 66.0, 88.0 + drop * 0.5);
        cairo_curve_to(cr, 68.0, 93.0, 72.0, 95.0, 78.0, 95.0);
        cairo_curve_to(cr, 92.0, 98.0, 106.0, 99.0, 116.5, 97.0);
        StrokeRound(cr, pal::kInk, kLine);
        FillEllipse(cr, 74.0, 86.0 + drop * 0.5, 6.0, 3.5, WithAlpha(pal::kBlush, 0.6));
    } else {
        // Jaws parting round the tongue: a dark mouth between the lips, the tongue inside it,
        // curled at first and at full stretch leaving the picture where the tongue's own
        // picture carries it on.
        const double upper = kMouthY - 3.0 - 15.0 * open;
        const double lower = kMouthY + 4.0 + 8.0 * open;
        auto mouth = [&]() {
            cairo_new_path(cr);
            cairo_move_to(cr, 72.0, 95.0);
            cairo_curve_to(cr, 86.0, upper + 4.0, 104.0, upper, 119.0, upper + 1.0);
            cairo_curve_to(cr, 121.0, upper + 6.0, 121.0, lower - 6.0, 119.0, lower);
            cairo_curve_to(cr, 104.0, lower + 1.0, 86.0, lower - 1.0, 72.0, 95.0);
            cairo_close_path(cr);
        };
        mouth();
        SetColour(cr, pal::kMouth);
        cairo_fill_preserve(cr);
        cairo_save(cr);
        cairo_clip(cr);
        const double tipX = 86.0 + 34.0 * open;
        cairo_new_path(cr);
        cairo_move_to(cr, 74.0, kMouthY - 2.0);
        cairo_line_to(cr, tipX, kMouthY - 5.0);
        cairo_line_to(cr, tipX, kMouthY + 5.0);
        cairo_line_to(cr, 74.0, kMouthY + 4.0);
        cairo_close_path(cr);
        SetColour(cr, pal::kTongue);
        cairo_fill(cr);
        if (open < 1.0) {
            FillCircle(cr, tipX, kMouthY, 6.5, pal::kTongue);
            StrokeCircle(cr, tipX, kMouthY, 6.5, Shade(pal::kTongue, -0.35), 1.5);
        }
        cairo_new_path(cr);
        cairo_move_to(cr, 78.0, kMouthY - 2.0);
        cairo_line_to(cr, tipX, kMouthY - 3.0);
        StrokeRound(cr, WithAlpha(pal::kWhite, 0.4), 2.0);
        cairo_restore(cr);
        mouth();
        StrokeRound(cr, pal::kInk, kLine);
    }

    // Near eye on top of the head.
    const double eyeY = 47.0 + drop - headUp;
    const double open2 = pose.focused ? std::min(pose.eyeOpen, 0.65) : pose.eyeOpen;
    cairo_new_path(cr);
    CirclePath(cr, 92.0, eyeY, 15.0);
    FillAndOutline(cr, skin, pal::kInk, kLine);
    Eye(cr, 94.0, eyeY - 1.0, 9.5, 10.5, 0.55, pose.focused ? 0.2 : 0.0, open2);
    Eye(cr, 70.0, 45.0 + drop - headUp * 0.5, 7.0, 8.5, 0.55, pose.focused ? 0.2 : 0.0, open2);
    if (pose.focused) {
        cairo_new_path(cr);
        cairo_move_to(cr, 84.0, eyeY - 16.0);
        cairo_line_to(cr, 103.0, eyeY - 11.0);
        StrokeRound(cr, pal::kInk, 3.0);
    }

    // Front leg with three toes, and the back foot's toes.
    const double fx = 80.0;
    for (int pass = 0; pass < 2; ++pass) {
        cairo_new_path(cr);
        cairo_move_to(cr, fx - 6.0, 104.0);
        cairo_curve_to(cr, fx - 8.0, 111.0, fx - 4.0, 114.0, fx, 116.0);
        StrokeRound(cr, pass == 0 ? pal::kInk : Shade(skin, 0.05), pass == 0 ? 9.0 : 4.0);
    }
    for (int toe = 0; toe < 3; ++toe) {
        cairo_new_path(cr);
        EllipsePath(cr, fx - 6.0 + toe * 7.0, g - 3.5, 4.0, 3.0);
        FillAndOutline(cr, Shade(skin, 0.1), pal::kInk, 2.0);
    }
    for (int toe = 0; toe < 3; ++toe) {
        cairo_new_path(cr);
        EllipsePath(cr, 10.0 + toe * 8.0, g - 3.5, 4.5, 3.0);
        FillAndOutline(cr, Shade(skin, -0.05), pal::kInk, 2.0);
    }
}

}  // namespace

// Frames 0-7 rest: the throat sac breathes and the eyes blink once. Frames 8-11 wind up: the
// frog crouches and narrows its eyes, then opens its mouth until the tongue shoots out; the
// game keeps frame 11 on screen while the tongue is out.
void AddTongueShooter(std::vector<Drawing>& drawings) {
    for (int f = 0; f <= 11; ++f) {
        Add(drawings, Numbered("shetou", f), [f](cairo_t* cr, double, double) {
            FrogPose pose;
            if (f < 8) {
                pose.breath = std::sin(2.0 * kPi * f / 8.0);
                pose.eyeOpen = (f == 5) ? 0.0 : (f == 6 ? 0.6 : 1.0);
            } else {
                const int k = f - 8;
                pose.focused = true;
                pose.crouch = k == 0 ? 1.0 : (k == 1 ? 0.7 : 0.2);
                pose.mouth = k == 0 ? 0.0 : (k == 1 ? 0.35 : (k == 2 ? 0.7 : 1.0));
                pose.breath = 1.0;
            }
            if (f < 8) {
                WithTouchGlow(cr, f / 8.0, [cr, &pose] { DrawFrog(cr, pose); });
            } else {
                DrawFrog(cr, pose);
            }
        });
    }
}

namespace {

// ---------------------------------------------------------------------------------------------
// Jumping shooter

// A red turret with a barrel out of each side at the actor's centre height (where the game
// fires its two bullets), riding a steel spring on a base plate.
void DrawJumper(cairo_t* cr, int frame) {
    const double g = 119.5;
    const double squeeze = 0.5 + 0.5 * std::cos(2.0 * kPi * frame / 6.0);
    const double springLen = 25.0 - 9.0 * squeeze;
    const double baseTop = g - 9.0;
    const double turretBottom = baseTop - springLen;
    const double cy = turretBottom - 28.0;
    GroundShadow(cr, 60.0, g - 2.0, 38.0, 5.0);

    // Spring: coils drawn back arc first, then front arc, from the base up.
    const int coils = 4;
    for (int i = 0; i < coils; ++i) {
        const double y = baseTop - (i + 0.5) * springLen / coils;
        cairo_new_path(cr);
        cairo_save(cr);
        cairo_translate(cr, 60.0, y);
        cairo_scale(cr, 22.0, 4.5);
        cairo_arc(cr, 0.0, 0.0, 1.0, kPi, 2.0 * kPi);
        cairo_restore(cr);
        SetColour(cr, pal::kInk);
        cairo_set_line_width(cr, 6.5);
        cairo_stroke_preserve(cr);
        SetColour(cr, pal::kSteelDark);
        cairo_set_line_width(cr, 3.0);
        cairo_stroke(cr);
    }
    for (int i = 0; i < coils; ++i) {
        const double y = baseTop - (i + 0.5) * springLen / coils;
        cairo_new_path(cr);
        cairo_save(cr);
        cairo_translate(cr, 60.0, y);
        cairo_scale(cr, 22.0, 4.5);
        cairo_arc(cr, 0.0, 0.0, 1.0, 0.0, kPi);
        cairo_restore(cr);
        SetColour(cr, pal::kInk);
        cairo_set_line_width(cr, 7.0);
        cairo_stroke_preserve(cr);
        SetColour(cr, Shade(pal::kSteel, 0.3));
        cairo_set_line_width(cr, 3.5);
        cairo_stroke(cr);
    }
    // Base plate.
    cairo_new_path(cr);
    RoundedRectPath(cr, 28.0, baseTop, 64.0, g - baseTop - 0.5, 4.0);
    FillVerticalPreserve(cr, baseTop, g, pal::kSteel, pal::kSteelDark);
    StrokeRound(cr, pal::kInk, 2.5);

    // The barrel runs through the turret: muzzles at both ends.
    cairo_new_path(cr);
    RoundedRectPath(cr, 10.0, cy - 7.0, 100.0, 14.0, 4.0);
    FillVerticalPreserve(cr, cy - 7.0, cy + 7.0, Shade(pal::kSteel, 0.2), pal::kSteelDark);
    StrokeRound(cr, pal::kInk, 2.5);
    for (double x : {3.0, 105.0}) {
        cairo_new_path(cr);
        RoundedRectPath(cr, x, cy - 10.0, 12.0, 20.0, 4.0);
        FillVerticalPreserve(cr, cy - 10.0, cy + 10.0, pal::kSteel, Shade(pal::kSteelDark, -0.2));
        StrokeRound(cr, pal::kInk, 2.5);
    }
    FillEllipse(cr, 5.0, cy, 2.0, 6.0, pal::kInk);
    FillEllipse(cr, 115.0, cy, 2.0, 6.0, pal::kInk);

    // Turret body: a dome on a rounded block.
    auto turret = [&]() {
        cairo_new_path(cr);
        cairo_move_to(cr, 30.0, turretBottom - 4.0);
        cairo_line_to(cr, 30.0, cy - 8.0);
        cairo_curve_to(cr, 30.0, cy - 34.0, 90.0, cy - 34.0, 90.0, cy - 8.0);
        cairo_line_to(cr, 90.0, turretBottom - 4.0);
        cairo_curve_to(cr, 90.0, turretBottom + 1.0, 86.0, turretBottom + 2.0, 82.0,
                       turretBottom + 2.0);
        cairo_line_to(cr, 38.0, turretBottom + 2.0);
        cairo_curve_to(cr, 34.0, turretBottom + 2.0, 30.0, turretBottom + 1.0, 30.0,
                       turretBottom - 4.0);
        cairo_close_path(cr);
    };
    turret();
    FillVerticalPreserve(cr, cy - 30.0, turretBottom, Shade(pal::kRed, 0.22),
                         Shade(pal::kRed, -0.12));
    StrokeRound(cr, pal::kInk, kLine);
    // A steel band round the middle with rivets.
    cairo_new_path(cr);
    cairo_rectangle(cr, 30.0, turretBottom - 12.0, 60.0, 7.0);
    FillAndOutline(cr, pal::kSteel, pal::kInk, 2.0);
    for (int i = 0; i < 4; ++i) {
        FillCircle(cr, 37.0 + i * 15.0, turretBottom - 8.5, 1.8, pal::kSteelDark);
    }
    Gloss(cr, 46.0, cy - 20.0, 9.0, 4.5, 0.5);
    // Goggle eyes looking right.
    cairo_new_path(cr);
    RoundedRectPath(cr, 44.0, cy - 18.0, 44.0, 19.0, 9.5);
    FillAndOutline(cr, Shade(pal::kInk, 0.15), pal::kInk, 2.0);
    Eye(cr, 56.0, cy - 8.5, 7.0, 7.5, 0.6, 0.0);
    Eye(cr, 76.0, cy - 8.5, 7.0, 7.5, 0.6, 0.0);
    // The signal light on top blinks.
    const bool lit = frame % 2 == 0;
    cairo_new_path(cr);
    cairo_rectangle(cr, 56.0, cy - 32.0, 8.0, 6.0);
    FillAndOutline(cr, pal::kSteelDark, pal::kInk, 2.0);
    if (lit) {
        FillCircle(cr, 60.0, cy - 35.0, 9.0, WithAlpha(pal::kGold, 0.35));
    }
    cairo_new_path(cr);
    CirclePath(cr, 60.0, cy - 35.0, 5.0);
    FillAndOutline(cr, lit ? pal::kGold : Shade(pal::kGold, -0.45), pal::kInk, 2.0);
}

}  // namespace

void AddJumpingShooter(std::vector<Drawing>& drawings) {
    for (int f = 0; f <= 5; ++f) {
        Add(drawings, Numbered("sheji", f), [f](cairo_t* cr, double, double) {
            WithTouchGlow(cr, f / 6.0, [cr, f] { DrawJumper(cr, f); });
        });
    }
}

namespace {

// ---------------------------------------------------------------------------------------------
// Bomb

struct BombPose {
    double heat = 0.0;     // 0 cool .. 1 red hot
    double fuse = 1.0;     // length of fuse left, 0 .. 1
    bool lit = false;      // a spark burns at the fuse's end
    double spark = 0.0;    // animation step of the spark
    double blink = 1.0;    // eye opening
    bool scared = false;   // wide eyes and an "o" mouth
    double breathe = 0.0;  // -1 .. 1
    double sway = 0.0;     // -1 .. 1, the unlit fuse's tip swinging
};

// The bomb with its bottom on y = ground, centred on cx, radius 42 at scale 1.
void DrawBomb(cairo_t* cr, double cx, double ground, double scale, const BombPose& pose) {
    cairo_save(cr);
    cairo_translate(cr, cx, ground);
    cairo_scale(cr, scale, scale * (1.0 + 0.02 * pose.breathe));
    const double r = 42.0;
    // The outline's outer edge, not the circle, rests on the ground.
    const double cy = -r - kLine / 2.0;
    GroundShadow(cr, 0.0, -2.0, 40.0, 5.0);

    // The fuse curls up and to the right out of the cap.
    const double capAngle = 0.35;
    const double capX = std::sin(capAngle) * (r - 2.0);
    const double capY = cy - std::cos(capAngle) * (r - 2.0);
    const Point f0{capX + 6.0, capY - 10.0};
    const Point f1{capX + 8.0, capY - 22.0};
    const Point f2{capX + 20.0, capY - 20.0};
    const Point f3{capX + 25.0 + 2.5 * pose.sway, capY - 30.0};
    // Point t of the fuse's curve, t in [0, 1].
    auto along = [&](double t) {
        const double u = 1.0 - t;
        return Point{
            u * u * u * f0.x + 3 * u * u * t * f1.x + 3 * u * t * t * f2.x + t * t * t * f3.x,
            u * u * u * f0.y + 3 * u * u * t * f1.y + 3 * u * t * t * f2.y + t * t * t * f3.y};
    };
    if (pose.fuse > 0.0) {
        cairo_new_path(cr);
        cairo_move_to(cr, f0.x, f0.y);
        const int steps = 24;
        for (int i = 1; i <= steps; ++i) {
            const Point p = along(pose.fuse * i / steps);
            cairo_line_to(cr, p.x, p.y);
        }
        SetColour(cr, pal::kInk);
        cairo_set_line_width(cr, 7.0);
        cairo_set_line_cap(cr, CAIRO_LINE_CAP_ROUND);
        cairo_set_line_join(cr, CAIRO_LINE_JOIN_ROUND);
        cairo_stroke_preserve(cr);
        SetColour(cr, pal::kFuse);
        cairo_set_line_width(cr, 3.5);
        cairo_stroke(cr);
    }
    if (pose.lit) {
        const Point end = along(pose.fuse);
        const double size = 13.0 + 3.0 * std::sin(pose.spark * 2.1);
        FillCircle(cr, end.x, end.y, size * 1.3, WithAlpha(pal::kFlame, 0.25));
        cairo_save(cr);
        cairo_translate(cr, end.x, end.y);
        cairo_rotate(cr, pose.spark * 0.7);
        cairo_new_path(cr);
        for (int i = 0; i < 16; ++i) {
            const double rr = (i % 2 == 0) ? size : size * 0.42;
            const double ang = i * kPi / 8.0;
            cairo_line_to(cr, rr * std::cos(ang), rr * std::sin(ang));
        }
        cairo_close_path(cr);
        FillAndOutline(cr, pal::kFlame, Shade(pal::kFlame, -0.35), 1.5);
        cairo_restore(cr);
        FillCircle(cr, end.x, end.y, size * 0.38, pal::kFlameHot);
        // Loose sparks.
        for (int i = 0; i < 3; ++i) {
            const double ang = pose.spark * 1.3 + i * 2.1;
            const double d = size * (1.3 + 0.25 * i);
            FillCircle(cr, end.x + d * std::cos(ang), end.y + d * std::sin(ang), 1.8,
                       pal::kFlameHot);
        }
    }

    // Cap.
    cairo_save(cr);
    cairo_translate(cr, capX, capY);
    cairo_rotate(cr, capAngle);
    cairo_new_path(cr);
    RoundedRectPath(cr, -11.0, -9.0, 22.0, 13.0, 3.0);
    FillVerticalPreserve(cr, -9.0, 4.0, pal::kSteel, pal::kSteelDark);
    StrokeRound(cr, pal::kInk, 2.5);
    cairo_restore(cr);

    // Body.
    const Rgba body = Mix(pal::kBomb, pal::kRed, 0.75 * pose.heat);
    cairo_new_path(cr);
    CirclePath(cr, 0.0, cy, r);
    FillRadialPreserve(cr, -14.0, cy - 16.0, r * 1.5, Shade(body, 0.25), Shade(body, -0.2));
    StrokeRound(cr, pal::kInk, kLine);
    // Shine.
    cairo_new_path(cr);
    cairo_arc(cr, 0.0, cy, r - 8.0, 1.12 * kPi, 1.38 * kPi);
    StrokeRound(cr, WithAlpha(pal::kWhite, 0.55), 5.0);
    FillCircle(cr, -28.0, cy - 4.0, 2.6, WithAlpha(pal::kWhite, 0.55));

    // Face on the right half.
    const double ex = 10.0;
    const double ey = cy - 2.0;
    if (pose.scared) {
        Eye(cr, ex, ey, 8.5, 10.5, 0.3, -0.2);
        Eye(cr, ex + 19.0, ey - 1.0, 7.0, 9.5, 0.3, -0.2);
        cairo_new_path(cr);
        EllipsePath(cr, ex + 11.0, ey + 18.0, 4.5, 5.5);
        FillAndOutline(cr, pal::kMouth, pal::kInk, 2.2);
        // A drop of sweat.
        cairo_new_path(cr);
        cairo_move_to(cr, -8.0, cy - 20.0);
        cairo_curve_to(cr, -13.0, cy - 12.0, -12.0, cy - 8.0, -8.0, cy - 8.0);
        cairo_curve_to(cr, -4.0, cy - 8.0, -3.0, cy - 12.0, -8.0, cy - 20.0);
        cairo_close_path(cr);
        FillAndOutline(cr, Hex(0x8fd8ff), pal::kInk, 1.5);
    } else {
        Eye(cr, ex, ey, 7.5, 9.5, 0.6, 0.0, pose.blink);
        Eye(cr, ex + 18.0, ey - 1.0, 6.5, 8.5, 0.6, 0.0, pose.blink);
        cairo_new_path(cr);
        cairo_arc(cr, ex + 10.0, ey + 12.0, 6.0, 0.15 * kPi, 0.85 * kPi);
        StrokeRound(cr, pal::kInk, 2.5);
    }
    FillEllipse(cr, ex - 6.0, ey + 12.0, 5.0, 3.0, WithAlpha(pal::kBlush, 0.5));
    FillEllipse(cr, ex + 26.0, ey + 11.0, 4.0, 2.5, WithAlpha(pal::kBlush, 0.5));
    cairo_restore(cr);
}

// A puffy cloud: the union of a ring of circles round a centre, outlined as one shape.
void PuffCloud(cairo_t* cr, double cx, double cy, double r, int puffs, double turn, Rgba fill,
               Rgba line, double lineWidth) {
    auto circles = [&]() {
        cairo_new_path(cr);
        CirclePath(cr, cx, cy, r * 0.72);
        for (int i = 0; i < puffs; ++i) {
            const double a = turn + i * 2.0 * kPi / puffs;
            const double pr = r * (0.34 + 0.06 * ((i * 7) % 3));
            CirclePath(cr, cx + (r - pr) * std::cos(a), cy + (r - pr) * std::sin(a), pr);
        }
    };
    if (lineWidth > 0.0) {
        circles();
        SetColour(cr, line);
        cairo_set_line_width(cr, 2.0 * lineWidth);
        cairo_stroke(cr);
    }
    circles();
    cairo_set_fill_rule(cr, CAIRO_FILL_RULE_WINDING);
    SetColour(cr, fill);
    cairo_fill(cr);
}

}  // namespace

// Frames 0-9 (120x120): the unlit bomb breathing, blinking once. Frames 10-15 (160x147, the
// bomb in the same place, its bottom 13.5 below the larger picture's centre as the box's is):
// the fuse burns down while the bomb heats up and looks alarmed; 15 is the flash of ignition,
// which also opens the bullet-hit explosion (15-20). Frames 16-20: the blast grows into a
// fireball and breaks up into smoke.
void AddBomb(std::vector<Drawing>& drawings) {
    for (int f = 0; f <= 9; ++f) {
        Add(drawings, Numbered("bao", f), [f](cairo_t* cr, double, double) {
            BombPose pose;
            pose.breathe = std::sin(2.0 * kPi * f / 10.0);
            pose.sway = std::cos(2.0 * kPi * f / 10.0);
            pose.blink = (f == 7) ? 0.0 : (f == 8 ? 0.6 : 1.0);
            WithTouchGlow(cr, f / 10.0, [cr, &pose] { DrawBomb(cr, 58.0, 119.5, 1.0, pose); });
        });
    }
    constexpr double kCx = 80.0;
    constexpr double kCy = 73.5;
    constexpr double kGround = 133.5;
    for (int f = 10; f <= 14; ++f) {
        Add(drawings, Numbered("bao", f), [f](cairo_t* cr, double, double) {
            const int k = f - 10;
            BombPose pose;
            pose.lit = true;
            pose.scared = true;
            pose.fuse = 1.0 - 0.18 * k;
            pose.heat = 0.12 * k;
            pose.spark = k;
            const double shake = (k % 2 == 0 ? -1.0 : 1.0) * (0.8 + 0.4 * k);
            DrawBomb(cr, kCx - 2.0 + shake, kGround, 1.0, pose);
        });
    }
    Add(drawings, "bao15.png", [](cairo_t* cr, double, double) {
        BombPose pose;
        pose.fuse = 0.0;
        pose.heat = 0.9;
        pose.scared = true;
        DrawBomb(cr, kCx - 2.0, kGround, 1.06, pose);
        // The flash, mostly covering the bomb.
        cairo_new_path(cr);
        for (int i = 0; i < 24; ++i) {
            const double rr = (i % 2 == 0) ? 66.0 : 30.0;
            const double a = i * kPi / 12.0 + 0.1;
            cairo_line_to(cr, kCx + rr * std::cos(a), kCy + rr * 0.95 * std::sin(a));
        }
        cairo_close_path(cr);
        SetColour(cr, WithAlpha(pal::kFlameHot, 0.9));
        cairo_fill_preserve(cr);
        StrokeRound(cr, WithAlpha(pal::kFlame, 0.9), 3.0);
        FillCircle(cr, kCx, kCy, 34.0, WithAlpha(pal::kWhite, 0.85));
        FillCircle(cr, kCx, kCy, 22.0, pal::kWhite);
    });
    for (int f = 16; f <= 20; ++f) {
        Add(drawings, Numbered("bao", f), [f](cairo_t* cr, double, double) {
            const int k = f - 16;
            const double radii[] = {50.0, 60.0, 66.0, 69.0, 71.0};
            const double r = radii[k];
            const double turn = 0.3 * k;
            if (k <= 2) {
                // Fireball: orange rim, yellow heart, white core, flying sparks.
                PuffCloud(cr, kCx, kCy, r, 9, turn, k == 2 ? Shade(pal::kRed, 0.1) : pal::kFlame,
                          pal::kInk, 2.5);
                PuffCloud(cr, kCx, kCy - 2.0, r * 0.72, 7, turn + 0.4,
                          k == 2 ? pal::kFlame : Shade(pal::kFlameHot, -0.05), pal::kInk, 0.0);
                FillCircle(cr, kCx, kCy - 2.0, r * (0.42 - 0.08 * k), pal::kFlameHot);
                if (k == 0) {
                    FillCircle(cr, kCx, kCy - 2.0, r * 0.22, pal::kWhite);
                }
                if (k >= 1) {
                    for (int i = 0; i < 8; ++i) {
                        const double a = i * kPi / 4.0 + 0.2 + 0.1 * k;
                        const double d = r * (0.98 + 0.02 * (i % 3)) + 3.0;
                        FillCircle(cr, kCx + d * std::cos(a), kCy + d * 0.95 * std::sin(a),
                                   3.0 - 0.6 * k + (i % 2), pal::kFlameHot);
                    }
                }
            } else {
                // Smoke: grey puffs drifting apart, the last glow going out.
                const double fade = k == 3 ? 0.95 : 0.6;
                cairo_push_group(cr);
                const int puffs = 8;
                for (int i = 0; i < puffs; ++i) {
                    const double a = turn + i * 2.0 * kPi / puffs;
                    const double d = r * (k == 3 ? 0.55 : 0.68);
                    const double pr = r * (k == 3 ? 0.36 : 0.28) * (1.0 + 0.12 * (i % 3));
                    const double px = kCx + d * std::cos(a);
                    const double py = kCy - 4.0 * k + d * 0.9 * std::sin(a);
                    cairo_new_path(cr);
                    CirclePath(cr, px, py, pr);
                    FillAndOutline(cr, Shade(pal::kSmoke, 0.15 + 0.1 * (i % 2)),
                                   Shade(pal::kSmoke, -0.35), 2.5);
                    Gloss(cr, px - pr * 0.3, py - pr * 0.35, pr * 0.35, pr * 0.2, 0.35);
                }
                if (k == 3) {
                    PuffCloud(cr, kCx, kCy - 8.0, r * 0.42, 6, turn, pal::kFlame,
                              Shade(pal::kRed, -0.2), 2.0);
                    FillCircle(cr, kCx, kCy - 8.0, r * 0.18, pal::kFlameHot);
                }
                cairo_pop_group_to_source(cr);
                cairo_paint_with_alpha(cr, fade);
            }
        });
    }
}

namespace {

// ---------------------------------------------------------------------------------------------
// Enemies

// The enemies' pictures are 233x124 with the 140-wide body in the middle (the actor box is
// 140x124) and the feet on the bottom row.
struct EnemyPose {
    double stretch = 1.0;  // body height factor
    double lift = 0.0;     // feet drawn up under the body
    double bob = 0.0;      // body raised over feet that stay on the ground, legs stretching
    double arms = 0.0;     // 0 hanging at the sides .. 1 raised over the head
    double look = 0.6;     // pupils
    bool hopping = false;  // surprised face, open mouth, kicking feet
    bool armour = false;
};

// An arm hanging from the shoulder at (sx, sy), swung outwards to the given side by raise.
void EnemyArm(cairo_t* cr, double sx, double sy, double side, double raise, Rgba skin, bool pad) {
    cairo_save(cr);
    cairo_translate(cr, sx, sy);
    cairo_rotate(cr, -side * (0.25 + 2.2 * raise));
    cairo_new_path(cr);
    RoundedRectPath(cr, -7.0, -4.0, 14.0, 28.0, 7.0);
    FillAndOutline(cr, skin, pal::kInk, kLine);
    cairo_new_path(cr);
    CirclePath(cr, 0.0, 26.0, 8.5);
    FillAndOutline(cr, Shade(skin, 0.12), pal::kInk, kLine);
    if (pad) {
        cairo_new_path(cr);
        cairo_arc(cr, 0.0, 2.0, 12.0, kPi, 2.0 * kPi);
        cairo_close_path(cr);
        FillVerticalPreserve(cr, -10.0, 2.0, Shade(pal::kSteel, 0.25), pal::kSteelDark);
        StrokeRound(cr, pal::kInk, 2.5);
    }
    cairo_restore(cr);
}

void EnemyHorn(cairo_t* cr, double x, double y, double side) {
    cairo_save(cr);
    cairo_translate(cr, x, y);
    cairo_scale(cr, side, 1.0);
    cairo_new_path(cr);
    cairo_move_to(cr, -9.0, 10.0);
    cairo_curve_to(cr, -9.0, -2.0, 2.0, -14.0, 11.0, -17.0);
    cairo_curve_to(cr, 7.0, -7.0, 10.0, 2.0, 9.0, 10.0);
    cairo_close_path(cr);
    FillAndOutline(cr, pal::kHorn, pal::kInk, kLine);
    cairo_restore(cr);
}

void DrawEnemy(cairo_t* cr, const EnemyPose& pose) {
    const Rgba skin = pal::kEnemy;
    const Rgba dark = Shade(skin, -0.3);
    const double cx = 116.5;
    const double g = 123.5;
    const double bottom = 111.0 - pose.lift - pose.bob;
    const double height = 80.0 * pose.stretch;
    const double top = bottom - height;
    const double halfW = 57.0 / std::sqrt(pose.stretch);
    const double cy = (top + bottom) / 2.0;

    GroundShadow(cr, cx, g - 2.0, 62.0 - pose.lift * 2.5, 5.5);

    // Legs and feet; in a hop the feet dangle, toes down.
    for (double side : {-1.0, 1.0}) {
        const double fx = cx + side * 25.0 + 4.0;
        const double fy = g - 7.0 - pose.lift * 0.7;
        for (int pass = 0; pass < 2; ++pass) {
            cairo_new_path(cr);
            cairo_move_to(cr, fx - side * 3.0, bottom - 8.0);
            cairo_line_to(cr, fx, fy);
            StrokeRound(cr, pass == 0 ? pal::kInk : dark, pass == 0 ? 13.0 : 7.0);
        }
        cairo_save(cr);
        cairo_translate(cr, fx + 2.0, fy);
        cairo_rotate(cr, pose.hopping ? 0.35 * side : 0.0);
        cairo_new_path(cr);
        RoundedRectPath(cr, -15.0, -6.5, 30.0, 13.0, 6.5);
        FillAndOutline(cr, Shade(dark, -0.1), pal::kInk, kLine);
        cairo_restore(cr);
    }
    // Far arm behind the body, on the left.
    EnemyArm(cr, cx - halfW + 12.0, cy + 2.0, -1.0, pose.arms, dark, pose.armour);

    if (!pose.armour) {
        EnemyHorn(cr, cx - 26.0, top + 2.0, -1.0);
        EnemyHorn(cr, cx + 34.0, top + 2.0, 1.0);
    }

    // Body: a round-topped lump, wide at the bottom.
    auto body = [&]() {
        cairo_new_path(cr);
        SmoothClosedPath(cr, {{cx, top},
                              {cx + halfW * 0.82, top + height * 0.1},
                              {cx + halfW, top + height * 0.55},
                              {cx + halfW * 0.84, bottom - 2.0},
                              {cx, bottom + 2.0},
                              {cx - halfW * 0.84, bottom - 2.0},
                              {cx - halfW, top + height * 0.55},
                              {cx - halfW * 0.82, top + height * 0.1}});
    };
    body();
    FillVerticalPreserve(cr, top, bottom, Shade(skin, 0.15), Shade(skin, -0.1));
    cairo_save(cr);
    cairo_clip(cr);
    FillEllipse(cr, cx + 12.0, bottom - 8.0, halfW * 0.8, height * 0.3, pal::kEnemyBelly);
    FillCircle(cr, cx - 36.0, top + 34.0, 6.0, WithAlpha(dark, 0.6));
    FillCircle(cr, cx - 44.0, top + 52.0, 4.0, WithAlpha(dark, 0.6));
    FillCircle(cr, cx - 26.0, top + 20.0, 3.5, WithAlpha(dark, 0.6));
    if (pose.armour) {
        // Chest plate.
        const double plateTop = top + height * 0.72;
        cairo_new_path(cr);
        cairo_rectangle(cr, cx - halfW - 2.0, plateTop, 2.0 * halfW + 4.0, bottom - plateTop + 4.0);
        FillVerticalPreserve(cr, plateTop, bottom, pal::kSteel, pal::kSteelDark);
        cairo_new_path(cr);
        cairo_move_to(cr, cx - halfW, plateTop);
        cairo_line_to(cr, cx + halfW, plateTop);
        StrokeRound(cr, pal::kInk, 3.0);
        for (int i = -2; i <= 2; ++i) {
            FillCircle(cr, cx + i * 20.0, plateTop + 7.0, 2.4, pal::kGold);
            StrokeCircle(cr, cx + i * 20.0, plateTop + 7.0, 2.4, pal::kInk, 1.2);
        }
    }
    cairo_restore(cr);
    body();
    StrokeRound(cr, pal::kInk, kLine);
    Gloss(cr, cx - 22.0, top + 16.0, 12.0, 6.0, 0.4);

    // Face towards the right: eyes under heavy brows and a toothy frown; hopping, the brows
    // jump up and the mouth opens in a shout.
    const double ey = top + height * 0.4;
    const double ex = cx + 12.0;
    Eye(cr, ex, ey, 11.0, 12.0, pose.look, pose.hopping ? -0.2 : 0.1);
    Eye(cr, ex + 27.0, ey, 9.0, 11.0, pose.look, pose.hopping ? -0.2 : 0.1);
    cairo_new_path(cr);
    if (pose.hopping) {
        cairo_move_to(cr, ex - 10.0, ey - 19.0);
        cairo_curve_to(cr, ex - 5.0, ey - 24.0, ex + 3.0, ey - 24.0, ex + 7.0, ey - 20.0);
        cairo_move_to(cr, ex + 21.0, ey - 19.0);
        cairo_curve_to(cr, ex + 25.0, ey - 23.0, ex + 31.0, ey - 23.0, ex + 35.0, ey - 19.0);
        StrokeRound(cr, pal::kInk, 4.5);
    } else {
        cairo_move_to(cr, ex - 13.0, ey - 17.0);
        cairo_line_to(cr, ex + 8.0, ey - 9.0);
        cairo_move_to(cr, ex + 40.0, ey - 16.0);
        cairo_line_to(cr, ex + 22.0, ey - 9.0);
        StrokeRound(cr, pal::kInk, 5.5);
    }
    const double my = ey + 21.0;
    cairo_new_path(cr);
    if (pose.hopping) {
        EllipsePath(cr, ex + 14.0, my + 2.0, 10.0, 8.5);
    } else {
        cairo_move_to(cr, ex - 2.0, my + 6.0);
        cairo_curve_to(cr, ex + 6.0, my - 4.0, ex + 24.0, my - 4.0, ex + 32.0, my + 6.0);
        cairo_curve_to(cr, ex + 22.0, my + 2.0, ex + 8.0, my + 2.0, ex - 2.0, my + 6.0);
        cairo_close_path(cr);
    }
    FillAndOutline(cr, pal::kMouth, pal::kInk, 2.5);
    for (double tx : {ex + 6.0, ex + 22.0}) {
        const double ty = pose.hopping ? my - 5.5 : my;
        const double fang = pose.hopping ? 4.5 : 6.5;
        cairo_new_path(cr);
        PolygonPath(cr, {{tx - 3.5, ty}, {tx + 3.5, ty}, {tx, ty + fang}});
        FillAndOutline(cr, pal::kWhite, pal::kInk, 1.5);
    }

    if (pose.armour) {
        // A steel helmet with a brim just above the eyes, rivets and a spike; the horns poke
        // out through it.
        const double brim = ey - 15.0;
        cairo_new_path(cr);
        cairo_move_to(cr, cx - halfW * 0.98, brim);
        cairo_curve_to(cr, cx - halfW * 0.98, top - 16.0, cx + halfW * 0.98, top - 16.0,
                       cx + halfW * 0.98, brim);
        cairo_close_path(cr);
        FillVerticalPreserve(cr, top - 10.0, brim, Shade(pal::kSteel, 0.3), pal::kSteelDark);
        StrokeRound(cr, pal::kInk, kLine);
        cairo_new_path(cr);
        RoundedRectPath(cr, cx - halfW - 6.0, brim - 5.0, 2.0 * halfW + 12.0, 10.0, 5.0);
        FillVerticalPreserve(cr, brim - 5.0, brim + 5.0, pal::kSteel, pal::kSteelDark);
        StrokeRound(cr, pal::kInk, 2.5);
        for (int i = -3; i <= 3; ++i) {
            FillCircle(cr, cx + i * 15.0, brim, 2.2, pal::kGold);
            StrokeCircle(cr, cx + i * 15.0, brim, 2.2, pal::kInk, 1.1);
        }
        cairo_new_path(cr);
        cairo_move_to(cr, cx + 4.0, brim - 6.0);
        cairo_curve_to(cr, cx + 4.0, top - 4.0, cx + 4.0, top - 4.0, cx + 4.0, top - 6.0);
        StrokeRound(cr, WithAlpha(pal::kInk, 0.5), 3.0);
        Gloss(cr, cx - 24.0, top + 2.0, 14.0, 5.0, 0.6);
        cairo_new_path(cr);
        PolygonPath(cr, {{cx - 4.0, top - 7.0}, {cx + 4.0, top - 22.0}, {cx + 12.0, top - 7.0}});
        FillAndOutline(cr, pal::kGold, pal::kInk, 2.5);
        EnemyHorn(cr, cx - 30.0, top + 4.0, -1.0);
        EnemyHorn(cr, cx + 38.0, top + 4.0, 1.0);
    }

    // Near arm, on the right.
    EnemyArm(cr, cx + halfW - 10.0, cy + 10.0, 1.0, pose.arms, skin, pose.armour);

    if (pose.hopping) {
        // Speed marks under the feet.
        for (int i = 0; i < 3; ++i) {
            const double x = cx - 18.0 + i * 22.0;
            cairo_new_path(cr);
            cairo_move_to(cr, x, g - 2.0);
            cairo_line_to(cr, x, g - 2.0 - 0.6 * pose.lift);
            StrokeRound(cr, WithAlpha(pal::kWhite, 0.9), 3.0);
        }
    }
}

}  // namespace

// npc1-0..5: the enemy at rest, springing up on its legs and sinking into a squat, shifting
// its eyes. The plain enemy and the bare hopper play these frames 0.2 s apart, a slow heave;
// the dodging enemy plays them twice as fast, and the same spring becomes a quick, restless
// bounce that tells it apart before it first hops. npc2-0..5: the hop, arms flapping over its
// head and feet dangling. npc3-0: the armoured look of the same enemy.
void AddEnemies(std::vector<Drawing>& drawings) {
    for (int f = 0; f <= 5; ++f) {
        Add(drawings, "npc1-" + std::to_string(f) + ".png", [f](cairo_t* cr, double, double) {
            // Half a step in, so that each frame of the spring's cycle differs from the next.
            const double a = 2.0 * kPi * (f + 0.5) / 6.0;
            EnemyPose pose;
            pose.stretch = 1.0 + 0.07 * std::sin(a);
            pose.bob = 5.0 * std::max(0.0, std::sin(a));
            pose.arms = 0.05 + 0.06 * std::cos(a);
            pose.look = f < 3 ? 0.6 : 0.25;
            DrawEnemy(cr, pose);
        });
    }
    for (int f = 0; f <= 5; ++f) {
        Add(drawings, "npc2-" + std::to_string(f) + ".png", [f](cairo_t* cr, double, double) {
            const double a = 2.0 * kPi * f / 6.0;
            EnemyPose pose;
            pose.stretch = 1.04 + 0.03 * std::cos(a);
            pose.lift = 5.0 + 2.0 * std::sin(a);
            pose.arms = 0.7 + 0.25 * std::sin(a);
            pose.look = 0.3;
            pose.hopping = true;
            DrawEnemy(cr, pose);
        });
    }
    Add(drawings, "npc3-0.png", [](cairo_t* cr, double, double) {
        EnemyPose pose;
        pose.armour = true;
        pose.arms = 0.05;
        DrawEnemy(cr, pose);
    });
}

namespace {

// ---------------------------------------------------------------------------------------------
// Crates

// The crate and its cracked look after the first bullet hit, both 94x92 like its box.
void DrawCrate(cairo_t* cr, bool cracked) {
    const Rgba wood = cracked ? Shade(pal::kWood, -0.08) : pal::kWood;
    const Rgba frame = Shade(pal::kWoodDark, cracked ? -0.08 : 0.0);
    const double x0 = 1.5;
    const double y0 = 1.5;
    const double w = 91.0;
    const double h = 89.0;
    // Inner boards.
    cairo_new_path(cr);
    RoundedRectPath(cr, x0, y0, w, h, 5.0);
    SetColour(cr, wood);
    cairo_fill(cr);
    for (int i = 0; i < 3; ++i) {
        const double by = 12.0 + i * 23.0;
        cairo_new_path(cr);
        cairo_rectangle(cr, 12.0, by, 70.0, 21.0);
        SetColour(cr, i % 2 == 0 ? Shade(wood, 0.08) : wood);
        cairo_fill(cr);
        cairo_new_path(cr);
        cairo_move_to(cr, 12.0, by + 21.5);
        cairo_line_to(cr, 82.0, by + 21.5);
        StrokeRound(cr, Shade(wood, -0.35), 1.5);
        // Grain.
        cairo_new_path(cr);
        cairo_move_to(cr, 18.0 + i * 9.0, by + 7.0);
        cairo_curve_to(cr, 30.0 + i * 9.0, by + 4.0, 40.0 + i * 9.0, by + 10.0, 52.0 + i * 9.0,
                       by + 7.0);
        StrokeRound(cr, WithAlpha(Shade(wood, -0.3), 0.6), 1.2);
    }
    // Diagonal brace.
    cairo_new_path(cr);
    PolygonPath(
        cr, {{12.0, 70.0}, {68.0, 12.0}, {82.0, 12.0}, {82.0, 22.0}, {26.0, 80.0}, {12.0, 80.0}});
    FillAndOutline(cr, Shade(pal::kWoodLight, cracked ? -0.1 : 0.0), pal::kInk, 2.0);
    // Frame boards round the edge.
    cairo_new_path(cr);
    RoundedRectPath(cr, x0, y0, w, h, 5.0);
    cairo_rectangle(cr, 12.0, 12.0, 70.0, 68.0);
    cairo_set_fill_rule(cr, CAIRO_FILL_RULE_EVEN_ODD);
    FillVerticalPreserve(cr, 0.0, 92.0, Shade(frame, 0.15), Shade(frame, -0.1));
    cairo_set_fill_rule(cr, CAIRO_FILL_RULE_WINDING);
    cairo_new_path(cr);
    cairo_rectangle(cr, 12.0, 12.0, 70.0, 68.0);
    StrokeRound(cr, pal::kInk, 2.0);
    StrokeRoundedRect(cr, x0, y0, w, h, 5.0, pal::kInk, kLine);
    // Light along the top edge of the frame.
    cairo_new_path(cr);
    cairo_move_to(cr, 8.0, 6.0);
    cairo_line_to(cr, 86.0, 6.0);
    StrokeRound(cr, WithAlpha(pal::kWhite, 0.3), 2.5);
    // Nails in the corners.
    for (double nx : {6.5, 87.5}) {
        for (double ny : {6.5, 85.5}) {
            FillCircle(cr, nx, ny, 2.4, pal::kSteel);
            StrokeCircle(cr, nx, ny, 2.4, pal::kInk, 1.2);
        }
    }
    if (cracked) {
        // A split through the boards, a splintered corner and a loose chip.
        auto crack = [cr](std::initializer_list<Point> points, double width) {
            cairo_new_path(cr);
            bool first = true;
            for (const Point& p : points) {
                if (first) {
                    cairo_move_to(cr, p.x, p.y);
                    first = false;
                } else {
                    cairo_line_to(cr, p.x, p.y);
                }
            }
            StrokeRound(cr, WithAlpha(pal::kWoodLight, 0.8), width + 2.5);
            cairo_new_path(cr);
            first = true;
            for (const Point& p : points) {
                if (first) {
                    cairo_move_to(cr, p.x, p.y);
                    first = false;
                } else {
                    cairo_line_to(cr, p.x, p.y);
                }
            }
            StrokeRound(cr, pal::kInk, width);
        };
        crack({{40.0, 2.0}, {46.0, 18.0}, {38.0, 32.0}, {50.0, 48.0}, {44.0, 62.0}, {54.0, 90.0}},
              3.0);
        crack({{46.0, 18.0}, {60.0, 24.0}, {70.0, 20.0}}, 2.0);
        crack({{50.0, 48.0}, {64.0, 52.0}}, 2.0);
        crack({{38.0, 32.0}, {24.0, 38.0}, {16.0, 34.0}}, 2.0);
        crack({{2.0, 58.0}, {12.0, 62.0}, {20.0, 56.0}}, 2.0);
        // The broken top-right corner shows the dark inside.
        cairo_new_path(cr);
        PolygonPath(cr, {{74.0, 1.5}, {92.5, 1.5}, {92.5, 16.0}, {86.0, 12.0}, {80.0, 9.0}});
        FillAndOutline(cr, Shade(pal::kWoodDark, -0.45), pal::kInk, 2.0);
        cairo_new_path(cr);
        PolygonPath(cr, {{80.0, 9.0}, {86.0, 12.0}, {84.0, 6.0}});
        FillAndOutline(cr, pal::kWoodLight, pal::kInk, 1.2);
    }
}

}  // namespace

void AddCrates(std::vector<Drawing>& drawings) {
    Add(drawings, "xiangzi1.png", [](cairo_t* cr, double, double) { DrawCrate(cr, false); });
    Add(drawings, "xiangzi2.png", [](cairo_t* cr, double, double) { DrawCrate(cr, true); });
}

namespace {

// The spring piece (its box is 100x56): a steel coil on a base plate under a red pad. `rise` is
// how far the pad stands above its rest height: negative squashed, positive sprung out.
void DrawSpring(cairo_t* cr, double rise) {
    const double baseTop = 46.0;
    const double padBottom = 22.0 - rise;
    // Base plate.
    cairo_new_path(cr);
    RoundedRectPath(cr, 6.0, baseTop, 88.0, 9.0, 3.0);
    FillVerticalPreserve(cr, baseTop, baseTop + 9.0, pal::kSteel, pal::kSteelDark);
    StrokeRound(cr, pal::kInk, 2.0);
    // The coil: four turns from the plate up to the pad.
    constexpr int kTurns = 4;
    const double step = (baseTop - padBottom) / (2 * kTurns);
    cairo_new_path(cr);
    cairo_move_to(cr, 50.0, baseTop);
    for (int i = 1; i <= 2 * kTurns; ++i)
        cairo_line_to(cr, i % 2 == 1 ? 22.0 : 78.0, baseTop - step * i);
    cairo_line_to(cr, 50.0, padBottom);
    StrokeRound(cr, pal::kInk, 6.0);
    StrokeRound(cr, pal::kSteel, 3.0);
    // The pad, with a light along its top.
    cairo_new_path(cr);
    RoundedRectPath(cr, 10.0, padBottom - 14.0, 80.0, 14.0, 5.0);
    FillAndOutline(cr, pal::kRed, pal::kInk, 2.0);
    cairo_new_path(cr);
    cairo_move_to(cr, 17.0, padBottom - 10.0);
    cairo_line_to(cr, 83.0, padBottom - 10.0);
    StrokeRound(cr, WithAlpha(pal::kWhite, 0.45), 2.0);
}

}  // namespace

void AddSpring(std::vector<Drawing>& drawings) {
    // At rest, squashed by a landing, sprung out, settling.
    constexpr double kRise[] = {0.0, -10.0, 6.0, -3.0};
    for (int n = 0; n < 4; ++n) {
        Add(drawings, Numbered("spring", n),
            [rise = kRise[n]](cairo_t* cr, double, double) { DrawSpring(cr, rise); });
    }
}

void DrawIdleBomb(cairo_t* cr, double cx, double ground, double scale) {
    DrawBomb(cr, cx, ground, scale, BombPose{});
}

}  // namespace kirno::assetgen
