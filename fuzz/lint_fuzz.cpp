// Fuzzes the linter on a level's two files, as the editor hands them to it: the piece file,
// "#map", the tile file, and optionally "#level N" (the play harness's seeds). Every problem
// names one of the two files and an entry of it or the whole file, and a level the linter
// finds nothing wrong with is one the editor reads.
#include <cstddef>
#include <cstdint>
#include <cstdio>
#include <cstdlib>
#include <memory>
#include <string>
#include <string_view>

#include "editor/level.h"
#include "tools/lint/lint.h"

namespace {

std::unique_ptr<lint::Linter> g_linter;

[[noreturn]] void Fail(const char* what, const std::string& detail) {
    std::fprintf(stderr, "%s: %s\n", what, detail.c_str());
    std::abort();
}

}  // namespace

extern "C" int LLVMFuzzerInitialize(int*, char***) {
    g_linter = std::make_unique<lint::Linter>();
    return 0;
}

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
    const std::string_view text(reinterpret_cast<const char*>(data), size);
    const size_t split = text.find("\n#map\n");
    if (split == std::string_view::npos)
        return 0;
    const std::string pieces(text.substr(0, split));
    std::string_view rest = text.substr(split + 6);
    const size_t levelLine = rest.find("\n#level ");
    const std::string tiles(rest.substr(0, levelLine));
    int number = 1;
    if (levelLine != std::string_view::npos)
        number = std::atoi(std::string(rest.substr(levelLine + 8, 2)).c_str());
    number = number >= 1 && number <= 24 ? number : 1;

    const auto problems = g_linter->CheckText(number, pieces, tiles);
    const std::string piecesName = editor::PiecesFileName(number);
    const std::string tilesName = editor::TilesFileName(number);
    for (const lint::Problem& p : problems) {
        const bool named = p.file.ends_with("/" + piecesName) || p.file.ends_with("/" + tilesName);
        if (!named || p.entry < -1 || p.message.empty())
            Fail("a problem that names no entry of the files", lint::Describe(p));
    }
    editor::Level level;
    level.number = number;
    if (problems.empty()) {
        if (const std::string why = editor::ParseLevel(pieces, tiles, level); !why.empty())
            Fail("the linter finds nothing wrong in files the editor refuses", why);
    }
    return 0;
}
