// The fonts the pictures' text is drawn with, each named by its file. Asking fontconfig for a
// family ("monospace", "DejaVu Sans") gives whatever face a machine prefers, so the pictures
// would change with the fonts installed; these files come from the Debian packages the build
// installs, and each is checked to hold the face it is meant to hold. A drawing that needs
// another font adds an entry to Font, its row to FontFiles() (fonts.cpp), its package to the
// "play" group of scripts/install-deps.sh and its licence to debian/copyright.
#pragma once

#include <cairo.h>

#include <array>
#include <cstddef>
#include <filesystem>
#include <span>
#include <string>

namespace kirno::assetgen {

enum class Font { kSans, kSansBold, kMonoBold };
inline constexpr std::size_t kFontCount = 3;

struct FontFile {
    Font font;
    const char* path;    // under the font folder
    const char* family;  // the face's family and style, as the file names them
    const char* style;
    const char* package;  // the Debian package that installs the file
};

// Every font the drawings use, one row each.
std::span<const FontFile> FontFiles();

// Where the font files are found unless the generator is told otherwise.
std::filesystem::path DefaultFontDir();

// The faces of FontFiles(), opened from one folder.
class FontSet {
  public:
    FontSet() = default;
    FontSet(const FontSet&) = delete;
    FontSet& operator=(const FontSet&) = delete;
    // Closes the faces, and Cairo's caches that hold them: no other Cairo object may be alive.
    ~FontSet();

    // Opens every file of FontFiles() under dir. Refuses, with a line naming the file, one that
    // is missing, is not a font, or holds another face than its row says.
    bool Open(const std::filesystem::path& dir, std::string& error);

    // Makes these faces the ones SelectFont sets on cr; the set must outlive cr.
    void AttachTo(cairo_t* cr) const;

  private:
    friend void SelectFont(cairo_t* cr, Font font);
    void* library_ = nullptr;  // FreeType's library, which the faces belong to
    std::array<cairo_font_face_t*, kFontCount> faces_{};
};

// Sets cr's font to `font` from the set attached to cr. A cr without a set is put in an error
// state, so that its drawing fails instead of taking whatever font Cairo would choose.
void SelectFont(cairo_t* cr, Font font);

}  // namespace kirno::assetgen
