/*
 * Gives a test its own folder on disk, removed with the TempDir object, and makes the text files,
 * one-colour pictures and bare PNG headers that tests load.
 */
#include "support/pictures.h"

#include <stb/stb_image_write.h>
#include <cstdio>
#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <stdexcept>

namespace testing_support {

TempDir::TempDir() {
    std::string tmpl = (std::filesystem::temp_directory_path() / "kirno-test-XXXXXX").string();
    // mkdtemp overwrites the six X's in place, so it needs a writable buffer, and tmpl holds the
    // real path only afterwards.
    if (!mkdtemp(tmpl.data()))
        throw std::runtime_error("mkdtemp failed");
    path_ = tmpl;
}

TempDir::~TempDir() {
    // With an error code, a failed removal does not throw out of the destructor.
    std::error_code ec;
    std::filesystem::remove_all(path_, ec);
}

std::string TempDir::write(const std::string& name, const std::string& content) const {
    const std::string p = file(name);
    std::FILE* f = std::fopen(p.c_str(), "wb");
    if (!f)
        throw std::runtime_error("cannot write " + p);
    std::fwrite(content.data(), 1, content.size(), f);
    std::fclose(f);
    return p;
}

void writePng(const std::string& path, int width, int height) {
    std::vector<unsigned char> rgba(static_cast<size_t>(width) * static_cast<size_t>(height) * 4,
                                    200);
    if (!stbi_write_png(path.c_str(), width, height, 4, rgba.data(), width * 4)) {
        throw std::runtime_error("cannot write " + path);
    }
}

void writePngHeader(const std::string& path, int width, int height) {
    std::string bytes = "\x89PNG\r\n\x1a\n";
    const auto put32 = [&bytes](unsigned v) {
        // Highest byte first, as PNG stores numbers: 300 becomes 00 00 01 2c.
        for (int shift = 24; shift >= 0; shift -= 8)
            bytes += static_cast<char>((v >> shift) & 0xff);
    };
    // The length of the IHDR data: two four-byte sizes and the five bytes below.
    put32(13);
    bytes += "IHDR";
    put32(static_cast<unsigned>(width));
    put32(static_cast<unsigned>(height));
    // The explicit 5 keeps the zero bytes; without it the string would end after two.
    bytes += std::string("\x08\x06\x00\x00\x00", 5);  // 8 bits, RGBA, no interlace
    put32(0);                                         // the check sum, which is not read
    std::ofstream(path, std::ios::binary) << bytes;
}

}  // namespace testing_support
