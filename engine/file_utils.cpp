/*
 * Turns a resource name into a path by asking the source, folder by folder, whether the file is
 * there, then reads that path whole through the same source. The reads build on each other: bytes
 * are copied from the text, and the text comes from the lookup followed by a path read. Until a
 * source is set, lookups give an empty path and reads give nothing.
 */
#include "engine/file_utils.h"

namespace engine {
namespace {

// Compares whole segments between slashes, so "a/../b" is caught while "a..b" passes.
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
    std::string d = dir;
    while (d.size() > 1 && d.back() == '/')
        d.pop_back();
    searchPaths_.push_back(d);
}

std::string FileUtils::fullPathFor(const std::string& name) const {
    if (!source_ || name.empty() || climbsOut(name))
        return {};
    if (name.front() == '/')
        return source_->isFile(name) ? name : std::string();
    for (const std::string& dir : searchPaths_) {
        const std::string prefix = dir.empty() ? std::string() : dir + "/";
        // The language folder is tried before moving on, so a default file in an earlier folder
        // wins over a translated one in a later folder.
        if (!languageFolder_.empty()) {
            std::string path = prefix + languageFolder_ + "/" + name;
            if (source_->isFile(path))
                return path;
        }
        std::string path = prefix + name;
        if (source_->isFile(path))
            return path;
    }
    return {};
}

bool FileUtils::readPath(const std::string& path, std::string& out) const {
    if (!source_) {
        out.clear();
        return false;
    }
    return source_->read(path, out);
}

std::string FileUtils::readText(const std::string& name) const {
    std::string text;
    const std::string path = fullPathFor(name);
    if (!path.empty())
        readPath(path, text);
    return text;
}

std::vector<std::uint8_t> FileUtils::readBytes(const std::string& name) const {
    const std::string text = readText(name);
    return {text.begin(), text.end()};
}

}  // namespace engine
