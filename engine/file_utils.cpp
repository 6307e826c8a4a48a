#include "engine/file_utils.h"

#include <sys/stat.h>
#include <cstdio>

namespace engine {
namespace {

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

const PlainFileSource FileUtils::kPlainFiles;

bool PlainFileSource::isFile(const std::string& path) const {
    struct stat st {};
    return ::stat(path.c_str(), &st) == 0 && S_ISREG(st.st_mode);
}

bool PlainFileSource::read(const std::string& path, std::string& out) const {
    return readWholeFile(path, out);
}

void FileUtils::addSearchPath(const std::string& dir) {
    std::string d = dir;
    while (d.size() > 1 && d.back() == '/')
        d.pop_back();
    searchPaths_.push_back(d);
}

std::string FileUtils::fullPathFor(const std::string& name) const {
    if (name.empty() || climbsOut(name))
        return {};
    if (name.front() == '/')
        return source_->isFile(name) ? name : std::string();
    for (const std::string& dir : searchPaths_) {
        std::string path = dir.empty() ? name : dir + "/" + name;
        if (source_->isFile(path))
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
        source_->read(path, text);
    return text;
}

std::vector<std::uint8_t> FileUtils::readBytes(const std::string& name) const {
    const std::string text = readText(name);
    return {text.begin(), text.end()};
}

}  // namespace engine
