/*
 * Draws reusable cartoon pieces onto a Cairo context, back to front, and fills in the text style
 * for labels. A piece lays a path and hands it to canvas helpers that paint it and finally drop
 * it. Cairo's save and restore cover colour, clip and line settings but not the path, which is why
 * cairo_new_path is called so often here. Measures are mostly fractions of the size passed in,
 * with lower limits that keep lines visible in small pictures. Icons get their ink edge from one
 * of two finishes: WhiteShape for closed shapes and EdgedStroke for open lines.
 */
#include "assetgen/art.h"

#include <algorithm>
#include <cmath>
#include <numbers>
#include <utility>

namespace kirno::assetgen {

namespace {

constexpr double kPi = std::numbers::pi;

// A stroke drawn twice, ink underneath and white on top, so a line icon has an edge too.
void EdgedStroke(cairo_t* cr, double width, double edge, Rgba ink) {
    cairo_set_line_join(cr, CAIRO_LINE_JOIN_ROUND);
    cairo_set_line_cap(cr, CAIRO_LINE_CAP_ROUND);
    SetColour(cr, ink);
    // The line grows by edge on both sides, so that much ink stays visible beside the white: width
    // 10 and edge 3 stroke at 16, then at 10. The path is preserved because the white pass strokes
    // it again.
    cairo_set_line_width(cr, width + 2.0 * edge);
    cairo_stroke_preserve(cr);
    SetColour(cr, palette::kWhite);
    cairo_set_line_width(cr, width);
    cairo_stroke(cr);
}

void WhiteShape(cairo_t* cr, double edge, Rgba ink) {
    FillAndOutline(cr, palette::kWhite, ink, edge);
}

void Speaker(cairo_t* cr, double cx, double cy, double s, double edge, Rgba ink) {
    cairo_new_path(cr);
    PolygonPath(cr, {{cx - 0.42 * s, cy - 0.14 * s},
                     {cx - 0.24 * s, cy - 0.14 * s},
                     {cx - 0.02 * s, cy - 0.34 * s},
                     {cx - 0.02 * s, cy + 0.34 * s},
                     {cx - 0.24 * s, cy + 0.14 * s},
                     {cx - 0.42 * s, cy + 0.14 * s}});
    WhiteShape(cr, edge, ink);
}

}  // namespace

// The name has to equal the picture's file entry exactly, because assetgen.cpp pairs drawings with
// pictures by that string and refuses to run on a mismatch.
void Add(std::vector<Drawing>& drawings, std::string name, DrawFn draw) {
    drawings.push_back(Drawing{std::move(name), std::move(draw)});
}

std::string Numbered(const std::string& prefix, int n, const std::string& suffix) {
    return prefix + std::to_string(n) + suffix;
}

void Eye(cairo_t* cr, double cx, double cy, double rx, double ry, double lookX, double lookY,
         double open) {
    const double line = std::max(1.5, rx * 0.22);
    if (open <= 0.15) {
        // Closed: a lid line curving down, like a contented blink.
        cairo_new_path(cr);
        cairo_move_to(cr, cx - rx, cy);
        cairo_curve_to(cr, cx - rx * 0.5, cy + ry * 0.45, cx + rx * 0.5, cy + ry * 0.45, cx + rx,
                       cy);
        StrokeRound(cr, palette::kInk, line);
        return;
    }
    cairo_save(cr);
    // The lid hides the top of the eye: clip to the open part.
    const double top = cy + ry - 2.0 * ry * open;
    cairo_new_path(cr);
    // top is cy - ry at open 1 and cy at open 0.5. The rectangle is wider than the rim at the
    // sides and runs past the bottom, so only its top edge, the lid, cuts into the eye.
    cairo_rectangle(cr, cx - rx - line, top, 2.0 * (rx + line), 2.0 * ry + line * 2.0);
    cairo_clip(cr);
    cairo_new_path(cr);
    EllipsePath(cr, cx, cy, rx, ry);
    SetColour(cr, palette::kWhite);
    cairo_fill(cr);
    const double px = cx + lookX * rx * 0.38;
    const double py = cy + lookY * ry * 0.38;
    FillEllipse(cr, px, py, rx * 0.56, ry * 0.6, palette::kInk);
    FillCircle(cr, px - rx * 0.2, py - ry * 0.24, rx * 0.2, palette::kWhite);
    cairo_new_path(cr);
    EllipsePath(cr, cx, cy, rx, ry);
    StrokeRound(cr, palette::kInk, line);
    // The clip has to go before the lid is drawn, or the upper half of its line would be cut off.
    cairo_restore(cr);
    if (open < 1.0) {
        cairo_new_path(cr);
        // Half the ellipse's width at the height of the lid: at open 0.75 the lid sits 0.5 ry
        // above the centre, which gives rx * sqrt(0.75), about 0.87 rx. The max keeps a negative
        // number from getting under the root.
        const double half = rx * std::sqrt(std::max(0.0, 1.0 - std::pow((top - cy) / ry, 2.0)));
        cairo_move_to(cr, cx - half - line * 0.3, top);
        cairo_line_to(cr, cx + half + line * 0.3, top);
        StrokeRound(cr, palette::kInk, line);
    }
}

void GroundShadow(cairo_t* cr, double cx, double cy, double rx, double ry) {
    cairo_new_path(cr);
    EllipsePath(cr, cx, cy, rx, ry);
    FillRadialPreserve(cr, cx, cy, rx, WithAlpha(palette::kInk, 0.28),
                       WithAlpha(palette::kInk, 0.0));
    cairo_new_path(cr);
}

void Gloss(cairo_t* cr, double cx, double cy, double rx, double ry, double alpha) {
    FillEllipse(cr, cx, cy, rx, ry, WithAlpha(palette::kWhite, alpha));
}

void ButtonFace(cairo_t* cr, double w, double h, Rgba base, bool pressed) {
    // Half the rim lies outside its path, so this margin of 2.5 keeps the whole rim, and half a
    // pixel more, inside the picture.
    const double m = kUiLine / 2.0 + 0.5;
    const double lip = std::round(h * 0.1);
    // For h 100 the lip is 10 and the face 85 high. Raised, the face runs from 2.5 to 87.5 and the
    // darker body behind it from 12.5 to 97.5; pressed, the face takes the body's place, so both
    // states share the same bottom edge.
    const double faceH = h - 2.0 * m - lip;
    const double radius = std::min(faceH * 0.34, 26.0);
    const double top = pressed ? m + lip : m;
    if (!pressed) {
        cairo_new_path(cr);
        RoundedRectPath(cr, m, m + lip, w - 2.0 * m, faceH, radius);
        FillAndOutline(cr, Shade(base, -0.38), palette::kInk, kUiLine);
    }
    const Rgba face = pressed ? Shade(base, -0.12) : base;
    cairo_new_path(cr);
    RoundedRectPath(cr, m, top, w - 2.0 * m, faceH, radius);
    FillVerticalPreserve(cr, top, top + faceH, Shade(face, 0.28), face);
    StrokeRound(cr, palette::kInk, kUiLine);
    // The top half catches the light; pressed, the top edge sits in a little shade instead.
    if (pressed) {
        cairo_save(cr);
        // The stroke above has emptied the path, so the clip is just the face. The band starts 6
        // above the face's top, and the clip leaves only its lower 6 as the shade.
        RoundedRectPath(cr, m, top, w - 2.0 * m, faceH, radius);
        cairo_clip(cr);
        cairo_new_path(cr);
        RoundedRectPath(cr, m, top - 6.0, w - 2.0 * m, 12.0, 6.0);
        SetColour(cr, WithAlpha(palette::kInk, 0.18));
        cairo_fill(cr);
        cairo_restore(cr);
    } else {
        const double inset = std::max(8.0, radius * 0.5);
        cairo_new_path(cr);
        RoundedRectPath(cr, inset, top + 4.0, w - 2.0 * inset, faceH * 0.36, faceH * 0.18);
        SetColour(cr, WithAlpha(palette::kWhite, 0.3));
        cairo_fill(cr);
        FillCircle(cr, inset + 2.0, top + 4.0 + faceH * 0.18, faceH * 0.07,
                   WithAlpha(palette::kWhite, 0.7));
    }
}

void DrawIcon(cairo_t* cr, Icon icon, double cx, double cy, double s, Rgba ink) {
    const double edge = std::max(2.0, s * 0.09);
    cairo_save(cr);
    // The check and the cross lay their lines without clearing the path first and rely on this
    // call.
    cairo_new_path(cr);
    switch (icon) {
        case Icon::kPlay:
            PolygonPath(
                cr,
                {{cx - 0.3 * s, cy - 0.38 * s}, {cx + 0.4 * s, cy}, {cx - 0.3 * s, cy + 0.38 * s}});
            WhiteShape(cr, edge, ink);
            break;
        case Icon::kExit:
            RoundedRectPath(cr, cx - 0.42 * s, cy - 0.42 * s, 0.5 * s, 0.84 * s, 0.08 * s);
            WhiteShape(cr, edge, ink);
            FillCircle(cr, cx - 0.02 * s, cy + 0.04 * s, 0.05 * s, ink);
            cairo_new_path(cr);
            // Shaft and head go into one path, so all the ink is down before any white. Stroked
            // one after the other, the head's ink would cut across the white shaft.
            cairo_move_to(cr, cx - 0.1 * s, cy);
            cairo_line_to(cr, cx + 0.42 * s, cy);
            cairo_move_to(cr, cx + 0.24 * s, cy - 0.18 * s);
            cairo_line_to(cr, cx + 0.42 * s, cy);
            cairo_line_to(cr, cx + 0.24 * s, cy + 0.18 * s);
            EdgedStroke(cr, 0.13 * s, edge * 0.8, ink);
            break;
        case Icon::kSoundOn:
            Speaker(cr, cx, cy, s, edge, ink);
            cairo_new_path(cr);
            cairo_arc(cr, cx + 0.02 * s, cy, 0.2 * s, -0.3 * kPi, 0.3 * kPi);
            // Without a new sub-path, cairo_arc would join the end of the first wave to the start
            // of the second with a straight line.
            cairo_new_sub_path(cr);
            cairo_arc(cr, cx + 0.02 * s, cy, 0.38 * s, -0.3 * kPi, 0.3 * kPi);
            EdgedStroke(cr, 0.09 * s, edge * 0.7, ink);
            break;
        case Icon::kSoundOff:
            Speaker(cr, cx, cy, s, edge, ink);
            cairo_new_path(cr);
            cairo_move_to(cr, cx + 0.14 * s, cy - 0.16 * s);
            cairo_line_to(cr, cx + 0.44 * s, cy + 0.16 * s);
            cairo_move_to(cr, cx + 0.44 * s, cy - 0.16 * s);
            cairo_line_to(cr, cx + 0.14 * s, cy + 0.16 * s);
            EdgedStroke(cr, 0.1 * s, edge * 0.7, ink);
            break;
        case Icon::kGrid:
            for (int row = 0; row < 2; ++row) {
                for (int col = 0; col < 2; ++col) {
                    // Squares start 0.44 s apart and are 0.36 s wide, leaving gaps of 0.08 s. The
                    // outline is at least 0.09 s wide and half of it enters the gap from each
                    // side, so the ink closes the gaps.
                    RoundedRectPath(cr, cx - 0.4 * s + col * 0.44 * s,
                                    cy - 0.4 * s + row * 0.44 * s, 0.36 * s, 0.36 * s, 0.08 * s);
                }
            }
            WhiteShape(cr, edge, ink);
            break;
        case Icon::kNext:
            PolygonPath(cr, {{cx - 0.4 * s, cy - 0.14 * s},
                             {cx + 0.02 * s, cy - 0.14 * s},
                             {cx + 0.02 * s, cy - 0.36 * s},
                             {cx + 0.42 * s, cy},
                             {cx + 0.02 * s, cy + 0.36 * s},
                             {cx + 0.02 * s, cy + 0.14 * s},
                             {cx - 0.4 * s, cy + 0.14 * s}});
            WhiteShape(cr, edge, ink);
            break;
        case Icon::kReplay: {
            // An open ring travelling anticlockwise from its gap at the top left round to its
            // arrowhead at the top right, which points back along the ring.
            const double r = 0.3 * s;
            const double ry = cy + 0.04 * s;
            const double end = -0.4 * kPi;
            const double start = 1.1 * kPi;
            // Angles shrink from 198 degrees to about -66, a turn of roughly 264 degrees. Stopping
            // 0.1 short, or 0.03 s along the ring, puts the line's end under the arrowhead, whose
            // base reaches 0.06 s behind its anchor.
            cairo_arc_negative(cr, cx, ry, r, start, end + 0.1);
            EdgedStroke(cr, 0.15 * s, edge * 0.8, ink);
            const Point at{cx + r * std::cos(end), ry + r * std::sin(end)};
            // Unit vectors for the arrowhead: the direction of travel for a shrinking angle, which
            // is the negated derivative of (cos, sin), and below it the direction away from the
            // centre.
            const Point along{std::sin(end), -std::cos(end)};
            const Point out{std::cos(end), std::sin(end)};
            cairo_new_path(cr);
            PolygonPath(cr, {{at.x + along.x * 0.3 * s, at.y + along.y * 0.3 * s},
                             {at.x - along.x * 0.06 * s + out.x * 0.25 * s,
                              at.y - along.y * 0.06 * s + out.y * 0.25 * s},
                             {at.x - along.x * 0.06 * s - out.x * 0.25 * s,
                              at.y - along.y * 0.06 * s - out.y * 0.25 * s}});
            WhiteShape(cr, edge, ink);
            break;
        }
        case Icon::kHome:
            PolygonPath(cr, {{cx, cy - 0.44 * s},
                             {cx + 0.44 * s, cy - 0.02 * s},
                             {cx + 0.3 * s, cy - 0.02 * s},
                             {cx + 0.3 * s, cy + 0.4 * s},
                             {cx - 0.3 * s, cy + 0.4 * s},
                             {cx - 0.3 * s, cy - 0.02 * s},
                             {cx - 0.44 * s, cy - 0.02 * s}});
            WhiteShape(cr, edge, ink);
            cairo_new_path(cr);
            RoundedRectPath(cr, cx - 0.09 * s, cy + 0.12 * s, 0.18 * s, 0.28 * s, 0.04 * s);
            SetColour(cr, ink);
            cairo_fill(cr);
            break;
        case Icon::kCheck:
            cairo_move_to(cr, cx - 0.36 * s, cy + 0.02 * s);
            cairo_line_to(cr, cx - 0.1 * s, cy + 0.3 * s);
            cairo_line_to(cr, cx + 0.38 * s, cy - 0.3 * s);
            EdgedStroke(cr, 0.18 * s, edge, ink);
            break;
        case Icon::kCross:
            cairo_move_to(cr, cx - 0.3 * s, cy - 0.3 * s);
            cairo_line_to(cr, cx + 0.3 * s, cy + 0.3 * s);
            cairo_move_to(cr, cx + 0.3 * s, cy - 0.3 * s);
            cairo_line_to(cr, cx - 0.3 * s, cy + 0.3 * s);
            EdgedStroke(cr, 0.18 * s, edge, ink);
            break;
    }
    cairo_restore(cr);
}

TextStyle LabelText(double size, double maxWidth, Rgba edge) {
    TextStyle style;
    style.size = size;
    style.maxWidth = maxWidth;
    style.fill = palette::kWhite;
    style.outline = edge;
    style.outlineWidth = std::max(3.0, size * 0.2);
    // At least 2, so CentredText, which skips the shadow only when both offsets are zero, draws
    // one for this style.
    style.shadowY = std::max(2.0, size * 0.08);
    style.shadow = WithAlpha(palette::kInk, 0.35);
    return style;
}

}  // namespace kirno::assetgen
