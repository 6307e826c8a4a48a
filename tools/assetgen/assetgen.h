// Public interface of the asset generator: it draws the pictures of the game's picture list
// (state/picture_list.h) at their listed sizes, lists the sounds the game loads, and writes them
// all into a folder.
#pragma once

#include <filesystem>
#include <string>
#include <vector>

namespace kirno::assetgen {

// Where the drawings and the picture list disagree, one line each: a listed picture without a
// drawing, a drawing of a picture the list does not have, a picture drawn twice. Empty when
// every listed picture has exactly one drawing.
std::vector<std::string> DrawingMismatches();

// Every sound file name the generator writes, in the order it writes them.
std::vector<std::string> SoundList();

// The samples of the named sound before encoding (mono, 44.1 kHz, within [-1, 1]); empty for a
// name not in SoundList().
std::vector<float> SoundSamples(const std::string& name);

// Draws every listed picture (PNG), in the list's order, and synthesises every sound (MP3) into
// outDir, creating the folder when it is missing; refuses to start when DrawingMismatches()
// finds any, or when a font file under fontDir (fonts.h, DefaultFontDir()) is missing or holds
// another face. The output depends on nothing but this code and those files, so two runs give
// identical bytes whatever other fonts the machine has. Returns false and fills error on the
// first failure.
bool GenerateAll(const std::filesystem::path& outDir, const std::filesystem::path& fontDir,
                 std::string& error);

// The sizes of the icon theme's pictures of the program's icon, smallest first.
std::vector<int> IconThemeSizes();

// The side of the scalable icon's page, in the SVG's units.
inline constexpr int kIconSvgSize = 512;

// Draws the program's icon into dir as an icon theme holds it: hicolor/NxN/apps/kirno.png for
// each of IconThemeSizes(), and hicolor/scalable/apps/kirno.svg, written by Cairo from the same
// drawing. Returns false and fills error on the first failure.
bool WriteIconTheme(const std::filesystem::path& dir, std::string& error);

}  // namespace kirno::assetgen
