#include "assetgen/canvas.h"

#include <algorithm>
#include <cmath>
#include <numbers>

namespace kirno::assetgen {

Rgba Hex(std::uint32_t rgb, double alpha) {
    return Rgba{static_cast<double>((rgb >> 16) & 0xffu) / 255.0,
                static_cast<double>((rgb >> 8) & 0xffu) / 255.0,
                static_cast<double>(rgb & 0xffu) / 255.0, alpha};
}

Rgba Shade(Rgba colour, double amount) {
    const double target = amount < 0.0 ? 0.0 : 1.0;
    const double t = std::clamp(std::abs(amount), 0.0, 1.0);
    auto mix = [&](double c) { return c + (target - c) * t; };
    return Rgba{mix(colour.r), mix(colour.g), mix(colour.b), colour.a};
}

void SetColour(cairo_t* cr, Rgba colour) {
    cairo_set_source_rgba(cr, colour.r, colour.g, colour.b, colour.a);
}

void RoundedRectPath(cairo_t* cr, double x, double y, double w, double h, double radius) {
    const double r = std::min({radius, w / 2.0, h / 2.0});
    constexpr double kPi = std::numbers::pi;
    cairo_new_sub_path(cr);
    cairo_arc(cr, x + w - r, y + r, r, -kPi / 2.0, 0.0);
    cairo_arc(cr, x + w - r, y + h - r, r, 0.0, kPi / 2.0);
    cairo_arc(cr, x + r, y + h - r, r, kPi / 2.0, kPi);
    cairo_arc(cr, x + r, y + r, r, kPi, 3.0 * kPi / 2.0);
    cairo_close_path(cr);
}

void FillRoundedRect(cairo_t* cr, double x, double y, double w, double h, double radius,
                     Rgba fill) {
    RoundedRectPath(cr, x, y, w, h, radius);
    SetColour(cr, fill);
    cairo_fill(cr);
}

void StrokeRoundedRect(cairo_t* cr, double x, double y, double w, double h, double radius,
                       Rgba line, double lineWidth) {
    RoundedRectPath(cr, x, y, w, h, radius);
    SetColour(cr, line);
    cairo_set_line_width(cr, lineWidth);
    cairo_stroke(cr);
}

void FillCircle(cairo_t* cr, double cx, double cy, double radius, Rgba fill) {
    cairo_new_path(cr);
    cairo_arc(cr, cx, cy, radius, 0.0, 2.0 * std::numbers::pi);
    SetColour(cr, fill);
    cairo_fill(cr);
}

void FillEllipse(cairo_t* cr, double cx, double cy, double rx, double ry, Rgba fill) {
    cairo_save(cr);
    cairo_new_path(cr);
    cairo_translate(cr, cx, cy);
    cairo_scale(cr, rx, ry);
    cairo_arc(cr, 0.0, 0.0, 1.0, 0.0, 2.0 * std::numbers::pi);
    cairo_restore(cr);
    SetColour(cr, fill);
    cairo_fill(cr);
}

void StrokeCircle(cairo_t* cr, double cx, double cy, double radius, Rgba line, double lineWidth) {
    cairo_new_path(cr);
    cairo_arc(cr, cx, cy, radius, 0.0, 2.0 * std::numbers::pi);
    SetColour(cr, line);
    cairo_set_line_width(cr, lineWidth);
    cairo_stroke(cr);
}

void StarPath(cairo_t* cr, double cx, double cy, double outer, double inner) {
    cairo_new_path(cr);
    for (int i = 0; i < 10; ++i) {
        const double radius = (i % 2 == 0) ? outer : inner;
        const double angle = -std::numbers::pi / 2.0 + i * std::numbers::pi / 5.0;
        const double x = cx + radius * std::cos(angle);
        const double y = cy + radius * std::sin(angle);
        if (i == 0) {
            cairo_move_to(cr, x, y);
        } else {
            cairo_line_to(cr, x, y);
        }
    }
    cairo_close_path(cr);
}

void CentredText(cairo_t* cr, std::string_view text, double cx, double cy, const TextStyle& style) {
    const std::string str(text);
    cairo_save(cr);
    cairo_select_font_face(cr, "DejaVu Sans", CAIRO_FONT_SLANT_NORMAL,
                           style.bold ? CAIRO_FONT_WEIGHT_BOLD : CAIRO_FONT_WEIGHT_NORMAL);
    double size = style.size;
    cairo_set_font_size(cr, size);
    cairo_text_extents_t ext;
    cairo_text_extents(cr, str.c_str(), &ext);
    if (style.maxWidth > 0.0 && ext.width > style.maxWidth) {
        size *= style.maxWidth / ext.width;
        cairo_set_font_size(cr, size);
        cairo_text_extents(cr, str.c_str(), &ext);
    }
    const double x = cx - (ext.x_bearing + ext.width / 2.0);
    const double y = cy - (ext.y_bearing + ext.height / 2.0);
    cairo_new_path(cr);
    cairo_move_to(cr, x, y);
    cairo_text_path(cr, str.c_str());
    if (style.outlineWidth > 0.0) {
        SetColour(cr, style.outline);
        cairo_set_line_width(cr, style.outlineWidth);
        cairo_set_line_join(cr, CAIRO_LINE_JOIN_ROUND);
        cairo_stroke_preserve(cr);
    }
    SetColour(cr, style.fill);
    cairo_fill(cr);
    cairo_restore(cr);
}

bool WritePng(cairo_surface_t* surface, const std::string& path, std::string& error) {
    cairo_surface_flush(surface);
    const cairo_status_t status = cairo_surface_write_to_png(surface, path.c_str());
    if (status != CAIRO_STATUS_SUCCESS) {
        error = "cannot write " + path + ": " + cairo_status_to_string(status);
        return false;
    }
    return true;
}

}  // namespace kirno::assetgen
