#include "engine/sdl/sdl_files.h"

#include <filesystem>

namespace engine {

bool SdlFileSource::isFile(const std::string& path) const {
    // What the file system knows must be a regular file: opening a FIFO would block. What it
    // does not know may still be a stream SDL can open (an asset inside an Android package).
    std::error_code ec;
    const auto status = std::filesystem::status(path, ec);
    if (std::filesystem::exists(status))
        return std::filesystem::is_regular_file(status);
    SDL_RWops* rw = open(path);
    if (!rw)
        return false;
    SDL_RWclose(rw);
    return true;
}

bool SdlFileSource::read(const std::string& path, std::string& out) const {
    out.clear();
    SDL_RWops* rw = open(path);
    if (!rw)
        return false;
    const Sint64 size = SDL_RWsize(rw);
    if (size > 0)
        out.reserve(static_cast<size_t>(size));
    char buf[1 << 16];
    size_t n = 0;
    while ((n = SDL_RWread(rw, buf, 1, sizeof buf)) > 0)
        out.append(buf, n);
    // SDL_RWread says 0 both at the end and on an error; a known size tells them apart.
    const bool ok = size < 0 || static_cast<Sint64>(out.size()) == size;
    SDL_RWclose(rw);
    if (!ok)
        out.clear();
    return ok;
}

SDL_RWops* SdlFileSource::open(const std::string& path) const {
    return SDL_RWFromFile(path.c_str(), "rb");
}

}  // namespace engine
