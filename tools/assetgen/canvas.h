// Small drawing helpers on top of Cairo shared by all picture families.
#pragma once

#include <cairo.h>

#include <cstdint>
#include <initializer_list>
#include <string>
#include <string_view>

namespace kirno::assetgen {

struct Rgba {
    double r = 0.0;
    double g = 0.0;
    double b = 0.0;
    double a = 1.0;
};

struct Point {
    double x = 0.0;
    double y = 0.0;
};

// 0xRRGGBB with an optional alpha.
constexpr Rgba Hex(std::uint32_t rgb, double alpha = 1.0) {
    return Rgba{static_cast<double>((rgb >> 16) & 0xffu) / 255.0,
                static_cast<double>((rgb >> 8) & 0xffu) / 255.0,
                static_cast<double>(rgb & 0xffu) / 255.0, alpha};
}
// The colour moved towards black (amount < 0) or white (amount > 0), amount in [-1, 1].
Rgba Shade(Rgba colour, double amount);
// The colour with its alpha replaced.
Rgba WithAlpha(Rgba colour, double alpha);
// The straight mix of two colours, t = 0 giving a and t = 1 giving b.
Rgba Mix(Rgba a, Rgba b, double t);

void SetColour(cairo_t* cr, Rgba colour);

// Paths. Each starts a new sub-path and leaves the path in place for filling or stroking.
void RoundedRectPath(cairo_t* cr, double x, double y, double w, double h, double radius);
void CirclePath(cairo_t* cr, double cx, double cy, double radius);
void EllipsePath(cairo_t* cr, double cx, double cy, double rx, double ry);
void PolygonPath(cairo_t* cr, std::initializer_list<Point> points);
// A closed smooth curve through the points (Catmull-Rom turned into Bezier segments).
void SmoothClosedPath(cairo_t* cr, std::initializer_list<Point> points);
// A five-pointed star centred on (cx, cy), one point straight up.
void StarPath(cairo_t* cr, double cx, double cy, double outer, double inner);
// A star with rounded points: the same outline with its corners softened by radius.
void RoundStarPath(cairo_t* cr, double cx, double cy, double outer, double inner, double radius);

void FillRoundedRect(cairo_t* cr, double x, double y, double w, double h, double radius, Rgba fill);
void StrokeRoundedRect(cairo_t* cr, double x, double y, double w, double h, double radius,
                       Rgba line, double lineWidth);
void FillCircle(cairo_t* cr, double cx, double cy, double radius, Rgba fill);
void FillEllipse(cairo_t* cr, double cx, double cy, double rx, double ry, Rgba fill);
void StrokeCircle(cairo_t* cr, double cx, double cy, double radius, Rgba line, double lineWidth);

// Fills the current path and then outlines it (round joins and caps); the path is consumed.
void FillAndOutline(cairo_t* cr, Rgba fill, Rgba line, double lineWidth);
// Strokes the current path with round joins and caps; the path is consumed.
void StrokeRound(cairo_t* cr, Rgba line, double lineWidth);
// Fills the current path with a vertical gradient from top (at y0) to bottom (at y1) and keeps
// the path.
void FillVerticalPreserve(cairo_t* cr, double y0, double y1, Rgba top, Rgba bottom);
// Fills the current path with a radial gradient from inner (at the centre) to outer (at radius)
// and keeps the path.
void FillRadialPreserve(cairo_t* cr, double cx, double cy, double radius, Rgba inner, Rgba outer);

struct TextStyle {
    double size = 16.0;
    Rgba fill = Hex(0xffffff);
    // Outline drawn under the fill; lineWidth 0 draws none.
    Rgba outline = Hex(0x000000);
    double outlineWidth = 0.0;
    bool bold = true;
    // When positive the text is shrunk until its ink fits this width.
    double maxWidth = 0.0;
    // Offset of a copy drawn first in shadow; no shadow when both are 0.
    double shadowX = 0.0;
    double shadowY = 0.0;
    Rgba shadow = Hex(0x000000, 0.3);
};

// Draws one line of text with its ink box centred on (cx, cy).
void CentredText(cairo_t* cr, std::string_view text, double cx, double cy, const TextStyle& style);
// The ink width of the text in the style's face and size (ignoring maxWidth).
double TextInkWidth(cairo_t* cr, std::string_view text, const TextStyle& style);

// Writes the surface to a PNG file; false with a message in error on failure.
bool WritePng(cairo_surface_t* surface, const std::string& path, std::string& error);

}  // namespace kirno::assetgen
