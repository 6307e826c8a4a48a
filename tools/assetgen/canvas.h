// Small drawing helpers on top of Cairo shared by all picture families.
#pragma once

#include <cairo.h>

#include <cstdint>
#include <string>
#include <string_view>

namespace kirno::assetgen {

struct Rgba {
    double r = 0.0;
    double g = 0.0;
    double b = 0.0;
    double a = 1.0;
};

// 0xRRGGBB with an optional alpha.
Rgba Hex(std::uint32_t rgb, double alpha = 1.0);
// The colour moved towards black (amount < 0) or white (amount > 0), amount in [-1, 1].
Rgba Shade(Rgba colour, double amount);

void SetColour(cairo_t* cr, Rgba colour);
void RoundedRectPath(cairo_t* cr, double x, double y, double w, double h, double radius);
void FillRoundedRect(cairo_t* cr, double x, double y, double w, double h, double radius, Rgba fill);
void StrokeRoundedRect(cairo_t* cr, double x, double y, double w, double h, double radius,
                       Rgba line, double lineWidth);
void FillCircle(cairo_t* cr, double cx, double cy, double radius, Rgba fill);
void FillEllipse(cairo_t* cr, double cx, double cy, double rx, double ry, Rgba fill);
void StrokeCircle(cairo_t* cr, double cx, double cy, double radius, Rgba line, double lineWidth);
// A five-pointed star centred on (cx, cy), one point straight up.
void StarPath(cairo_t* cr, double cx, double cy, double outer, double inner);

struct TextStyle {
    double size = 16.0;
    Rgba fill = Hex(0xffffff);
    // Outline drawn under the fill; lineWidth 0 draws none.
    Rgba outline = Hex(0x000000);
    double outlineWidth = 0.0;
    bool bold = true;
    // When positive the text is shrunk until its ink fits this width.
    double maxWidth = 0.0;
};

// Draws one line of text with its ink box centred on (cx, cy).
void CentredText(cairo_t* cr, std::string_view text, double cx, double cy, const TextStyle& style);

// Writes the surface to a PNG file; false with a message in error on failure.
bool WritePng(cairo_surface_t* surface, const std::string& path, std::string& error);

}  // namespace kirno::assetgen
