/*
 * Opens a fixed table of font files with FreeType, wraps each in a Cairo font face and lets
 * drawings pick one through their cairo_t. Open fills the set, AttachTo stores a pointer to the
 * set on a context under kSetKey, and SelectFont reads that pointer back and indexes faces_ by the
 * Font value. Ownership runs in a chain: the set holds a reference to each Cairo face, and that
 * face closes its FreeType face when it is destroyed.
 */
#include "assetgen/fonts.h"

#include <cairo-ft.h>
#include <ft2build.h>
#include FT_FREETYPE_H

#include <iterator>
#include <string_view>

namespace kirno::assetgen {

namespace {

constexpr FontFile kFonts[] = {
    {Font::kSans, "truetype/dejavu/DejaVuSans.ttf", "DejaVu Sans", "Book", "fonts-dejavu-core"},
    {Font::kSansBold, "truetype/dejavu/DejaVuSans-Bold.ttf", "DejaVu Sans", "Bold",
     "fonts-dejavu-core"},
    {Font::kMonoBold, "truetype/dejavu/DejaVuSansMono-Bold.ttf", "DejaVu Sans Mono", "Bold",
     "fonts-dejavu-core"},
};
// Compares row count only: with two rows for one Font and none for another it still compiles, and
// SelectFont then finds a null slot for the missing one.
static_assert(std::size(kFonts) == kFontCount);

// Cairo tells user data keys apart by address, not content, so these must stay two separate
// objects.
const cairo_user_data_key_t kFaceKey{};
const cairo_user_data_key_t kSetKey{};

FT_Library Library(void* library) {
    return static_cast<FT_Library>(library);
}

}  // namespace

std::span<const FontFile> FontFiles() {
    return kFonts;
}

std::filesystem::path DefaultFontDir() {
    return KIRNO_FONT_DIR;
}

FontSet::~FontSet() {
    for (cairo_font_face_t*& face : faces_) {
        if (face != nullptr) {
            cairo_font_face_destroy(face);
        }
    }
    // Cairo keeps faces it has drawn with in caches of its own; they go first, so that each
    // FreeType face is closed (by the font face's user data) before FreeType itself.
    cairo_debug_reset_static_data();
    if (library_ != nullptr) {
        FT_Done_FreeType(Library(library_));
    }
}

// Stops at the first bad file. Faces stored before it stay in faces_, and the destructor releases
// them.
bool FontSet::Open(const std::filesystem::path& dir, std::string& error) {
    FT_Library library = nullptr;
    if (library_ == nullptr) {
        if (FT_Init_FreeType(&library) != 0) {
            error = "cannot start FreeType";
            return false;
        }
        library_ = library;
    }
    for (const FontFile& font : kFonts) {
        const std::filesystem::path path = dir / font.path;
        const std::string named = std::string(font.family) + " " + font.style;
        FT_Face face = nullptr;
        if (FT_New_Face(Library(library_), path.c_str(), 0, &face) != 0) {
            error = path.string() + ": cannot open it as a font; the pictures are drawn with " +
                    named + " from this file of " + font.package;
            return false;
        }
        // FreeType may leave either name null, and a string_view must not be built from a null
        // pointer.
        const std::string_view family = face->family_name ? face->family_name : "";
        const std::string_view style = face->style_name ? face->style_name : "";
        if (family != font.family || style != font.style) {
            error = path.string() + ": holds " + std::string(family) + " " + std::string(style) +
                    ", not " + named + " of " + font.package +
                    "; the pictures are drawn with that face only";
            FT_Done_Face(face);
            return false;
        }
        cairo_font_face_t* cairoFace = cairo_ft_font_face_create_for_ft_face(face, 0);
        // The FreeType face lives as long as Cairo's font face does.
        if (cairo_font_face_set_user_data(cairoFace, &kFaceKey, face, [](void* f) {
                FT_Done_Face(static_cast<FT_Face>(f));
            }) != CAIRO_STATUS_SUCCESS) {
            error = path.string() + ": cannot hand the face to Cairo";
            // The user data was not attached, so destroying Cairo's face does not close the
            // FreeType face; that takes the separate call, made after Cairo has let go.
            cairo_font_face_destroy(cairoFace);
            FT_Done_Face(face);
            return false;
        }
        // The slot comes from the enum value, so the order of rows in kFonts does not matter.
        faces_[static_cast<std::size_t>(font.font)] = cairoFace;
    }
    return true;
}

void FontSet::AttachTo(cairo_t* cr) const {
    cairo_set_user_data(cr, &kSetKey, const_cast<FontSet*>(this), nullptr);
}

void SelectFont(cairo_t* cr, Font font) {
    const auto* set = static_cast<const FontSet*>(cairo_get_user_data(cr, &kSetKey));
    cairo_font_face_t* face = set ? set->faces_[static_cast<std::size_t>(font)] : nullptr;
    if (face == nullptr) {
        // A face Cairo made in error (from no family) puts cr in that error.
        cairo_font_face_t* none =
            cairo_toy_font_face_create(nullptr, CAIRO_FONT_SLANT_NORMAL, CAIRO_FONT_WEIGHT_NORMAL);
        cairo_set_font_face(cr, none);
        cairo_font_face_destroy(none);
        return;
    }
    cairo_set_font_face(cr, face);
}

}  // namespace kirno::assetgen
