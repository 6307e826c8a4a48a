#include "engine/file_store.h"

#include <dirent.h>
#include <fcntl.h>
#include <sys/stat.h>
#include <unistd.h>

#include <algorithm>
#include <cctype>
#include <cerrno>
#include <charconv>
#include <cstdint>
#include <cstdio>
#include <cstring>
#include <ctime>
#include <random>

#include "engine/log.h"

namespace engine {
namespace {

constexpr const char* kHeader = "KIRNO-SAVE 1\n";
constexpr const char* kChecksumKey = "checksum=";
// What every version of the file begins with.
constexpr const char* kFileMark = "KIRNO-SAVE";
// Temporary files are "<file>.tmp-" and this many random hex digits.
constexpr const char* kTempMark = ".tmp-";
constexpr size_t kTempDigits = 12;
// Far above any real save file; a bigger file is something else.
constexpr off_t kMaxFileSize = 1 << 20;
constexpr int kMaxAsideCopies = 1000;
constexpr int kMaxLinks = 40;
// Another program holds the lock only while it writes, but may write many times in a row;
// ten seconds of waiting means it is stuck.
constexpr int kLockTries = 1000;
constexpr long kLockRetryNs = 10'000'000;

std::uint32_t crc32(const std::string& data) {
    std::uint32_t crc = 0xffffffffu;
    for (unsigned char c : data) {
        crc ^= c;
        for (int k = 0; k < 8; ++k)
            crc = (crc >> 1) ^ (0xedb88320u & (0u - (crc & 1u)));
    }
    return ~crc;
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

std::string baseName(const std::string& path) {
    const size_t slash = path.rfind('/');
    return slash == std::string::npos ? path : path.substr(slash + 1);
}

// The path with the symbolic links at its end followed, so that a linked save file is
// replaced where it lives. A link that leads nowhere yet gives the path it names.
std::string followLinks(const std::string& path) {
    std::string p = path;
    for (int hop = 0; hop < kMaxLinks; ++hop) {
        struct stat st {};
        if (::lstat(p.c_str(), &st) != 0 || !S_ISLNK(st.st_mode))
            return p;
        char target[4096];
        const ssize_t n = ::readlink(p.c_str(), target, sizeof target);
        if (n <= 0 || static_cast<size_t>(n) == sizeof target)
            return p;
        const std::string t(target, static_cast<size_t>(n));
        p = t.front() == '/' ? t : folderOf(p) + "/" + t;
    }
    return p;
}

std::string randomDigits() {
    std::random_device random;
    const std::uint64_t bits = (std::uint64_t{random()} << 32) ^ random();
    char digits[32];
    std::snprintf(digits, sizeof digits, "%012llx",
                  static_cast<unsigned long long>(bits & 0xffffffffffffull));
    return digits;
}

// A new file beside `path`, made now under a name nobody can guess and readable by its owner
// only, open for writing; -1 (errno set) when none can be made. Never opens what is already
// there, a planted link included.
int createTemporary(const std::string& path, std::string& name) {
    for (int attempt = 0; attempt < 100; ++attempt) {
        name = path + kTempMark + randomDigits();
        const int fd =
            ::open(name.c_str(), O_WRONLY | O_CREAT | O_EXCL | O_NOFOLLOW | O_CLOEXEC, 0600);
        if (fd >= 0 || errno != EEXIST)
            return fd;
    }
    return -1;
}

// Removes the temporary files of `path` that a program killed inside a write left behind.
// Only called with the lock held, when no write is under way.
void removeLeftovers(const std::string& path) {
    const std::string folder = folderOf(path);
    const std::string prefix = baseName(path) + kTempMark;
    DIR* dir = ::opendir(folder.c_str());
    if (!dir)
        return;
    while (const dirent* entry = ::readdir(dir)) {
        const std::string name = entry->d_name;
        if (name.size() == prefix.size() + kTempDigits &&
            name.compare(0, prefix.size(), prefix) == 0 &&
            std::all_of(name.begin() + static_cast<long>(prefix.size()), name.end(),
                        [](char c) { return std::isxdigit(static_cast<unsigned char>(c)); })) {
            ::unlink((folder + "/" + name).c_str());
        }
    }
    ::closedir(dir);
}

// An exclusive lock on "<file>.lock" for as long as it lives. A POSIX record lock goes with
// its process, so a program killed while saving never leaves the file locked.
class WriteLock {
  public:
    explicit WriteLock(const std::string& file) : name_(file + ".lock") {
        fd_ = ::open(name_.c_str(), O_RDWR | O_CREAT | O_NOFOLLOW | O_CLOEXEC, 0600);
        if (fd_ < 0) {
            error_ = std::strerror(errno);
            return;
        }
        struct flock lock {};
        lock.l_type = F_WRLCK;
        lock.l_whence = SEEK_SET;
        for (int attempt = 0;; ++attempt) {
            if (::fcntl(fd_, F_SETLK, &lock) == 0) {
                held_ = true;
                return;
            }
            const bool busy = errno == EACCES || errno == EAGAIN || errno == EINTR;
            if (!busy) {
                error_ = std::strerror(errno);
                return;
            }
            if (attempt == kLockTries) {
                error_ = "another program has held it for ten seconds";
                return;
            }
            const timespec pause{0, kLockRetryNs};
            ::nanosleep(&pause, nullptr);
        }
    }
    // Closing the file releases the lock.
    ~WriteLock() {
        if (fd_ >= 0)
            ::close(fd_);
    }
    WriteLock(const WriteLock&) = delete;
    WriteLock& operator=(const WriteLock&) = delete;

    bool held() const { return held_; }
    // Logs why the lock could not be had; the caller goes on without it.
    void report(const char* doing) const {
        log("could not lock \"%s\" (%s); %s without the lock", name_.c_str(), error_.c_str(),
            doing);
    }

  private:
    std::string name_;
    std::string error_;
    int fd_ = -1;
    bool held_ = false;
};

// One of the files as found on disk.
struct Slot {
    enum class State { Missing, Good, Damaged, Unusable };
    State state = State::Missing;
    std::string text;
    std::map<std::string, int> values;  // when good
    std::string problem;                // when unusable: what it is, for the log
};

// Whether a text could be a save file of any version: it begins with the mark, or with as
// much of it as a file cut short holds.
bool looksLikeSaveFile(const std::string& text) {
    const size_t n = std::min(text.size(), std::strlen(kFileMark));
    return text.compare(0, n, kFileMark, n) == 0;
}

// Reads the file without following a link and without waiting: a pipe or a device is only
// looked at, never read.
Slot readSlot(const std::string& path) {
    Slot slot;
    const int fd = ::open(path.c_str(), O_RDONLY | O_NONBLOCK | O_NOFOLLOW | O_NOCTTY | O_CLOEXEC);
    if (fd < 0) {
        if (errno == ENOENT)
            return slot;
        slot.state = Slot::State::Unusable;
        slot.problem = errno == ELOOP ? "\"" + path + "\" is a link that is not followed"
                                      : "cannot read \"" + path + "\": " + std::strerror(errno);
        return slot;
    }
    struct stat st {};
    if (::fstat(fd, &st) != 0) {
        slot.problem = "cannot read \"" + path + "\": " + std::strerror(errno);
    } else if (!S_ISREG(st.st_mode)) {
        slot.problem = path + " is not a regular file";
    } else if (st.st_size > kMaxFileSize) {
        slot.problem = path + " is too large to be a save file";
    } else {
        char buf[1 << 14];
        for (;;) {
            const ssize_t n = ::read(fd, buf, sizeof buf);
            if (n < 0 && errno == EINTR)
                continue;
            if (n < 0) {
                slot.problem = "cannot read \"" + path + "\": " + std::strerror(errno);
                break;
            }
            if (n == 0)
                break;
            slot.text.append(buf, static_cast<size_t>(n));
            if (slot.text.size() > static_cast<size_t>(kMaxFileSize)) {
                slot.problem = path + " is too large to be a save file";
                break;
            }
        }
    }
    ::close(fd);
    if (!slot.problem.empty()) {
        slot.state = Slot::State::Unusable;
    } else if (auto values = decodeStore(slot.text)) {
        slot.state = Slot::State::Good;
        slot.values = std::move(*values);
    } else if (looksLikeSaveFile(slot.text)) {
        slot.state = Slot::State::Damaged;
    } else {
        slot.state = Slot::State::Unusable;
        slot.problem = path + " is not a save file (it does not begin with \"" + kFileMark + "\")";
    }
    return slot;
}

// Renames a damaged file to the first free one of "<file>.bad", "<file>.bad.2", ..., so that
// no earlier copy is lost; the new name, or "" (errno set) when it could not.
std::string moveAside(const std::string& file) {
    for (int n = 1; n <= kMaxAsideCopies; ++n) {
        const std::string name = file + ".bad" + (n == 1 ? "" : "." + std::to_string(n));
        struct stat st {};
        if (::lstat(name.c_str(), &st) == 0)
            continue;
        if (errno != ENOENT)
            return {};
        return ::rename(file.c_str(), name.c_str()) == 0 ? name : std::string();
    }
    errno = EEXIST;
    return {};
}

}  // namespace

std::string encodeStore(const std::map<std::string, int>& values) {
    std::string body = kHeader;
    for (const auto& [key, value] : values) {
        if (!isValidStoreKey(key))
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
        if (!isValidStoreKey(key) || ec != std::errc() || ptr != last || first == last)
            return std::nullopt;
        values[key] = value;
    }
    return values;
}

bool replaceFileAtomically(const std::string& path, const std::string& content) {
    const std::string target = followLinks(path);
    std::string tmp;
    const int fd = createTemporary(target, tmp);
    if (fd < 0)
        return false;
    bool ok = writeAll(fd, content) && ::fsync(fd) == 0;
    const int savedErrno = errno;
    ok = (::close(fd) == 0) && ok;
    if (!ok || ::rename(tmp.c_str(), target.c_str()) != 0) {
        const int err = ok ? errno : savedErrno;
        ::unlink(tmp.c_str());
        errno = err;
        return false;
    }
    const int dir = ::open(folderOf(target).c_str(), O_RDONLY | O_DIRECTORY | O_CLOEXEC);
    if (dir >= 0) {
        ::fsync(dir);
        ::close(dir);
    }
    return true;
}

std::string saveFileProblem(const std::string& path) {
    const Slot slot = readSlot(followLinks(path));
    return slot.state == Slot::State::Unusable ? slot.problem : std::string();
}

struct FileStore::Disk {
    bool found = false;  // the main file or the backup gave the values
    std::map<std::string, int> values;
    std::string mainText;  // the main file when it is good: the next backup
};

FileStore::FileStore(std::string path) : path_(std::move(path)) {
    const std::string file = followLinks(path_);
    WriteLock lock(file);
    if (lock.held()) {
        removeLeftovers(file);
        removeLeftovers(file + ".bak");
    } else {
        lock.report("reading it");
    }
    values_ = readFiles(file).values;
}

void FileStore::refuse(const std::string& why) {
    log("%s; it is left as it is, and progress is not saved while it is there", why.c_str());
    if (refusal_.empty())
        refusal_ = why;
}

FileStore::Disk FileStore::readFiles(const std::string& file) {
    Disk disk;
    Slot main = readSlot(file);
    if (main.state == Slot::State::Good) {
        disk.found = true;
        disk.values = std::move(main.values);
        disk.mainText = std::move(main.text);
        return disk;
    }
    if (main.state == Slot::State::Unusable) {
        refuse(main.problem);
    } else if (main.state == Slot::State::Damaged) {
        const std::string aside = moveAside(file);
        if (aside.empty()) {
            refuse("save file \"" + file + "\" is damaged and cannot be moved aside (" +
                   std::strerror(errno) + ")");
        } else {
            log("save file \"%s\" is damaged; kept as \"%s\"", file.c_str(), aside.c_str());
        }
    }
    const std::string backup = file + ".bak";
    Slot bak = readSlot(backup);
    switch (bak.state) {
        case Slot::State::Good:
            disk.found = true;
            disk.values = std::move(bak.values);
            if (!refusal_.empty()) {
                log("this run goes on with the progress in \"%s\"", backup.c_str());
            } else if (replaceFileAtomically(file, bak.text)) {
                log("progress restored from \"%s\"", backup.c_str());
                disk.mainText = std::move(bak.text);
            } else {
                log("progress restored from \"%s\", but it could not be written back: %s",
                    backup.c_str(), std::strerror(errno));
            }
            break;
        case Slot::State::Damaged: {
            const std::string aside = moveAside(backup);
            log("backup \"%s\" is damaged%s%s; starting with no saved progress", backup.c_str(),
                aside.empty() ? "" : "; kept as ", aside.c_str());
            break;
        }
        case Slot::State::Unusable:
            refuse(bak.problem);
            break;
        case Slot::State::Missing:
            if (main.state != Slot::State::Missing)
                log("no usable backup of \"%s\"; starting with no saved progress", file.c_str());
            break;
    }
    return disk;
}

int FileStore::getInt(const std::string& key, int defaultValue) const {
    auto it = values_.find(key);
    return it == values_.end() ? defaultValue : it->second;
}

void FileStore::setInt(const std::string& key, int value) {
    if (!isValidStoreKey(key)) {
        log("refusing to store the key \"%s\"", key.c_str());
        return;
    }
    auto it = values_.find(key);
    if (it == values_.end() || it->second != value) {
        values_[key] = value;
        changed_[key] = value;
    } else if (lastWriteOk_) {
        return;  // nothing new
    }
    // After a failed write, even an unchanged value tries again what is still unwritten.
    if (!inBatch())
        commit();
}

void FileStore::commit() {
    if (changed_.empty())
        return;
    if (!refusal_.empty()) {
        if (!refusalRepeated_)
            log("progress is not saved: %s", refusal_.c_str());
        refusalRepeated_ = true;
        lastWriteOk_ = false;
        return;
    }
    const std::string file = followLinks(path_);
    WriteLock lock(file);
    if (!lock.held())
        lock.report("saving");
    // Another program may have saved since: its keys stay, and the ones set here go over
    // them. The values here stay this store's own view, so that setting a key to the value
    // it had here is no change even when the other program changed it.
    Disk disk = readFiles(file);
    if (!refusal_.empty()) {
        lastWriteOk_ = false;
        return;
    }
    std::map<std::string, int> written = disk.found ? std::move(disk.values) : values_;
    for (const auto& [key, value] : changed_)
        written[key] = value;

    if (!disk.mainText.empty()) {
        const std::string backup = file + ".bak";
        const Slot old = readSlot(backup);
        if (old.state == Slot::State::Unusable) {
            log("%s; it is left as it is, and this save has no backup", old.problem.c_str());
        } else if (!replaceFileAtomically(backup, disk.mainText)) {
            log("could not back up \"%s\": %s", file.c_str(), std::strerror(errno));
        }
    }
    lastWriteOk_ = replaceFileAtomically(file, encodeStore(written));
    if (lastWriteOk_) {
        changed_.clear();
    } else {
        log("could not save \"%s\": %s; the previous file is kept", file.c_str(),
            std::strerror(errno));
    }
}

}  // namespace engine
