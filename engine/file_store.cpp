#include "engine/file_store.h"

#include <fcntl.h>
#include <sys/stat.h>
#include <unistd.h>
#include <cerrno>
#include <charconv>
#include <cstdio>
#include <cstring>

#include "engine/file_utils.h"
#include "engine/log.h"

namespace engine {
namespace {

constexpr const char* kHeader = "KIRNO-SAVE 1\n";
constexpr const char* kChecksumKey = "checksum=";

std::uint32_t crc32(const std::string& data) {
    std::uint32_t crc = 0xffffffffu;
    for (unsigned char c : data) {
        crc ^= c;
        for (int k = 0; k < 8; ++k)
            crc = (crc >> 1) ^ (0xedb88320u & (0u - (crc & 1u)));
    }
    return ~crc;
}

bool validKey(const std::string& key) {
    if (key.empty() || key.size() > 64)
        return false;
    for (char c : key) {
        const bool ok = (c >= 'a' && c <= 'z') || (c >= 'A' && c <= 'Z') ||
                        (c >= '0' && c <= '9') || c == '_' || c == '-' || c == '.';
        if (!ok)
            return false;
    }
    return true;
}

bool writeAll(int fd, const std::string& s) {
    size_t done = 0;
    while (done < s.size()) {
        const ssize_t n = ::write(fd, s.data() + done, s.size() - done);
        if (n < 0 && errno == EINTR)
            continue;
        if (n <= 0)
            return false;
        done += static_cast<size_t>(n);
    }
    return true;
}

std::string folderOf(const std::string& path) {
    const size_t slash = path.rfind('/');
    if (slash == std::string::npos)
        return ".";
    return slash == 0 ? "/" : path.substr(0, slash);
}

}  // namespace

std::string encodeStore(const std::map<std::string, int>& values) {
    std::string body = kHeader;
    for (const auto& [key, value] : values) {
        if (!validKey(key))
            continue;
        body += key + "=" + std::to_string(value) + "\n";
    }
    char sum[32];
    std::snprintf(sum, sizeof sum, "%s%08x\n", kChecksumKey, crc32(body));
    return body + sum;
}

std::optional<std::map<std::string, int>> decodeStore(const std::string& text) {
    const size_t headerLen = std::strlen(kHeader);
    if (text.compare(0, headerLen, kHeader) != 0)
        return std::nullopt;
    const size_t sumPos = text.rfind(kChecksumKey);
    if (sumPos == std::string::npos || sumPos < headerLen || text[sumPos - 1] != '\n') {
        return std::nullopt;
    }
    const std::string body = text.substr(0, sumPos);
    char expected[16];
    std::snprintf(expected, sizeof expected, "%08x\n", crc32(body));
    if (text.compare(sumPos + std::strlen(kChecksumKey), std::string::npos, expected) != 0) {
        return std::nullopt;
    }
    std::map<std::string, int> values;
    size_t pos = headerLen;
    while (pos < body.size()) {
        const size_t end = body.find('\n', pos);
        if (end == std::string::npos)
            return std::nullopt;
        const std::string line = body.substr(pos, end - pos);
        pos = end + 1;
        const size_t eq = line.find('=');
        if (eq == std::string::npos)
            return std::nullopt;
        const std::string key = line.substr(0, eq);
        int value = 0;
        const char* first = line.data() + eq + 1;
        const char* last = line.data() + line.size();
        auto [ptr, ec] = std::from_chars(first, last, value);
        if (!validKey(key) || ec != std::errc() || ptr != last || first == last)
            return std::nullopt;
        values[key] = value;
    }
    return values;
}

bool replaceFileAtomically(const std::string& path, const std::string& content) {
    const std::string tmp = path + ".tmp";
    const int fd = ::open(tmp.c_str(), O_WRONLY | O_CREAT | O_TRUNC | O_CLOEXEC, 0644);
    if (fd < 0)
        return false;
    bool ok = writeAll(fd, content) && ::fsync(fd) == 0;
    const int savedErrno = errno;
    ok = (::close(fd) == 0) && ok;
    if (!ok || ::rename(tmp.c_str(), path.c_str()) != 0) {
        const int err = ok ? errno : savedErrno;
        ::unlink(tmp.c_str());
        errno = err;
        return false;
    }
    const int dir = ::open(folderOf(path).c_str(), O_RDONLY | O_DIRECTORY | O_CLOEXEC);
    if (dir >= 0) {
        ::fsync(dir);
        ::close(dir);
    }
    return true;
}

FileStore::FileStore(std::string path) : path_(std::move(path)) {
    std::string text;
    if (!readWholeFile(path_, text))
        return;  // no file yet: first run
    if (auto values = decodeStore(text)) {
        values_ = std::move(*values);
        return;
    }
    const std::string aside = path_ + ".bad";
    log("save file \"%s\" is damaged; kept as \"%s\"", path_.c_str(), aside.c_str());
    std::rename(path_.c_str(), aside.c_str());
    std::string backup;
    if (readWholeFile(path_ + ".bak", backup)) {
        if (auto values = decodeStore(backup)) {
            log("progress restored from \"%s.bak\"", path_.c_str());
            values_ = std::move(*values);
            return;
        }
    }
    log("no usable backup of \"%s\"; starting with no saved progress", path_.c_str());
}

int FileStore::getInt(const std::string& key, int defaultValue) const {
    auto it = values_.find(key);
    return it == values_.end() ? defaultValue : it->second;
}

void FileStore::setInt(const std::string& key, int value) {
    if (!validKey(key)) {
        log("refusing to store the key \"%s\"", key.c_str());
        return;
    }
    auto it = values_.find(key);
    if (it != values_.end() && it->second == value && lastWriteOk_)
        return;  // nothing new
    values_[key] = value;
    std::string current;
    if (readWholeFile(path_, current) && decodeStore(current) &&
        !replaceFileAtomically(path_ + ".bak", current)) {
        log("could not back up \"%s\": %s", path_.c_str(), std::strerror(errno));
    }
    lastWriteOk_ = replaceFileAtomically(path_, encodeStore(values_));
    if (!lastWriteOk_) {
        log("could not save \"%s\": %s; the previous file is kept", path_.c_str(),
            std::strerror(errno));
    }
}

}  // namespace engine
