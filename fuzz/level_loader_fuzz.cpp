// Fuzzes the level file reader with the keys of both level files.
#include <algorithm>
#include <cstddef>
#include <cstdint>
#include <cstdio>
#include <cstdlib>
#include <span>
#include <string_view>

#include "state/level_loader.h"

namespace {

constexpr const char* kPieceKeys[] = {"type", "posx", "posy", "fangxiang"};
constexpr const char* kTileKeys[] = {"type", "posx", "posy"};

// Every record comes from an object, so there are never more records than '{' in the text.
void Read(std::string_view text, std::span<const char* const> keys) {
    size_t records = 0;
    const bool read = ReadLevelRecords(text, keys, [&](std::span<const int> values) {
        if (values.size() != keys.size()) {
            std::fprintf(stderr, "a record with %zu values for %zu keys\n", values.size(),
                         keys.size());
            std::abort();
        }
        ++records;
    });
    const size_t braces = static_cast<size_t>(std::count(text.begin(), text.end(), '{'));
    if (records > braces || (!read && records > 0)) {
        std::fprintf(stderr, "%zu records from a text with %zu objects (read: %d)\n", records,
                     braces, read);
        std::abort();
    }
}

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
    const std::string_view text(reinterpret_cast<const char*>(data), size);
    Read(text, kPieceKeys);
    Read(text, kTileKeys);
    return 0;
}
