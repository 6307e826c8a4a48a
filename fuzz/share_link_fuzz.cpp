// Fuzzes the share link codec both ways. An input is taken as a code: when it decodes, the level
// must encode to the same code again. An input holding "\n#map\n" is also taken as a level's two
// files (as the play harness's seeds hold them): when they encode, the code must decode to files
// the loader reads as the same entries, and encode to the same code again.
#include <cstddef>
#include <cstdint>
#include <cstdio>
#include <cstdlib>
#include <iterator>
#include <optional>
#include <span>
#include <string>
#include <string_view>
#include <vector>

#include "editor/share_link.h"
#include "state/level_loader.h"

namespace {

constexpr const char* kPieceKeys[] = {"type", "posx", "posy", "fangxiang", "airborne"};
constexpr const char* kTileKeys[] = {"type", "posx", "posy"};

[[noreturn]] void Fail(const char* what, const std::string& detail) {
    std::fprintf(stderr, "%s: %s\n", what, detail.c_str());
    std::abort();
}

// The values the loader reads, with "airborne" as the yes or no a link keeps of it.
std::vector<int> Values(std::string_view text, std::span<const char* const> keys) {
    std::vector<int> values;
    ReadLevelText(text, keys, [&](std::span<const int> v) {
        values.insert(values.end(), v.begin(), v.end());
        if (v.size() == std::size(kPieceKeys))
            values.back() = values.back() != 0;
    });
    return values;
}

void AsCode(std::string_view text) {
    std::string error;
    const std::optional<share::SharedLevel> level = share::DecodeLevel(text, error);
    if (!level) {
        if (error.empty())
            Fail("a refused code without a message", std::string(text));
        return;
    }
    const std::optional<std::string> again = share::EncodeLevel(*level, error);
    if (!again)
        Fail("a decoded level does not encode", error);
    if (*again != text)
        Fail("a decoded level encodes to another code", *again);
}

void AsFiles(std::string_view text) {
    const size_t split = text.find("\n#map\n");
    if (split == std::string_view::npos)
        return;
    std::string_view tiles = text.substr(split + 6);
    tiles = tiles.substr(0, tiles.find("\n#level"));
    const share::SharedLevel level{1 + static_cast<int>(text.size() % 24),
                                   std::string(text.substr(0, split)), std::string(tiles)};
    std::string error;
    const std::optional<std::string> code = share::EncodeLevel(level, error);
    if (!code) {
        if (error.empty())
            Fail("a refused level without a message", level.pieces);
        return;
    }
    const std::optional<share::SharedLevel> back = share::DecodeLevel(*code, error);
    if (!back)
        Fail("an encoded level does not decode", error);
    if (back->slot != level.slot ||
        Values(back->pieces, kPieceKeys) != Values(level.pieces, kPieceKeys) ||
        Values(back->tiles, kTileKeys) != Values(level.tiles, kTileKeys))
        Fail("a level comes back changed", back->pieces + back->tiles);
    const std::optional<std::string> again = share::EncodeLevel(*back, error);
    if (!again || *again != *code)
        Fail("a level encodes to two codes", *code);
}

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
    const std::string_view text(reinterpret_cast<const char*>(data), size);
    AsCode(text);
    AsFiles(text);
    return 0;
}
