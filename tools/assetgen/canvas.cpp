/*
 * Builds shapes and text on a Cairo context and paints them. The path builders add a closed
 * outline to the context's current path, and the fill and stroke helpers paint whatever path is
 * there, either consuming it or, in the Preserve variants, keeping it for an outline. Helpers that
 * draw a whole shape clear the path first, so leftovers from earlier calls are not painted along.
 * Source colour, line width, joins and caps stay set on the context after a call, while the text
 * functions save and restore its state.
 */
#include "assetgen/canvas.h"

#include <algorithm>
#include <cmath>
#include <numbers>
#include <vector>

#include "assetgen/fonts.h"

namespace kirno::assetgen {

namespace {

constexpr double kPi = std::numbers::pi;

// Sets the face only; both callers set the size next, inside a save and restore, so the context's
// previous font comes back afterwards.
void SelectFace(cairo_t* cr, const TextStyle& style) {
    SelectFont(cr, style.bold ? Font::kSansBold : Font::kSans);
}

}  // namespace

Rgba Shade(Rgba colour, double amount) {
    const double target = amount < 0.0 ? 0.0 : 1.0;
    const double t = std::clamp(std::abs(amount), 0.0, 1.0);
    auto mix = [&](double c) { return c + (target - c) * t; };
    return Rgba{mix(colour.r), mix(colour.g), mix(colour.b), colour.a};
}

Rgba WithAlpha(Rgba colour, double alpha) {
    colour.a = alpha;
    return colour;
}

// Mixes alpha along with the colour and does not clamp t, so values outside 0 to 1 run past the
// two colours.
Rgba Mix(Rgba a, Rgba b, double t) {
    auto mix = [t](double x, double y) { return x + (y - x) * t; };
    return Rgba{mix(a.r, b.r), mix(a.g, b.g), mix(a.b, b.b), mix(a.a, b.a)};
}

void SetColour(cairo_t* cr, Rgba colour) {
    cairo_set_source_rgba(cr, colour.r, colour.g, colour.b, colour.a);
}

void RoundedRectPath(cairo_t* cr, double x, double y, double w, double h, double radius) {
    // Limits the radius to half the shorter side so the corner arcs cannot overlap: a 40 x 10 box
    // with radius 8 gets 5, which makes its ends half circles.
    const double r = std::min({radius, w / 2.0, h / 2.0});
    // Without a new sub-path, Cairo would join the first arc to the current point with a line.
    cairo_new_sub_path(cr);
    // The arcs run from the top right corner clockwise on screen, as y grows downwards. Cairo
    // links each arc to the end of the last one, which draws the straight sides.
    cairo_arc(cr, x + w - r, y + r, r, -kPi / 2.0, 0.0);
    cairo_arc(cr, x + w - r, y + h - r, r, 0.0, kPi / 2.0);
    cairo_arc(cr, x + r, y + h - r, r, kPi / 2.0, kPi);
    cairo_arc(cr, x + r, y + r, r, kPi, 3.0 * kPi / 2.0);
    cairo_close_path(cr);
}

void CirclePath(cairo_t* cr, double cx, double cy, double radius) {
    cairo_new_sub_path(cr);
    cairo_arc(cr, cx, cy, radius, 0.0, 2.0 * kPi);
    cairo_close_path(cr);
}

void EllipsePath(cairo_t* cr, double cx, double cy, double rx, double ry) {
    // The unit circle is stretched under a temporary transform. Restoring it before any stroke
    // keeps the outline equally wide all round, and the finished path is unaffected. Neither rx
    // nor ry may be 0, since Cairo rejects such a scale and puts the context in an error state.
    cairo_save(cr);
    cairo_translate(cr, cx, cy);
    cairo_scale(cr, rx, ry);
    cairo_new_sub_path(cr);
    cairo_arc(cr, 0.0, 0.0, 1.0, 0.0, 2.0 * kPi);
    cairo_close_path(cr);
    cairo_restore(cr);
}

void PolygonPath(cairo_t* cr, std::initializer_list<Point> points) {
    cairo_new_sub_path(cr);
    for (const Point& p : points) {
        // With no current point after the new sub-path, the first line_to acts as a move_to.
        cairo_line_to(cr, p.x, p.y);
    }
    cairo_close_path(cr);
}

void SmoothClosedPath(cairo_t* cr, std::initializer_list<Point> points) {
    const std::vector<Point> p(points);
    const std::size_t n = p.size();
    // Fewer than three points add nothing, and the existing path stays as it was.
    if (n < 3) {
        return;
    }
    cairo_new_sub_path(cr);
    cairo_move_to(cr, p[0].x, p[0].y);
    for (std::size_t i = 0; i < n; ++i) {
        // Adding n before subtracting 1 keeps the unsigned index from wrapping at i = 0, where the
        // previous point is the last one.
        const Point& p0 = p[(i + n - 1) % n];
        const Point& p1 = p[i];
        const Point& p2 = p[(i + 1) % n];
        const Point& p3 = p[(i + 2) % n];
        // The curve passes through every point, with a direction at each one set by its two
        // neighbours. For p0 (0, 0), p1 (6, 0) and p2 (6, 6) the first control point is (7, 1).
        cairo_curve_to(cr, p1.x + (p2.x - p0.x) / 6.0, p1.y + (p2.y - p0.y) / 6.0,
                       p2.x - (p3.x - p1.x) / 6.0, p2.y - (p3.y - p1.y) / 6.0, p2.x, p2.y);
    }
    cairo_close_path(cr);
}

void StarPath(cairo_t* cr, double cx, double cy, double outer, double inner) {
    cairo_new_sub_path(cr);
    for (int i = 0; i < 10; ++i) {
        const double radius = (i % 2 == 0) ? outer : inner;
        // Ten corners, 36 degrees apart, alternate between the outer and inner radius. Starting at
        // -90 degrees puts the first outer point at the top.
        const double angle = -kPi / 2.0 + i * kPi / 5.0;
        cairo_line_to(cr, cx + radius * std::cos(angle), cy + radius * std::sin(angle));
    }
    cairo_close_path(cr);
}

void RoundStarPath(cairo_t* cr, double cx, double cy, double outer, double inner, double radius) {
    Point corner[10];
    for (int i = 0; i < 10; ++i) {
        const double r = (i % 2 == 0) ? outer : inner;
        const double angle = -kPi / 2.0 + i * kPi / 5.0;
        corner[i] = Point{cx + r * std::cos(angle), cy + r * std::sin(angle)};
    }
    // Each corner is cut back by up to `radius` along both edges and joined with a curve through
    // the corner's neighbourhood.
    auto towards = [](Point a, Point b, double d) {
        const double len = std::hypot(b.x - a.x, b.y - a.y);
        // Each edge is cut from both ends, so the cap of 0.45 always leaves at least a tenth of it
        // straight. On an edge 20 long, a radius of 12 is cut to 9 at each end.
        const double t = std::min(0.45, d / len);
        return Point{a.x + (b.x - a.x) * t, a.y + (b.y - a.y) * t};
    };
    cairo_new_sub_path(cr);
    for (int i = 0; i < 10; ++i) {
        const Point c = corner[i];
        const Point before = towards(c, corner[(i + 9) % 10], radius);
        const Point after = towards(c, corner[(i + 1) % 10], radius);
        cairo_line_to(cr, before.x, before.y);
        // Both control points sit on the corner, so the curve bends towards it without reaching
        // it.
        cairo_curve_to(cr, c.x, c.y, c.x, c.y, after.x, after.y);
    }
    cairo_close_path(cr);
}

void FillRoundedRect(cairo_t* cr, double x, double y, double w, double h, double radius,
                     Rgba fill) {
    cairo_new_path(cr);
    RoundedRectPath(cr, x, y, w, h, radius);
    SetColour(cr, fill);
    cairo_fill(cr);
}

void StrokeRoundedRect(cairo_t* cr, double x, double y, double w, double h, double radius,
                       Rgba line, double lineWidth) {
    cairo_new_path(cr);
    RoundedRectPath(cr, x, y, w, h, radius);
    StrokeRound(cr, line, lineWidth);
}

void FillCircle(cairo_t* cr, double cx, double cy, double radius, Rgba fill) {
    cairo_new_path(cr);
    CirclePath(cr, cx, cy, radius);
    SetColour(cr, fill);
    cairo_fill(cr);
}

void FillEllipse(cairo_t* cr, double cx, double cy, double rx, double ry, Rgba fill) {
    cairo_new_path(cr);
    EllipsePath(cr, cx, cy, rx, ry);
    SetColour(cr, fill);
    cairo_fill(cr);
}

void StrokeCircle(cairo_t* cr, double cx, double cy, double radius, Rgba line, double lineWidth) {
    cairo_new_path(cr);
    CirclePath(cr, cx, cy, radius);
    StrokeRound(cr, line, lineWidth);
}

// The outline goes on last and is centred on the path, so it hides the rim of the fill: a width of
// 4 covers 2 inside the shape and adds 2 outside.
void FillAndOutline(cairo_t* cr, Rgba fill, Rgba line, double lineWidth) {
    SetColour(cr, fill);
    cairo_fill_preserve(cr);
    StrokeRound(cr, line, lineWidth);
}

void StrokeRound(cairo_t* cr, Rgba line, double lineWidth) {
    SetColour(cr, line);
    cairo_set_line_width(cr, lineWidth);
    cairo_set_line_join(cr, CAIRO_LINE_JOIN_ROUND);
    cairo_set_line_cap(cr, CAIRO_LINE_CAP_ROUND);
    cairo_stroke(cr);
}

void FillVerticalPreserve(cairo_t* cr, double y0, double y1, Rgba top, Rgba bottom) {
    cairo_pattern_t* pattern = cairo_pattern_create_linear(0.0, y0, 0.0, y1);
    cairo_pattern_add_color_stop_rgba(pattern, 0.0, top.r, top.g, top.b, top.a);
    cairo_pattern_add_color_stop_rgba(pattern, 1.0, bottom.r, bottom.g, bottom.b, bottom.a);
    cairo_set_source(cr, pattern);
    // The context holds its own reference to the pattern, so this releases only the local one.
    cairo_pattern_destroy(pattern);
    cairo_fill_preserve(cr);
}

// The gradient starts from a circle of radius 0 at the centre; parts of the path beyond radius
// take the outer colour.
void FillRadialPreserve(cairo_t* cr, double cx, double cy, double radius, Rgba inner, Rgba outer) {
    cairo_pattern_t* pattern = cairo_pattern_create_radial(cx, cy, 0.0, cx, cy, radius);
    cairo_pattern_add_color_stop_rgba(pattern, 0.0, inner.r, inner.g, inner.b, inner.a);
    cairo_pattern_add_color_stop_rgba(pattern, 1.0, outer.r, outer.g, outer.b, outer.a);
    cairo_set_source(cr, pattern);
    cairo_pattern_destroy(pattern);
    cairo_fill_preserve(cr);
}

// Measures the inked area, which leaves out the blank space around the glyphs and any outline.
double TextInkWidth(cairo_t* cr, std::string_view text, const TextStyle& style) {
    const std::string str(text);
    cairo_save(cr);
    SelectFace(cr, style);
    cairo_set_font_size(cr, style.size);
    cairo_text_extents_t ext;
    cairo_text_extents(cr, str.c_str(), &ext);
    cairo_restore(cr);
    return ext.width;
}

// Measures the text, shrinks it if needed, then paints the shadow, the outline and the fill in
// that order.
void CentredText(cairo_t* cr, std::string_view text, double cx, double cy, const TextStyle& style) {
    const std::string str(text);
    cairo_save(cr);
    SelectFace(cr, style);
    double size = style.size;
    cairo_set_font_size(cr, size);
    cairo_text_extents_t ext;
    cairo_text_extents(cr, str.c_str(), &ext);
    if (style.maxWidth > 0.0 && ext.width > style.maxWidth) {
        // Scales the size by the overshoot: size 40 with ink 200 wide and a limit of 150 becomes
        // 30. The extents are measured again because the centring below uses them. The outline
        // width is not scaled and lies outside this limit.
        size *= style.maxWidth / ext.width;
        cairo_set_font_size(cr, size);
        cairo_text_extents(cr, str.c_str(), &ext);
    }
    // Bearings lead from the text origin to the ink's top left corner, so they are taken off to
    // centre the ink itself. With cx 100, bearing 2 and width 20, x is 88 and the ink spans 90 to
    // 110.
    const double x = cx - (ext.x_bearing + ext.width / 2.0);
    const double y = cy - (ext.y_bearing + ext.height / 2.0);
    auto draw = [&](double dx, double dy, Rgba fill, Rgba outline) {
        cairo_new_path(cr);
        cairo_move_to(cr, x + dx, y + dy);
        cairo_text_path(cr, str.c_str());
        // The fill painted afterwards covers the inner half of this stroke, so an outline width of
        // 6 shows as about 3 around the letters.
        if (style.outlineWidth > 0.0) {
            SetColour(cr, outline);
            cairo_set_line_width(cr, style.outlineWidth);
            cairo_set_line_join(cr, CAIRO_LINE_JOIN_ROUND);
            cairo_stroke_preserve(cr);
        }
        SetColour(cr, fill);
        cairo_fill(cr);
    };
    if (style.shadowX != 0.0 || style.shadowY != 0.0) {
        // Drawn opaque into a group and laid down at the shadow's alpha, so the outline and the
        // fill do not darken where they overlap.
        cairo_push_group(cr);
        // The shadow's own alpha is left out here because the paint below applies it once to the
        // whole group.
        const Rgba solid = WithAlpha(style.shadow, 1.0);
        draw(style.shadowX, style.shadowY, solid, solid);
        cairo_pop_group_to_source(cr);
        cairo_paint_with_alpha(cr, style.shadow.a);
    }
    draw(0.0, 0.0, style.fill, style.outline);
    cairo_restore(cr);
}

bool WritePng(cairo_surface_t* surface, const std::string& path, std::string& error) {
    // Completes any pending drawing on the surface before its pixels are read.
    cairo_surface_flush(surface);
    const cairo_status_t status = cairo_surface_write_to_png(surface, path.c_str());
    if (status != CAIRO_STATUS_SUCCESS) {
        error = "cannot write " + path + ": " + cairo_status_to_string(status);
        return false;
    }
    return true;
}

}  // namespace kirno::assetgen
