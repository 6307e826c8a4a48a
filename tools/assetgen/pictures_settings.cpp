// The settings dialog: its heading, row labels, volume steps and small buttons, and the round
// buttons that open it (title screen, pause dialog) and switch the sound in the pause dialog.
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

const Rgba kOrangeEdge = Shade(pal::kOrange, -0.62);

// A cog: `teeth` teeth round a ring, white with an ink edge.
void Cog(cairo_t* cr, double cx, double cy, double size, Rgba ink) {
    const int teeth = 8;
    const double outer = size * 0.48, inner = size * 0.36, hole = size * 0.15;
    cairo_new_path(cr);
    for (int i = 0; i < teeth * 4; ++i) {
        const double a = 2.0 * kPi * i / (teeth * 4);
        const double r = (i % 4 == 1 || i % 4 == 2) ? outer : inner;
        cairo_line_to(cr, cx + r * std::cos(a), cy + r * std::sin(a));
    }
    cairo_close_path(cr);
    CirclePath(cr, cx, cy, hole);
    cairo_set_fill_rule(cr, CAIRO_FILL_RULE_EVEN_ODD);
    FillAndOutline(cr, pal::kWhite, ink, std::max(2.0, size * 0.06));
    cairo_set_fill_rule(cr, CAIRO_FILL_RULE_WINDING);
}

// A plus or a minus sign.
void Sign(cairo_t* cr, double cx, double cy, double size, bool plus, Rgba ink) {
    const double arm = size * 0.36, half = size * 0.1;
    cairo_new_path(cr);
    RoundedRectPath(cr, cx - arm, cy - half, 2 * arm, 2 * half, half * 0.6);
    if (plus)
        RoundedRectPath(cr, cx - half, cy - arm, 2 * half, 2 * arm, half * 0.6);
    cairo_set_fill_rule(cr, CAIRO_FILL_RULE_WINDING);
    FillAndOutline(cr, pal::kWhite, ink, std::max(2.0, size * 0.05));
}

// A small square button face with something drawn on it, raised or pressed.
void AddSquareButton(std::vector<Drawing>& drawings, const std::string& name, Rgba base,
                     std::function<void(cairo_t*, double cx, double cy, double size)> mark) {
    for (bool pressed : {false, true}) {
        Add(drawings, name + (pressed ? "1.png" : ".png"),
            [base, pressed, mark](cairo_t* cr, double w, double h) {
                ButtonFace(cr, w, h, base, pressed);
                const double lip = std::round(h * 0.1);
                mark(cr, w / 2.0, h / 2.0 - lip / 2.0 + (pressed ? lip / 2.0 : -lip / 4.0),
                     std::min(w, h) * 0.62);
            });
    }
}

// Dark words on the dialog's paper, centred.
void AddRowLabel(std::vector<Drawing>& drawings, std::string name, std::string text) {
    Add(drawings, std::move(name), [text = std::move(text)](cairo_t* cr, double w, double h) {
        TextStyle style;
        style.size = h * 0.62;
        style.maxWidth = w - 8.0;
        style.fill = pal::kInk;
        style.outline = pal::kWhite;
        style.outlineWidth = 5.0;
        CentredText(cr, text, w / 2.0, h / 2.0, style);
    });
}

// A label picture for the wide button: words alone, fitted to the picture.
void AddWideLabel(std::vector<Drawing>& drawings, std::string name, std::string text) {
    Add(drawings, std::move(name), [text = std::move(text)](cairo_t* cr, double w, double h) {
        CentredText(cr, text, w / 2.0, h / 2.0 - 1.0, LabelText(h * 0.5, w - 12.0, kOrangeEdge));
    });
}

// One step of a volume bar, unlit or lit.
void Step(cairo_t* cr, double w, double h, bool lit) {
    cairo_new_path(cr);
    RoundedRectPath(cr, 2.0, 2.0, w - 4.0, h - 4.0, 4.0);
    if (lit) {
        FillVerticalPreserve(cr, 2.0, h - 2.0, Shade(pal::kGreen, 0.35), Shade(pal::kGreen, -0.2));
    } else {
        FillVerticalPreserve(cr, 2.0, h - 2.0, Shade(pal::kCream, -0.12), Shade(pal::kCream, -0.2));
    }
    StrokeRound(cr, pal::kInk, 2.5);
}

}  // namespace

// The round buttons are 96x96, the small ones 64x64; a volume step is 16x36, drawn 20 apart.
void AddSettings(std::vector<Drawing>& drawings) {
    const Rgba ink = Shade(pal::kOrange, -0.6);
    AddSquareButton(
        drawings, "btnshezhi", pal::kOrange,
        [ink](cairo_t* cr, double cx, double cy, double s) { Cog(cr, cx, cy, s, ink); });
    AddSquareButton(drawings, "btnshengyin", pal::kOrange,
                    [ink](cairo_t* cr, double cx, double cy, double s) {
                        DrawIcon(cr, Icon::kSoundOn, cx, cy, s, ink);
                    });
    AddSquareButton(drawings, "btnjingyin", pal::kOrange,
                    [ink](cairo_t* cr, double cx, double cy, double s) {
                        DrawIcon(cr, Icon::kSoundOff, cx, cy, s, ink);
                    });
    AddSquareButton(
        drawings, "btnjian", pal::kOrange,
        [ink](cairo_t* cr, double cx, double cy, double s) { Sign(cr, cx, cy, s, false, ink); });
    AddSquareButton(
        drawings, "btnjia", pal::kOrange,
        [ink](cairo_t* cr, double cx, double cy, double s) { Sign(cr, cx, cy, s, true, ink); });
    Add(drawings, "yinliangge.png", [](cairo_t* cr, double w, double h) { Step(cr, w, h, false); });
    Add(drawings, "yinliangge1.png", [](cairo_t* cr, double w, double h) { Step(cr, w, h, true); });
    Add(drawings, "shezhiwz.png",
        [](cairo_t* cr, double w, double h) { Banner(cr, w, h, pal::kBlue, "SETTINGS"); });
    AddRowLabel(drawings, "yinyuewz.png", "MUSIC");
    AddRowLabel(drawings, "yinxiaowz.png", "EFFECTS");
    AddWideLabel(drawings, "quanpingkai.png", "FULLSCREEN: ON");
    AddWideLabel(drawings, "quanpingguan.png", "FULLSCREEN: OFF");
    AddWideLabel(drawings, "yuyan.png", "LANGUAGE: ENGLISH");
    AddWideLabel(drawings, "chongzhi.png", "RESET");
    AddWideLabel(drawings, "fanhui.png", "BACK");
}

}  // namespace kirno::assetgen
