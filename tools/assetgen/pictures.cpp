// Every picture the game loads, one function per family. This is placeholder art: each picture is
// a coloured shape with a short label (and its frame number for animation frames) so it can be
// recognised on screen. Sizes that the game's layout depends on are noted where they are chosen.
#include <cmath>
#include <numbers>
#include <string>
#include <utility>
#include <vector>

#include "assetgen/canvas.h"
#include "assetgen/jobs.h"

namespace kirno::assetgen {
namespace {

constexpr double kPi = std::numbers::pi;

void Add(std::vector<PictureJob>& jobs, std::string name, int width, int height, DrawFn draw) {
    jobs.push_back(PictureJob{std::move(name), width, height, std::move(draw)});
}

std::string Numbered(const std::string& prefix, int n, const std::string& suffix = ".png") {
    return prefix + std::to_string(n) + suffix;
}

// White text with a dark outline, readable on any of the placeholder colours.
TextStyle Caption(double size, double maxWidth, Rgba outline = Hex(0x1f2937)) {
    TextStyle style;
    style.size = size;
    style.maxWidth = maxWidth;
    style.outline = outline;
    style.outlineWidth = size / 5.0;
    return style;
}

// A small round badge holding an animation frame's number.
void FrameBadge(cairo_t* cr, int frame, double cx, double cy) {
    FillCircle(cr, cx, cy, 11.0, Hex(0xffffff, 0.9));
    StrokeCircle(cr, cx, cy, 11.0, Hex(0x1f2937), 2.0);
    TextStyle style;
    style.size = 13.0;
    style.fill = Hex(0x111827);
    style.maxWidth = 17.0;
    CentredText(cr, std::to_string(frame), cx, cy, style);
}

void OutlinedEllipse(cairo_t* cr, double cx, double cy, double rx, double ry, Rgba fill,
                     double lineWidth) {
    FillEllipse(cr, cx, cy, rx, ry, fill);
    cairo_save(cr);
    cairo_translate(cr, cx, cy);
    cairo_scale(cr, rx, ry);
    cairo_new_path(cr);
    cairo_arc(cr, 0.0, 0.0, 1.0, 0.0, 2.0 * kPi);
    cairo_restore(cr);
    SetColour(cr, Shade(fill, -0.5));
    cairo_set_line_width(cr, lineWidth);
    cairo_stroke(cr);
}

void Eye(cairo_t* cr, double cx, double cy, double radius, double lookX) {
    FillCircle(cr, cx, cy, radius, Hex(0xffffff));
    StrokeCircle(cr, cx, cy, radius, Hex(0x111827), 1.5);
    FillCircle(cr, cx + lookX * radius * 0.4, cy, radius * 0.45, Hex(0x111827));
}

// A raised button face: a darker lip under the face, or the face pushed down onto it when
// pressed. Labels are separate pictures centred on it, so the face carries no text.
void ButtonFace(cairo_t* cr, double w, double h, Rgba base, bool pressed) {
    const double lip = std::round(h * 0.07);
    const double faceH = h - lip;
    const double radius = faceH * 0.3;
    const Rgba face = pressed ? Shade(base, -0.25) : base;
    const double top = pressed ? lip : 0.0;
    if (!pressed) {
        FillRoundedRect(cr, 0.0, lip, w, faceH, radius, Shade(base, -0.45));
    }
    cairo_pattern_t* gradient = cairo_pattern_create_linear(0.0, top, 0.0, top + faceH);
    cairo_pattern_add_color_stop_rgba(gradient, 0.0, Shade(face, 0.25).r, Shade(face, 0.25).g,
                                      Shade(face, 0.25).b, 1.0);
    cairo_pattern_add_color_stop_rgba(gradient, 1.0, face.r, face.g, face.b, 1.0);
    RoundedRectPath(cr, 0.0, top, w, faceH, radius);
    cairo_set_source(cr, gradient);
    cairo_fill(cr);
    cairo_pattern_destroy(gradient);
    FillRoundedRect(cr, 6.0, top + 4.0, w - 12.0, faceH * 0.4, radius * 0.7,
                    Hex(0xffffff, pressed ? 0.08 : 0.2));
    StrokeRoundedRect(cr, 1.5, top + 1.5, w - 3.0, faceH - 3.0, radius, Hex(0xffffff, 0.7), 2.0);
}

// A label picture: a word on a transparent background, placed over a button face.
void AddLabel(std::vector<PictureJob>& jobs, std::string name, int width, int height,
              std::string text, Rgba outline) {
    Add(jobs, std::move(name), width, height,
        [text = std::move(text), outline](cairo_t* cr, double w, double h) {
            CentredText(cr, text, w / 2.0, h / 2.0, Caption(h * 0.58, w - 12.0, outline));
        });
}

// ---------------------------------------------------------------------------------------------
// Actors

// The walker: a blue blob walking right; the feet swing through one step over six frames.
void AddWalker(std::vector<PictureJob>& jobs) {
    for (int f = 0; f <= 5; ++f) {
        Add(jobs, Numbered("player", f), 120, 120, [f](cairo_t* cr, double, double) {
            const double phase = 2.0 * kPi * f / 6.0;
            const double bob = 2.0 * std::sin(2.0 * phase);
            const Rgba body = Hex(0x3b82f6);
            OutlinedEllipse(cr, 48.0 + 9.0 * std::sin(phase), 106.0, 13.0, 7.0, Shade(body, -0.4),
                            2.0);
            OutlinedEllipse(cr, 72.0 - 9.0 * std::sin(phase), 106.0, 13.0, 7.0, Shade(body, -0.4),
                            2.0);
            OutlinedEllipse(cr, 60.0, 62.0 + bob, 42.0, 39.0, body, 3.0);
            Eye(cr, 80.0, 46.0 + bob, 10.0, 1.0);
            CentredText(cr, "WALK", 56.0, 74.0 + bob, Caption(15.0, 62.0));
            FrameBadge(cr, f, 14.0, 14.0);
        });
    }
}

// The tongue shooter: a green frog. Frames 0-7 breathe at rest; 8-11 open the mouth for the shot.
void AddTongueShooter(std::vector<PictureJob>& jobs) {
    for (int f = 0; f <= 11; ++f) {
        Add(jobs, Numbered("shetou", f), 120, 120, [f](cairo_t* cr, double, double) {
            const bool windUp = f >= 8;
            const double breath = windUp ? 0.0 : std::sin(2.0 * kPi * f / 8.0);
            const int k = windUp ? f - 8 : 0;
            const Rgba body = windUp ? Shade(Hex(0x22c55e), -0.08 * k) : Hex(0x22c55e);
            OutlinedEllipse(cr, 60.0, 74.0, 46.0 + 2.0 * breath, 38.0 - 2.0 * breath, body, 3.0);
            OutlinedEllipse(cr, 42.0, 40.0, 14.0, 13.0, body, 3.0);
            OutlinedEllipse(cr, 78.0, 40.0, 14.0, 13.0, body, 3.0);
            Eye(cr, 42.0, 38.0, 9.0, 1.0);
            Eye(cr, 78.0, 38.0, 9.0, 1.0);
            if (windUp) {
                OutlinedEllipse(cr, 92.0, 80.0, 7.0 + 3.0 * k, 4.0 + 3.0 * k, Hex(0x9f1239), 2.0);
            } else {
                cairo_new_path(cr);
                cairo_arc(cr, 84.0, 72.0, 10.0, 0.2 * kPi, 0.7 * kPi);
                SetColour(cr, Hex(0x14532d));
                cairo_set_line_width(cr, 3.0);
                cairo_stroke(cr);
            }
            CentredText(cr, windUp ? "AIM" : "TONGUE", 54.0, 96.0, Caption(13.0, 72.0));
            FrameBadge(cr, f, 14.0, 14.0);
        });
    }
}

// The jumping shooter: an orange box with a gun on each side, sitting on a spring that
// compresses and relaxes over the six frames.
void AddJumpingShooter(std::vector<PictureJob>& jobs) {
    for (int f = 0; f <= 5; ++f) {
        Add(jobs, Numbered("sheji", f), 120, 120, [f](cairo_t* cr, double, double) {
            const double squeeze = 0.5 + 0.5 * std::cos(2.0 * kPi * f / 6.0);
            const double springLen = 26.0 - 10.0 * squeeze;
            const double bodyTop = 118.0 - springLen - 52.0;
            const double springTop = bodyTop + 52.0;
            cairo_new_path(cr);
            cairo_move_to(cr, 60.0, 118.0);
            for (int i = 1; i <= 6; ++i) {
                const double y = 118.0 - springLen * i / 6.0;
                cairo_line_to(cr, (i % 2 == 0) ? 60.0 : (i % 4 == 1 ? 44.0 : 76.0), y);
            }
            cairo_line_to(cr, 60.0, springTop);
            SetColour(cr, Hex(0x6b7280));
            cairo_set_line_width(cr, 4.0);
            cairo_set_line_join(cr, CAIRO_LINE_JOIN_ROUND);
            cairo_stroke(cr);
            const Rgba body = Hex(0xf59e0b);
            FillRoundedRect(cr, 6.0, bodyTop + 18.0, 22.0, 12.0, 4.0, Hex(0x4b5563));
            FillRoundedRect(cr, 92.0, bodyTop + 18.0, 22.0, 12.0, 4.0, Hex(0x4b5563));
            FillRoundedRect(cr, 24.0, bodyTop, 72.0, 52.0, 14.0, body);
            StrokeRoundedRect(cr, 24.0, bodyTop, 72.0, 52.0, 14.0, Shade(body, -0.5), 3.0);
            Eye(cr, 48.0, bodyTop + 16.0, 7.0, 0.0);
            Eye(cr, 72.0, bodyTop + 16.0, 7.0, 0.0);
            CentredText(cr, "JUMP", 60.0, bodyTop + 38.0, Caption(14.0, 62.0));
            FrameBadge(cr, f, 14.0, 14.0);
        });
    }
}

// The bomb: frames 0-9 (120x120) idle with a flickering spark; 10-15 (160x147) the burning
// fuse, glowing redder; 16-20 (160x147) the blast, growing and fading. 15-20 double as the
// bullet-hit explosion.
void AddBomb(std::vector<PictureJob>& jobs) {
    auto bombBody = [](cairo_t* cr, double cx, double cy, double r, double heat) {
        const Rgba body = Rgba{0.13 + 0.6 * heat, 0.15, 0.19, 1.0};
        OutlinedEllipse(cr, cx, cy, r, r, body, 3.0);
        FillEllipse(cr, cx - r * 0.35, cy - r * 0.35, r * 0.25, r * 0.18, Hex(0xffffff, 0.35));
        FillRoundedRect(cr, cx - 8.0, cy - r - 8.0, 16.0, 11.0, 3.0, Hex(0x6b7280));
    };
    auto fuseAndSpark = [](cairo_t* cr, double x0, double y0, double length, double spark) {
        const double x1 = x0 + length * 0.7;
        const double y1 = y0 - length * 0.7;
        cairo_new_path(cr);
        cairo_move_to(cr, x0, y0);
        cairo_curve_to(cr, x0, y0 - length * 0.5, x1 - length * 0.4, y1, x1, y1);
        SetColour(cr, Hex(0x92400e));
        cairo_set_line_width(cr, 3.0);
        cairo_stroke(cr);
        StarPath(cr, x1, y1, spark, spark * 0.45);
        SetColour(cr, Hex(0xf97316));
        cairo_fill(cr);
        FillCircle(cr, x1, y1, spark * 0.35, Hex(0xfef08a));
    };
    for (int f = 0; f <= 9; ++f) {
        Add(jobs, Numbered("bao", f), 120, 120, [=](cairo_t* cr, double, double) {
            bombBody(cr, 58.0, 72.0, 36.0, 0.0);
            fuseAndSpark(cr, 58.0, 30.0, 26.0, 6.0 + 3.0 * std::abs(std::sin(f * kPi / 5.0)));
            CentredText(cr, "BOMB", 58.0, 76.0, Caption(15.0, 62.0));
            FrameBadge(cr, f, 14.0, 14.0);
        });
    }
    for (int f = 10; f <= 15; ++f) {
        Add(jobs, Numbered("bao", f), 160, 147, [=](cairo_t* cr, double, double) {
            const double heat = (f - 9) / 6.0;
            cairo_pattern_t* glow = cairo_pattern_create_radial(80.0, 84.0, 20.0, 80.0, 84.0, 72.0);
            cairo_pattern_add_color_stop_rgba(glow, 0.0, 1.0, 0.3, 0.1, 0.25 + 0.25 * (f % 2));
            cairo_pattern_add_color_stop_rgba(glow, 1.0, 1.0, 0.3, 0.1, 0.0);
            cairo_set_source(cr, glow);
            cairo_paint(cr);
            cairo_pattern_destroy(glow);
            bombBody(cr, 80.0, 86.0, 44.0, heat * 0.6);
            fuseAndSpark(cr, 80.0, 34.0, 30.0 - 3.5 * (f - 10), 10.0 + 2.0 * (f % 2));
            CentredText(cr, "FUSE", 80.0, 90.0, Caption(17.0, 74.0));
            FrameBadge(cr, f, 14.0, 14.0);
        });
    }
    for (int f = 16; f <= 20; ++f) {
        Add(jobs, Numbered("bao", f), 160, 147, [=](cairo_t* cr, double, double) {
            const int k = f - 16;
            const double r = 34.0 + 9.0 * k;
            const double fade = 1.0 - 0.16 * k;
            cairo_new_path(cr);
            for (int i = 0; i < 24; ++i) {
                const double radius = (i % 2 == 0) ? r : r * 0.62;
                const double angle = i * kPi / 12.0 + k * 0.13;
                const double x = 80.0 + radius * std::cos(angle);
                const double y = 73.5 + radius * std::sin(angle);
                if (i == 0) {
                    cairo_move_to(cr, x, y);
                } else {
                    cairo_line_to(cr, x, y);
                }
            }
            cairo_close_path(cr);
            SetColour(cr, Rgba{0.98, 0.45 - 0.06 * k, 0.09, fade});
            cairo_fill(cr);
            FillCircle(cr, 80.0, 73.5, r * 0.5, Rgba{1.0, 0.94, 0.54, fade});
            CentredText(cr, "BOOM", 80.0, 73.5, Caption(18.0, 80.0, Hex(0x7c2d12)));
            FrameBadge(cr, f, 14.0, 14.0);
        });
    }
}

// The enemies' pictures are 233x124 with the 140-wide body in the middle (the actor box is
// 140x124). npc1 is the resting enemy, npc2 the hopping pose, npc3-0 the armoured hopper.
void DrawEnemy(cairo_t* cr, Rgba body, double rx, double ry, double lift, const char* label,
               bool armour) {
    const double cx = 116.5;
    const double cy = 70.0 - lift;
    OutlinedEllipse(cr, cx - 24.0, 112.0, 16.0, 8.0 + lift * 0.2, Shade(body, -0.45), 2.0);
    OutlinedEllipse(cr, cx + 24.0, 112.0, 16.0, 8.0 + lift * 0.2, Shade(body, -0.45), 2.0);
    for (double side : {-1.0, 1.0}) {
        cairo_new_path(cr);
        cairo_move_to(cr, cx + side * 30.0, cy - ry + 14.0);
        cairo_line_to(cr, cx + side * 44.0, cy - ry - 8.0);
        cairo_line_to(cr, cx + side * 48.0, cy - ry + 22.0);
        cairo_close_path(cr);
        SetColour(cr, Shade(body, -0.3));
        cairo_fill(cr);
    }
    OutlinedEllipse(cr, cx, cy, rx, ry, body, 3.0);
    if (armour) {
        cairo_save(cr);
        cairo_translate(cr, cx, cy);
        cairo_scale(cr, rx, ry);
        cairo_new_path(cr);
        cairo_arc(cr, 0.0, 0.0, 1.0, kPi, 2.0 * kPi);
        cairo_close_path(cr);
        cairo_restore(cr);
        SetColour(cr, Hex(0x94a3b8));
        cairo_fill_preserve(cr);
        SetColour(cr, Hex(0x334155));
        cairo_set_line_width(cr, 3.0);
        cairo_stroke(cr);
        for (int i = -2; i <= 2; ++i) {
            FillCircle(cr, cx + i * 22.0, cy - 6.0 - (2 - std::abs(i)) * 6.0, 3.5, Hex(0x475569));
        }
    }
    Eye(cr, cx - 20.0, cy - 10.0, 11.0, 0.0);
    Eye(cr, cx + 20.0, cy - 10.0, 11.0, 0.0);
    cairo_new_path(cr);
    cairo_move_to(cr, cx - 32.0, cy - 26.0);
    cairo_line_to(cr, cx - 10.0, cy - 18.0);
    cairo_move_to(cr, cx + 32.0, cy - 26.0);
    cairo_line_to(cr, cx + 10.0, cy - 18.0);
    SetColour(cr, Hex(0x111827));
    cairo_set_line_width(cr, 4.0);
    cairo_stroke(cr);
    CentredText(cr, label, cx, cy + 22.0, Caption(18.0, 110.0));
}

void AddEnemies(std::vector<PictureJob>& jobs) {
    for (int f = 0; f <= 5; ++f) {
        Add(jobs, "npc1-" + std::to_string(f) + ".png", 233, 124, [f](cairo_t* cr, double, double) {
            const double bounce = 3.0 * std::sin(2.0 * kPi * f / 6.0);
            DrawEnemy(cr, Hex(0x8b5cf6), 66.0 + bounce, 46.0 - bounce, 0.0, "ENEMY", false);
            FrameBadge(cr, f, 56.0, 14.0);
        });
    }
    for (int f = 0; f <= 5; ++f) {
        Add(jobs, "npc2-" + std::to_string(f) + ".png", 233, 124, [f](cairo_t* cr, double, double) {
            const double stretch = 4.0 * std::sin(kPi * f / 6.0);
            DrawEnemy(cr, Hex(0xd946ef), 58.0 - stretch, 46.0 + stretch, 4.0 + stretch, "HOP",
                      false);
            FrameBadge(cr, f, 56.0, 14.0);
        });
    }
    Add(jobs, "npc3-0.png", 233, 124, [](cairo_t* cr, double, double) {
        DrawEnemy(cr, Hex(0x8b5cf6), 66.0, 46.0, 0.0, "ARMOUR", true);
    });
}

// The crate and its cracked look after the first bullet hit, both 94x92 like its box.
void DrawCrate(cairo_t* cr, bool cracked) {
    const Rgba wood = Hex(0xb7791f);
    FillRoundedRect(cr, 2.0, 2.0, 90.0, 88.0, 6.0, wood);
    cairo_new_path(cr);
    cairo_move_to(cr, 12.0, 82.0);
    cairo_line_to(cr, 82.0, 10.0);
    SetColour(cr, Shade(wood, -0.25));
    cairo_set_line_width(cr, 9.0);
    cairo_stroke(cr);
    cairo_new_path(cr);
    cairo_move_to(cr, 2.0, 31.0);
    cairo_line_to(cr, 92.0, 31.0);
    cairo_move_to(cr, 2.0, 61.0);
    cairo_line_to(cr, 92.0, 61.0);
    SetColour(cr, Shade(wood, -0.4));
    cairo_set_line_width(cr, 2.0);
    cairo_stroke(cr);
    StrokeRoundedRect(cr, 3.5, 3.5, 87.0, 85.0, 6.0, Shade(wood, -0.55), 4.0);
    if (cracked) {
        cairo_new_path(cr);
        cairo_move_to(cr, 22.0, 4.0);
        cairo_line_to(cr, 35.0, 28.0);
        cairo_line_to(cr, 27.0, 47.0);
        cairo_line_to(cr, 46.0, 63.0);
        cairo_line_to(cr, 39.0, 88.0);
        cairo_move_to(cr, 72.0, 5.0);
        cairo_line_to(cr, 62.0, 25.0);
        cairo_line_to(cr, 78.0, 40.0);
        SetColour(cr, Hex(0x2b1605));
        cairo_set_line_width(cr, 3.0);
        cairo_set_line_join(cr, CAIRO_LINE_JOIN_ROUND);
        cairo_stroke(cr);
    }
    CentredText(cr, cracked ? "CRACKED" : "CRATE", 47.0, 46.0, Caption(15.0, 80.0, Hex(0x422006)));
}

void AddCrates(std::vector<PictureJob>& jobs) {
    Add(jobs, "xiangzi1.png", 94, 92, [](cairo_t* cr, double, double) { DrawCrate(cr, false); });
    Add(jobs, "xiangzi2.png", 94, 92, [](cairo_t* cr, double, double) { DrawCrate(cr, true); });
}

// ---------------------------------------------------------------------------------------------
// Projectiles and props

// The bullet (its box is 60x26) points right; the game mirrors it for left-flying bullets.
// The tongue body is 87 wide because the game stretches it by length / 87; it is anchored at
// its left end, so it is a plain band that stretches cleanly. The tip sits on the body's end.
void AddProjectiles(std::vector<PictureJob>& jobs) {
    Add(jobs, "zidan.png", 60, 26, [](cairo_t* cr, double, double) {
        const Rgba shell = Hex(0xf97316);
        cairo_new_path(cr);
        cairo_move_to(cr, 12.0, 3.0);
        cairo_line_to(cr, 42.0, 3.0);
        cairo_line_to(cr, 58.0, 13.0);
        cairo_line_to(cr, 42.0, 23.0);
        cairo_line_to(cr, 12.0, 23.0);
        cairo_arc_negative(cr, 12.0, 13.0, 10.0, kPi / 2.0, -kPi / 2.0);
        cairo_close_path(cr);
        SetColour(cr, shell);
        cairo_fill_preserve(cr);
        SetColour(cr, Shade(shell, -0.5));
        cairo_set_line_width(cr, 2.0);
        cairo_stroke(cr);
        CentredText(cr, "SHOT", 28.0, 13.0, Caption(11.0, 34.0, Hex(0x7c2d12)));
    });
    Add(jobs, "she.png", 87, 24, [](cairo_t* cr, double w, double) {
        const Rgba tongue = Hex(0xf472b6);
        cairo_rectangle(cr, 0.0, 4.0, w, 16.0);
        SetColour(cr, Shade(tongue, -0.35));
        cairo_fill(cr);
        cairo_rectangle(cr, 0.0, 6.0, w, 12.0);
        SetColour(cr, tongue);
        cairo_fill(cr);
        cairo_rectangle(cr, 0.0, 8.0, w, 3.0);
        SetColour(cr, Hex(0xffffff, 0.35));
        cairo_fill(cr);
        TextStyle style = Caption(9.0, 60.0, Hex(0x831843));
        CentredText(cr, "tongue", w / 2.0, 12.0, style);
    });
    Add(jobs, "tou.png", 36, 32, [](cairo_t* cr, double, double) {
        const Rgba tip = Hex(0xe11d48);
        OutlinedEllipse(cr, 20.0, 16.0, 15.0, 14.0, tip, 2.0);
        FillEllipse(cr, 15.0, 10.0, 5.0, 3.5, Hex(0xffffff, 0.45));
        CentredText(cr, "TIP", 20.0, 18.0, Caption(9.0, 24.0, Hex(0x4c0519)));
    });
}

// Teleporter door, 124x170: an arch with a swirl inside that turns over the four frames.
void AddTeleporter(std::vector<PictureJob>& jobs) {
    for (int f = 0; f <= 3; ++f) {
        Add(jobs, Numbered("chuansong", f), 124, 170, [f](cairo_t* cr, double, double) {
            auto arch = [cr](double inset) {
                cairo_new_path(cr);
                cairo_move_to(cr, 8.0 + inset, 168.0 - inset * 0.3);
                cairo_line_to(cr, 8.0 + inset, 62.0);
                cairo_arc(cr, 62.0, 62.0, 54.0 - inset, kPi, 2.0 * kPi);
                cairo_line_to(cr, 116.0 - inset, 168.0 - inset * 0.3);
                cairo_close_path(cr);
            };
            arch(0.0);
            SetColour(cr, Hex(0x312e81));
            cairo_fill(cr);
            arch(10.0);
            cairo_pattern_t* glow =
                cairo_pattern_create_radial(62.0, 104.0, 4.0, 62.0, 104.0, 70.0);
            cairo_pattern_add_color_stop_rgb(glow, 0.0, 0.85, 1.0, 1.0);
            cairo_pattern_add_color_stop_rgb(glow, 1.0, 0.02, 0.55, 0.75);
            cairo_set_source(cr, glow);
            cairo_fill(cr);
            cairo_pattern_destroy(glow);
            // Three arms, so a turn of a third every four frames loops seamlessly.
            const double turn = f * (2.0 * kPi / 3.0) / 4.0;
            for (int arm = 0; arm < 3; ++arm) {
                const double a = turn + arm * 2.0 * kPi / 3.0;
                cairo_new_path(cr);
                cairo_arc(cr, 62.0, 104.0, 28.0, a, a + 1.4);
                SetColour(cr, Hex(0xffffff, 0.8));
                cairo_set_line_width(cr, 5.0);
                cairo_set_line_cap(cr, CAIRO_LINE_CAP_ROUND);
                cairo_stroke(cr);
            }
            CentredText(cr, "DOOR", 62.0, 50.0, Caption(17.0, 80.0, Hex(0x1e1b4b)));
            FrameBadge(cr, f, 110.0, 14.0);
        });
    }
}

// The tutorial hand, 152x109: a hand pointing down; the second frame presses down with a ripple.
void AddHand(std::vector<PictureJob>& jobs) {
    for (int n = 1; n <= 2; ++n) {
        Add(jobs, Numbered("hand", n), 152, 109, [n](cairo_t* cr, double, double) {
            const double press = (n == 2) ? 6.0 : 0.0;
            const Rgba skin = Hex(0xf5c48f);
            const Rgba line = Hex(0x7c4a1e);
            if (n == 2) {
                FillEllipse(cr, 52.0, 102.0, 26.0, 6.0, Hex(0xffffff, 0.6));
            }
            FillRoundedRect(cr, 42.0, 40.0 + press, 20.0, 60.0, 10.0, skin);
            StrokeRoundedRect(cr, 42.0, 40.0 + press, 20.0, 60.0, 10.0, line, 2.5);
            FillRoundedRect(cr, 48.0, 10.0 + press, 70.0, 56.0, 18.0, skin);
            StrokeRoundedRect(cr, 48.0, 10.0 + press, 70.0, 56.0, 18.0, line, 2.5);
            OutlinedEllipse(cr, 118.0, 44.0 + press, 14.0, 9.0, skin, 2.5);
            CentredText(cr, "TAP " + std::to_string(n), 88.0, 36.0 + press,
                        Caption(15.0, 60.0, line));
        });
    }
}

// Ground tiles. The obstacle box under a tile is 90 + 100 * type wide and 64 high, centred 20
// points below the tile's centre, so its top is 12 points above the centre. Each tile is as wide
// as its box and 104 high: the grass surface is row 40 (12 above the centre), the soil fills the
// 64 rows below it exactly over the box, and the 40 rows above hold only grass tufts.
constexpr int kTileHeight = 104;
constexpr double kTileSurface = 40.0;

void AddTiles(std::vector<PictureJob>& jobs) {
    for (int type = 0; type <= 5; ++type) {
        const int width = 90 + 100 * type;
        Add(jobs, Numbered("caoping", type), width, kTileHeight,
            [type](cairo_t* cr, double w, double h) {
                const Rgba soil = Hex(0x8d5a2b);
                const Rgba grass = Hex(0x4caf50);
                FillRoundedRect(cr, 0.0, kTileSurface, w, h - kTileSurface, 10.0, soil);
                cairo_rectangle(cr, 0.0, kTileSurface + 44.0, w, 14.0);
                SetColour(cr, Shade(soil, -0.2));
                cairo_fill(cr);
                for (int i = 0; i * 37 + 11 < static_cast<int>(w); ++i) {
                    FillEllipse(cr, i * 37 + 11 + (i * 13) % 9, kTileSurface + 30.0 + (i * 7) % 20,
                                4.0 + i % 3, 3.0, Shade(soil, 0.25));
                }
                // The grass band starts exactly on the surface row; tufts rise above it.
                cairo_new_path(cr);
                cairo_move_to(cr, 0.0, kTileSurface);
                cairo_line_to(cr, w, kTileSurface);
                for (double x = w; x >= 0.0; x -= 10.0) {
                    const double depth = 12.0 + 4.0 * std::sin(x * 0.35);
                    cairo_line_to(cr, x, kTileSurface + depth);
                }
                cairo_line_to(cr, 0.0, kTileSurface + 14.0);
                cairo_close_path(cr);
                SetColour(cr, grass);
                cairo_fill(cr);
                for (double x = 5.0; x < w - 3.0; x += 11.0) {
                    const double tall = 5.0 + std::fmod(x * 7.0, 6.0);
                    cairo_new_path(cr);
                    cairo_move_to(cr, x - 3.5, kTileSurface + 1.0);
                    cairo_line_to(cr, x + 1.0, kTileSurface - tall);
                    cairo_line_to(cr, x + 3.5, kTileSurface + 1.0);
                    cairo_close_path(cr);
                    SetColour(cr, Shade(grass, 0.15));
                    cairo_fill(cr);
                }
                CentredText(cr, "TILE " + std::to_string(type), w / 2.0, kTileSurface + 38.0,
                            Caption(16.0, w - 10.0, Hex(0x3b1f0b)));
            });
    }
}

// ---------------------------------------------------------------------------------------------
// Play-field HUD

// Both time-bar pictures are centred at x 601.6. The frame is 708 wide (247.6 to 955.6), which
// ends where the 60-wide clock at x 985.6 begins; the bar is 696x24 and fills the frame's groove.
void AddHud(std::vector<PictureJob>& jobs) {
    Add(jobs, "bg.png", 1280, 720, [](cairo_t* cr, double w, double h) {
        cairo_pattern_t* sky = cairo_pattern_create_linear(0.0, 0.0, 0.0, h);
        cairo_pattern_add_color_stop_rgb(sky, 0.0, 0.49, 0.78, 0.94);
        cairo_pattern_add_color_stop_rgb(sky, 1.0, 0.85, 0.95, 1.0);
        cairo_set_source(cr, sky);
        cairo_paint(cr);
        cairo_pattern_destroy(sky);
        FillCircle(cr, 1090.0, 120.0, 56.0, Hex(0xfde68a, 0.9));
        const double clouds[][3] = {{180, 110, 1.0}, {520, 170, 0.8}, {820, 90, 1.2}};
        for (const auto& c : clouds) {
            for (int i = 0; i < 4; ++i) {
                FillCircle(cr, c[0] + (i - 1.5) * 30.0 * c[2], c[1] - (i % 2) * 14.0 * c[2],
                           (26.0 + 6.0 * (i % 2)) * c[2], Hex(0xffffff, 0.85));
            }
        }
        auto hills = [&](double base, double a1, double p1, double a2, double p2, Rgba colour) {
            cairo_new_path(cr);
            cairo_move_to(cr, 0.0, h);
            for (double x = 0.0; x <= w; x += 8.0) {
                cairo_line_to(cr, x, base + a1 * std::sin(x / p1) + a2 * std::sin(x / p2 + 1.0));
            }
            cairo_line_to(cr, w, h);
            cairo_close_path(cr);
            SetColour(cr, colour);
            cairo_fill(cr);
        };
        hills(500.0, 40.0, 160.0, 18.0, 57.0, Hex(0x9bd39b));
        hills(600.0, 28.0, 210.0, 12.0, 83.0, Hex(0x72b872));
        TextStyle style = Caption(14.0, 0.0);
        style.fill = Hex(0xffffff, 0.6);
        style.outlineWidth = 0.0;
        CentredText(cr, "KIRNO background", 90.0, 706.0, style);
    });
    Add(jobs, "btnpause.png", 80, 80, [](cairo_t* cr, double, double) {
        ButtonFace(cr, 80.0, 80.0, Hex(0xf97316), false);
        FillRoundedRect(cr, 26.0, 16.0, 10.0, 30.0, 3.0, Hex(0xffffff));
        FillRoundedRect(cr, 44.0, 16.0, 10.0, 30.0, 3.0, Hex(0xffffff));
        CentredText(cr, "PAUSE", 40.0, 58.0, Caption(12.0, 62.0, Hex(0x7c2d12)));
    });
    Add(jobs, "btnpause1.png", 80, 80, [](cairo_t* cr, double, double) {
        ButtonFace(cr, 80.0, 80.0, Hex(0xf97316), true);
        FillRoundedRect(cr, 26.0, 22.0, 10.0, 30.0, 3.0, Hex(0xffffff, 0.85));
        FillRoundedRect(cr, 44.0, 22.0, 10.0, 30.0, 3.0, Hex(0xffffff, 0.85));
        CentredText(cr, "PAUSE", 40.0, 64.0, Caption(12.0, 62.0, Hex(0x7c2d12)));
    });
    Add(jobs, "jindudi.png", 708, 36, [](cairo_t* cr, double w, double h) {
        FillRoundedRect(cr, 0.0, 0.0, w, h, h / 2.0, Hex(0x1f2937, 0.9));
        StrokeRoundedRect(cr, 1.5, 1.5, w - 3.0, h - 3.0, h / 2.0, Hex(0xfde68a), 3.0);
        FillRoundedRect(cr, 6.0, 6.0, w - 12.0, h - 12.0, (h - 12.0) / 2.0, Hex(0x111827));
    });
    Add(jobs, "jindutiao.png", 696, 24, [](cairo_t* cr, double w, double h) {
        cairo_pattern_t* fill = cairo_pattern_create_linear(0.0, 0.0, 0.0, h);
        cairo_pattern_add_color_stop_rgb(fill, 0.0, 0.64, 0.9, 0.21);
        cairo_pattern_add_color_stop_rgb(fill, 1.0, 0.25, 0.5, 0.05);
        RoundedRectPath(cr, 0.0, 0.0, w, h, 6.0);
        cairo_set_source(cr, fill);
        cairo_fill(cr);
        cairo_pattern_destroy(fill);
        FillRoundedRect(cr, 4.0, 3.0, w - 8.0, 6.0, 3.0, Hex(0xffffff, 0.35));
    });
    Add(jobs, "biao.png", 60, 60, [](cairo_t* cr, double, double) {
        FillCircle(cr, 30.0, 31.0, 27.0, Hex(0xffffff));
        StrokeCircle(cr, 30.0, 31.0, 26.0, Hex(0x1f2937), 4.0);
        for (int i = 0; i < 12; ++i) {
            const double a = i * kPi / 6.0;
            const double inner = (i % 3 == 0) ? 16.0 : 19.0;
            cairo_new_path(cr);
            cairo_move_to(cr, 30.0 + inner * std::cos(a), 31.0 + inner * std::sin(a));
            cairo_line_to(cr, 30.0 + 22.0 * std::cos(a), 31.0 + 22.0 * std::sin(a));
            SetColour(cr, Hex(0x374151));
            cairo_set_line_width(cr, 2.0);
            cairo_stroke(cr);
        }
        cairo_new_path(cr);
        cairo_move_to(cr, 30.0, 31.0);
        cairo_line_to(cr, 30.0, 13.0);
        cairo_move_to(cr, 30.0, 31.0);
        cairo_line_to(cr, 41.0, 25.0);
        SetColour(cr, Hex(0xdc2626));
        cairo_set_line_width(cr, 3.0);
        cairo_set_line_cap(cr, CAIRO_LINE_CAP_ROUND);
        cairo_stroke(cr);
        FillCircle(cr, 30.0, 31.0, 3.0, Hex(0x111827));
    });
    // HUD stars, 48x48, on the bar at the points where each star is lost.
    auto star = [](cairo_t* cr, double w, double h, Rgba fill) {
        StarPath(cr, w / 2.0, h / 2.0 + 2.0, w / 2.0 - 2.0, w / 4.6);
        SetColour(cr, fill);
        cairo_fill_preserve(cr);
        SetColour(cr, Shade(fill, -0.55));
        cairo_set_line_width(cr, 2.5);
        cairo_set_line_join(cr, CAIRO_LINE_JOIN_ROUND);
        cairo_stroke(cr);
    };
    Add(jobs, "heixing.png", 48, 48,
        [star](cairo_t* cr, double w, double h) { star(cr, w, h, Hex(0x4b5563)); });
    Add(jobs, "liangxing.png", 48, 48, [star](cairo_t* cr, double w, double h) {
        star(cr, w, h, Hex(0xfacc15));
        FillEllipse(cr, w * 0.42, h * 0.4, 4.0, 3.0, Hex(0xffffff, 0.6));
    });
}

// The digit strip for number labels: ten 20x30 glyphs '0' to '9', left to right.
void AddDigits(std::vector<PictureJob>& jobs) {
    Add(jobs, "shuzi.png", 200, 30, [](cairo_t* cr, double, double h) {
        for (int d = 0; d <= 9; ++d) {
            TextStyle style = Caption(23.0, 15.0);
            style.outlineWidth = 3.0;
            CentredText(cr, std::to_string(d), 10.0 + 20.0 * d, h / 2.0, style);
        }
    });
}

// ---------------------------------------------------------------------------------------------
// Title screen and level select

// The wide button is 280x96: the title row has buttons 320 apart, the pause dialog stacks them
// 108 apart. Its labels are 240x60.
void AddTitleScreen(std::vector<PictureJob>& jobs) {
    Add(jobs, "gamename.png", 720, 200, [](cairo_t* cr, double w, double h) {
        TextStyle shadow = Caption(140.0, w - 40.0);
        shadow.fill = Hex(0x000000, 0.25);
        shadow.outlineWidth = 0.0;
        CentredText(cr, "KIRNO", w / 2.0 + 6.0, h / 2.0 + 8.0, shadow);
        TextStyle title = Caption(140.0, w - 40.0, Hex(0x7c2d12));
        title.fill = Hex(0xfbbf24);
        title.outlineWidth = 12.0;
        CentredText(cr, "KIRNO", w / 2.0, h / 2.0, title);
    });
    Add(jobs, "btnkuandi.png", 280, 96,
        [](cairo_t* cr, double w, double h) { ButtonFace(cr, w, h, Hex(0x2563eb), false); });
    Add(jobs, "btnkuandi1.png", 280, 96,
        [](cairo_t* cr, double w, double h) { ButtonFace(cr, w, h, Hex(0x2563eb), true); });
    const Rgba navy = Hex(0x1e3a8a);
    AddLabel(jobs, "tuichuyouxi.png", 240, 60, "EXIT", navy);
    AddLabel(jobs, "kaishiyouxi.png", 240, 60, "START", navy);
    AddLabel(jobs, "paihangbang.png", 240, 60, "SOUND ON", navy);
    AddLabel(jobs, "paihangbang1.png", 240, 60, "SOUND OFF", navy);
}

// Level buttons sit 160 apart across and 125 down; the 110x110 transparent picture is their
// touch area, so the rings are 110x110 too. The level number is drawn 5 above the centre, the
// 120x34 ribbon 44 below it, and the small stars or the lock 35 below it, over the ribbon.
void DrawRing(cairo_t* cr, Rgba colour, const char* caption) {
    FillCircle(cr, 55.0, 55.0, 51.0, Shade(colour, 0.6));
    StrokeCircle(cr, 55.0, 55.0, 47.0, colour, 8.0);
    StrokeCircle(cr, 55.0, 55.0, 41.0, Hex(0xffffff, 0.7), 2.0);
    CentredText(cr, caption, 55.0, 21.0, Caption(11.0, 56.0, Shade(colour, -0.5)));
}

void AddLevelSelect(std::vector<PictureJob>& jobs) {
    Add(jobs, "110touming.png", 110, 110, [](cairo_t*, double, double) {});
    Add(jobs, "gkquan.png", 110, 110,
        [](cairo_t* cr, double, double) { DrawRing(cr, Hex(0xf59e0b), "DONE"); });
    Add(jobs, "gkquan1.png", 110, 110,
        [](cairo_t* cr, double, double) { DrawRing(cr, Hex(0x16a34a), "OPEN"); });
    Add(jobs, "gkquan2.png", 110, 110,
        [](cairo_t* cr, double, double) { DrawRing(cr, Hex(0x6b7280), "LOCKED"); });
    Add(jobs, "gktiaofu.png", 120, 34, [](cairo_t* cr, double w, double h) {
        const Rgba red = Hex(0xdc2626);
        cairo_new_path(cr);
        cairo_move_to(cr, 0.0, 3.0);
        cairo_line_to(cr, w, 3.0);
        cairo_line_to(cr, w - 11.0, h / 2.0);
        cairo_line_to(cr, w, h - 3.0);
        cairo_line_to(cr, 0.0, h - 3.0);
        cairo_line_to(cr, 11.0, h / 2.0);
        cairo_close_path(cr);
        SetColour(cr, red);
        cairo_fill_preserve(cr);
        SetColour(cr, Shade(red, -0.45));
        cairo_set_line_width(cr, 2.0);
        cairo_stroke(cr);
    });
    Add(jobs, "xiaoxing.png", 30, 30, [](cairo_t* cr, double w, double h) {
        StarPath(cr, w / 2.0, h / 2.0 + 1.0, 14.0, 6.0);
        SetColour(cr, Hex(0xfde047));
        cairo_fill_preserve(cr);
        SetColour(cr, Hex(0x92400e));
        cairo_set_line_width(cr, 1.5);
        cairo_stroke(cr);
    });
    Add(jobs, "suo.png", 34, 40, [](cairo_t* cr, double, double) {
        cairo_new_path(cr);
        cairo_arc(cr, 17.0, 17.0, 10.0, kPi, 2.0 * kPi);
        SetColour(cr, Hex(0x6b7280));
        cairo_set_line_width(cr, 5.0);
        cairo_stroke(cr);
        cairo_new_path(cr);
        cairo_move_to(cr, 7.0, 17.0);
        cairo_line_to(cr, 7.0, 20.0);
        cairo_move_to(cr, 27.0, 17.0);
        cairo_line_to(cr, 27.0, 20.0);
        cairo_stroke(cr);
        FillRoundedRect(cr, 3.0, 18.0, 28.0, 20.0, 4.0, Hex(0xeab308));
        StrokeRoundedRect(cr, 3.0, 18.0, 28.0, 20.0, 4.0, Hex(0x713f12), 2.0);
        FillCircle(cr, 17.0, 26.0, 3.0, Hex(0x422006));
        FillRoundedRect(cr, 15.8, 26.0, 2.4, 7.0, 1.0, Hex(0x422006));
    });
    // The back button of the level select; the win and lose dialogs use the same picture as
    // the replay label, so it is a curved arrow with the word under it.
    for (bool pressed : {false, true}) {
        Add(jobs, pressed ? "btnchongwan1.png" : "btnchongwan.png", 120, 60,
            [pressed](cairo_t* cr, double w, double h) {
                ButtonFace(cr, w, h, Hex(0x0d9488), pressed);
                const double dy = pressed ? 4.0 : 0.0;
                cairo_new_path(cr);
                cairo_arc(cr, 27.0, 27.0 + dy, 12.0, -0.35 * kPi, 1.25 * kPi);
                SetColour(cr, Hex(0xffffff));
                cairo_set_line_width(cr, 4.0);
                cairo_stroke(cr);
                cairo_new_path(cr);
                cairo_move_to(cr, 27.0 + 12.0 * std::cos(-0.35 * kPi) + 6.0,
                              27.0 + dy + 12.0 * std::sin(-0.35 * kPi) - 2.0);
                cairo_line_to(cr, 27.0 + 12.0 * std::cos(-0.35 * kPi) - 6.0,
                              27.0 + dy + 12.0 * std::sin(-0.35 * kPi) - 6.0);
                cairo_line_to(cr, 27.0 + 12.0 * std::cos(-0.35 * kPi) - 1.0,
                              27.0 + dy + 12.0 * std::sin(-0.35 * kPi) + 7.0);
                cairo_close_path(cr);
                cairo_fill(cr);
                CentredText(cr, "REPLAY", 78.0, 27.0 + dy, Caption(15.0, 70.0, Hex(0x134e4a)));
            });
    }
}

// ---------------------------------------------------------------------------------------------
// Dialogs

// The win, lose and pause panel is 600x560 around (640, 324), reaching from the buttons at
// y 100.8 up to the title banner at y 576. The quit panel is 520x300 around (640, 360): a
// heading at its top, the question (drawn at half scale) in the middle, its buttons at y 273.6.
void Panel(cairo_t* cr, double w, double h, Rgba fill, Rgba border) {
    FillRoundedRect(cr, 0.0, 0.0, w, h, 36.0, fill);
    StrokeRoundedRect(cr, 3.0, 3.0, w - 6.0, h - 6.0, 34.0, border, 6.0);
    StrokeRoundedRect(cr, 18.0, 18.0, w - 36.0, h - 36.0, 24.0, Shade(border, 0.5), 2.0);
}

// A 400x100 title banner whose two tails, notched at their outer ends, fold behind it.
void Banner(cairo_t* cr, double w, double h, Rgba colour, const char* text) {
    const double top = 30.0;
    const double bottom = h - 4.0;
    const double mid = (top + bottom) / 2.0;
    cairo_new_path(cr);
    cairo_move_to(cr, 0.0, top);
    cairo_line_to(cr, 60.0, top);
    cairo_line_to(cr, 60.0, bottom);
    cairo_line_to(cr, 0.0, bottom);
    cairo_line_to(cr, 16.0, mid);
    cairo_close_path(cr);
    cairo_move_to(cr, w, top);
    cairo_line_to(cr, w - 60.0, top);
    cairo_line_to(cr, w - 60.0, bottom);
    cairo_line_to(cr, w, bottom);
    cairo_line_to(cr, w - 16.0, mid);
    cairo_close_path(cr);
    SetColour(cr, Shade(colour, -0.35));
    cairo_fill(cr);
    FillRoundedRect(cr, 30.0, 6.0, w - 60.0, h - 24.0, 12.0, colour);
    StrokeRoundedRect(cr, 30.0, 6.0, w - 60.0, h - 24.0, 12.0, Shade(colour, -0.5), 3.0);
    CentredText(cr, text, w / 2.0, 6.0 + (h - 24.0) / 2.0,
                Caption(44.0, w - 90.0, Shade(colour, -0.6)));
}

void AddDialogs(std::vector<PictureJob>& jobs) {
    Add(jobs, "pausebg.png", 600, 560,
        [](cairo_t* cr, double w, double h) { Panel(cr, w, h, Hex(0xfff7e6), Hex(0xb45309)); });
    Add(jobs, "outbg.png", 520, 300, [](cairo_t* cr, double w, double h) {
        const Rgba border = Hex(0x0369a1);
        Panel(cr, w, h, Hex(0xe0f2fe), border);
        FillRoundedRect(cr, 40.0, 24.0, w - 80.0, 44.0, 14.0, Shade(border, 0.15));
        CentredText(cr, "EXIT", w / 2.0, 46.0, Caption(26.0, w - 100.0, Shade(border, -0.5)));
    });
    Add(jobs, "SLWZ.png", 400, 100,
        [](cairo_t* cr, double w, double h) { Banner(cr, w, h, Hex(0x16a34a), "YOU WIN!"); });
    Add(jobs, "SBWZ.png", 400, 100,
        [](cairo_t* cr, double w, double h) { Banner(cr, w, h, Hex(0xdc2626), "YOU LOSE"); });
    Add(jobs, "ztwz.png", 400, 100,
        [](cairo_t* cr, double w, double h) { Banner(cr, w, h, Hex(0x2563eb), "PAUSED"); });
    // Shown at scale 0.5, so it appears 320x80 between the panel's top and the buttons.
    Add(jobs, "tuichuwz.png", 640, 160, [](cairo_t* cr, double w, double h) {
        TextStyle style = Caption(76.0, w - 20.0, Hex(0xffffff));
        style.fill = Hex(0x0c4a6e);
        style.outlineWidth = 10.0;
        CentredText(cr, "QUIT THE GAME?", w / 2.0, h / 2.0, style);
    });
    // Result stars at x 512, 640, 768: 110 wide leaves a gap between neighbours.
    Add(jobs, "jiesuanxing.png", 110, 105, [](cairo_t* cr, double w, double) {
        StarPath(cr, w / 2.0, 56.0, 51.0, 21.0);
        cairo_pattern_t* gold = cairo_pattern_create_linear(0.0, 5.0, 0.0, 100.0);
        cairo_pattern_add_color_stop_rgb(gold, 0.0, 1.0, 0.93, 0.45);
        cairo_pattern_add_color_stop_rgb(gold, 1.0, 0.92, 0.62, 0.05);
        cairo_set_source(cr, gold);
        cairo_fill_preserve(cr);
        cairo_pattern_destroy(gold);
        SetColour(cr, Hex(0x92400e));
        cairo_set_line_width(cr, 4.0);
        cairo_set_line_join(cr, CAIRO_LINE_JOIN_ROUND);
        cairo_stroke(cr);
        FillEllipse(cr, 46.0, 44.0, 9.0, 6.0, Hex(0xffffff, 0.55));
    });
    Add(jobs, "shibaile.png", 420, 160, [](cairo_t* cr, double w, double h) {
        TextStyle style = Caption(96.0, w - 30.0, Hex(0xffffff));
        style.fill = Hex(0xdc2626);
        style.outlineWidth = 10.0;
        CentredText(cr, "FAILED", w / 2.0, h / 2.0, style);
        cairo_new_path(cr);
        cairo_move_to(cr, 30.0, h - 22.0);
        cairo_line_to(cr, w * 0.45, h - 16.0);
        cairo_line_to(cr, w * 0.55, h - 28.0);
        cairo_line_to(cr, w - 30.0, h - 20.0);
        SetColour(cr, Hex(0x7f1d1d));
        cairo_set_line_width(cr, 5.0);
        cairo_stroke(cr);
    });
    // Dialog buttons are 150x70: the win dialog's row is 166.4 apart. "btnfou" (orange) serves
    // every dialog button but the quit dialog's yes, which is "btnshi" (green).
    for (bool pressed : {false, true}) {
        Add(jobs, pressed ? "btnfou1.png" : "btnfou.png", 150, 70,
            [pressed](cairo_t* cr, double w, double h) {
                ButtonFace(cr, w, h, Hex(0xea580c), pressed);
            });
        Add(jobs, pressed ? "btnshi1.png" : "btnshi.png", 150, 70,
            [pressed](cairo_t* cr, double w, double h) {
                ButtonFace(cr, w, h, Hex(0x16a34a), pressed);
            });
    }
    const Rgba brown = Hex(0x7c2d12);
    AddLabel(jobs, "btnzhucaidan.png", 130, 50, "LEVELS", brown);
    AddLabel(jobs, "btnxiayiguan.png", 130, 50, "NEXT", brown);
    AddLabel(jobs, "fou.png", 120, 50, "NO", brown);
    AddLabel(jobs, "shi.png", 120, 50, "YES", Hex(0x14532d));
    const Rgba navy = Hex(0x1e3a8a);
    AddLabel(jobs, "zhucaidan.png", 240, 60, "MAIN MENU", navy);
    AddLabel(jobs, "jixuyouxi.png", 240, 60, "CONTINUE", navy);
    AddLabel(jobs, "chongxinkaishi.png", 240, 60, "RESTART", navy);
}

}  // namespace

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
    return jobs;
}

}  // namespace kirno::assetgen
