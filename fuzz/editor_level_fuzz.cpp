// Fuzzes the editor's readers of level files: the exported bundle that "import" and
// `--edit FILE` read, and a level's two files as `--edit FILE` and the player's own copies are
// read. The input is taken as a bundle, and, when it holds "\n#map\n", as the two files (the
// play harness's seeds: the piece file, "#map", the tile file, and anything after "\n#level"
// left out). A level that reads must write back, as its two files and as a bundle, to text
// that reads as the same level.
#include <cstddef>
#include <cstdint>
#include <cstdio>
#include <cstdlib>
#include <string>
#include <string_view>

#include "editor/level.h"

namespace {

[[noreturn]] void Fail(const char* what, const std::string& detail) {
    std::fprintf(stderr, "%s: %s\n", what, detail.c_str());
    std::abort();
}

void ExpectRoundTrips(const editor::Level& level) {
    editor::Level files;
    files.number = level.number;
    if (const std::string why =
            editor::ParseLevel(editor::PiecesJson(level), editor::TilesJson(level), files);
        !why.empty()) {
        Fail("the editor's own files are refused", why);
    }
    if (files != level)
        Fail("the editor's own files read as another level", editor::PiecesJson(files));
    editor::Level bundled;
    if (const std::string why = editor::ParseBundle(editor::BundleJson(level), bundled);
        !why.empty()) {
        Fail("the editor's own bundle is refused", why);
    }
    if (bundled != level)
        Fail("the editor's own bundle reads as another level", editor::BundleJson(bundled));
}

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
    const std::string_view text(reinterpret_cast<const char*>(data), size);
    editor::Level level;
    const std::string why = editor::ParseBundle(text, level);
    if (why.empty())
        ExpectRoundTrips(level);

    const size_t split = text.find("\n#map\n");
    if (split == std::string_view::npos)
        return 0;
    std::string_view tiles = text.substr(split + 6);
    tiles = tiles.substr(0, tiles.find("\n#level"));
    editor::Level files;
    files.number = 1;
    if (editor::ParseLevel(text.substr(0, split), tiles, files).empty())
        ExpectRoundTrips(files);
    return 0;
}
