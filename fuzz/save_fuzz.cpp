// Fuzzes the save file reader: whatever it accepts must encode to a file that reads back as
// the same values. The file ends in a CRC-32 of the rest, which random bytes almost never
// match, so every input is also tried with the right checksum line appended.
#include <cstddef>
#include <cstdint>
#include <cstdio>
#include <cstdlib>
#include <map>
#include <string>

#include "engine/file_store.h"

namespace {

// CRC-32 as zip and PNG have it (reflected, polynomial 0xedb88320), which the save file uses.
std::uint32_t Crc32(const std::string& data) {
    std::uint32_t crc = 0xffffffffu;
    for (unsigned char c : data) {
        crc ^= c;
        for (int k = 0; k < 8; ++k) {
            crc = (crc >> 1) ^ (0xedb88320u & (0u - (crc & 1u)));
        }
    }
    return ~crc;
}

void RoundTrip(const std::string& text) {
    const auto values = engine::decodeStore(text);
    if (!values) {
        return;
    }
    const std::string encoded = engine::encodeStore(*values);
    const auto again = engine::decodeStore(encoded);
    if (!again || *again != *values) {
        std::fprintf(stderr, "decoded %zu values; encoding them %s\n", values->size(),
                     again ? "reads back as other values" : "gives a file that does not read");
        std::abort();
    }
}

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
    const std::string text(reinterpret_cast<const char*>(data), size);
    RoundTrip(text);
    char sum[32];
    std::snprintf(sum, sizeof sum, "checksum=%08x\n", Crc32(text));
    RoundTrip(text + sum);
    return 0;
}
