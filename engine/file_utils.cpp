#include "engine/file_utils.h"

#include <sys/stat.h>
#include <cstdio>
#include <filesystem>

namespace engine {
namespace {

bool isRegularFile(const std::string& path) {
    struct stat st {};
    return ::stat(path.c_str(), &st) == 0 && S_ISREG(st.st_mode);
}

bool climbsOut(const std::string& name) {
    size_t start = 0;
    while (start <= name.size()) {
        size_t end = name.find('/', start);
        if (end == std::string::npos)
            end = name.size();
        if (name.compare(start, end - start, "..") == 0 && end - start == 2)
            return true;
        start = end + 1;
    }
    return false;
}

}  // namespace

void FileUtils::addSearchPath(const std::string& dir) {
    // A relative folder is taken from the working folder of now, once, so that every path
    // found in it can be opened again as it is.
    std::error_code ec;
    std::string d = dir;
    if (!d.empty() && d.front() != '/') {
        const std::filesystem::path absolute = std::filesystem::absolute(d, ec);
        if (!ec)
            d = absolute.lexically_normal().string();
    }
    while (d.size() > 1 && d.back() == '/')
        d.pop_back();
    searchPaths_.push_back(d);
}

std::string FileUtils::fullPathFor(const std::string& name) const {
    if (name.empty() || climbsOut(name))
        return {};
    if (name.front() == '/')
        return isRegularFile(name) ? name : std::string();
    for (const std::string& dir : searchPaths_) {
        std::string path = dir + "/" + name;
        if (isRegularFile(path))
            return path;
    }
    return {};
}

bool readWholeFile(const std::string& path, std::string& out) {
    out.clear();
    std::FILE* f = std::fopen(path.c_str(), "rb");
    if (!f)
        return false;
    char buf[1 << 16];
    size_t n = 0;
    while ((n = std::fread(buf, 1, sizeof buf, f)) > 0)
        out.append(buf, n);
    const bool ok = !std::ferror(f);
    std::fclose(f);
    if (!ok)
        out.clear();
    return ok;
}

std::string FileUtils::readText(const std::string& name) const {
    std::string text;
    const std::string path = fullPathFor(name);
    if (!path.empty())
        readWholeFile(path, text);
    return text;
}

std::vector<std::uint8_t> FileUtils::readBytes(const std::string& name) const {
    const std::string text = readText(name);
    return {text.begin(), text.end()};
}

}  // namespace engine
