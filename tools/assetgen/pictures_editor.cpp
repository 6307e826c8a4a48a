// The level editor's own pictures: a strip of glyphs for its text, its buttons and palette cell.
#include <algorithm>
#include <string>

#include "assetgen/art.h"
#include "assetgen/fonts.h"
#include "assetgen/pictures.h"

namespace kirno::assetgen {

namespace pal = palette;

// The glyph strip: the printable ASCII characters from ' ' on, one to a cell as high as the
// picture, drawn white with an ink edge at a common baseline so that text of any length reads
// as one line.
void AddEditor(std::vector<Drawing>& drawings) {
    constexpr int kFirst = 32, kLast = 126;
    Add(drawings, "editor_font.png", [](cairo_t* cr, double w, double h) {
        const double cell = w / (kLast - kFirst + 1);
        SelectFont(cr, Font::kMonoBold);
        cairo_set_font_size(cr, h * 0.82);
        for (int c = kFirst; c <= kLast; ++c) {
            const char text[2] = {static_cast<char>(c), 0};
            cairo_text_extents_t ext;
            cairo_text_extents(cr, text, &ext);
            cairo_move_to(cr, (c - kFirst) * cell + (cell - ext.x_advance) / 2.0, h * 0.73);
            cairo_text_path(cr, text);
            cairo_set_line_join(cr, CAIRO_LINE_JOIN_ROUND);
            cairo_set_source_rgba(cr, pal::kInk.r, pal::kInk.g, pal::kInk.b, 1.0);
            cairo_set_line_width(cr, 3.0);
            cairo_stroke_preserve(cr);
            cairo_set_source_rgba(cr, 1.0, 1.0, 1.0, 1.0);
            cairo_fill(cr);
        }
    });
    // The buttons' words, drawn as the glyph strip draws its letters; as pictures they come in
    // every language the game speaks.
    for (const char* word :
         {"undo", "redo", "solve", "play", "watch", "save", "export", "import", "share"}) {
        Add(drawings, std::string("editor_") + word + ".png",
            [word](cairo_t* cr, double w, double h) {
                TextStyle style;
                style.size = h * 0.72;
                style.maxWidth = w - 4.0;
                style.fill = pal::kWhite;
                style.outline = pal::kInk;
                style.outlineWidth = 3.0;
                CentredText(cr, word, w / 2.0, h / 2.0, style);
            });
    }
    Add(drawings, "editor_button.png",
        [](cairo_t* cr, double w, double h) { ButtonFace(cr, w, h, pal::kBlue, false); });
    Add(drawings, "editor_button1.png",
        [](cairo_t* cr, double w, double h) { ButtonFace(cr, w, h, pal::kBlue, true); });
}

// The way to the player's own levels: a label with the grid icon for the level select's
// orange button, and the title of their screen, in the dialogs' lettering.
void AddOwnLevels(std::vector<Drawing>& drawings) {
    const Rgba edge = Shade(pal::kOrange, -0.62);
    Add(drawings, "mylevels.png", [edge](cairo_t* cr, double w, double h) {
        const double iconSize = h * 0.62, gap = h * 0.16;
        TextStyle style = LabelText(h * 0.5, w - 12.0 - iconSize - gap, edge);
        const double textW = std::min(TextInkWidth(cr, "MY LEVELS", style), style.maxWidth);
        const double left = (w - iconSize - gap - textW) / 2.0;
        DrawIcon(cr, Icon::kGrid, left + iconSize / 2.0, h / 2.0 - 1.0, iconSize, edge);
        CentredText(cr, "MY LEVELS", left + iconSize + gap + textW / 2.0, h / 2.0 - 1.0, style);
    });
    Add(drawings, "mylevels_title.png", [](cairo_t* cr, double w, double h) {
        CentredText(cr, "MY LEVELS", w / 2.0, h / 2.0,
                    LabelText(h * 0.62, w - 20.0, Shade(pal::kBlue, -0.6)));
    });
}

}  // namespace kirno::assetgen
