/*
 * Gives the engine its save-file operations and plain file reading on POSIX calls. Both
 * size-limited reads share readUpTo() and differ only in whether a link at the end of the path is
 * refused; both replacing functions share replaceWithMode() and differ only in permissions.
 * createTemporary() makes the names that removeTemporaries() later matches, so the two must change
 * together. The only state kept between calls is the open descriptor inside a PosixLock.
 */
#include "engine/posix/posix_files.h"

#include <dirent.h>
#include <fcntl.h>
#include <sys/stat.h>
#include <unistd.h>

#include <algorithm>
#include <cctype>
#include <cerrno>
#include <cstdint>
#include <cstdio>
#include <cstring>
#include <random>

namespace engine {
namespace {

// Temporary files are "<file>.tmp-" and this many random hex digits.
constexpr const char* kTempMark = ".tmp-";
// Must agree with the "%012llx" and the 48-bit mask in randomDigits(): 12 hex digits of 4 bits
// each.
constexpr size_t kTempDigits = 12;
constexpr int kMaxLinks = 40;

// write() may take only part of the data, so the loop goes on from where it stopped: of 10000
// bytes with 4096 taken, the next call offers the 5904 from offset 4096. An empty string succeeds
// without a call.
bool writeAll(int fd, const std::string& s) {
    size_t done = 0;
    while (done < s.size()) {
        const ssize_t n = ::write(fd, s.data() + done, s.size() - done);
        if (n < 0 && errno == EINTR)
            continue;
        // Zero counts as failure too, since retrying without progress could loop for ever.
        if (n <= 0)
            return false;
        done += static_cast<size_t>(n);
    }
    return true;
}

// "save.dat" gives ".", "/save.dat" gives "/" and "a/b/save.dat" gives "a/b", so the result can
// always be opened as a folder name.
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

// Two 32-bit draws are joined and the low 48 bits kept; zero padding keeps the length fixed even
// for small values.
std::string randomDigits() {
    std::random_device random;
    const std::uint64_t bits = (std::uint64_t{random()} << 32) ^ random();
    char digits[32];
    std::snprintf(digits, sizeof digits, "%012llx",
                  static_cast<unsigned long long>(bits & 0xffffffffffffull));
    return digits;
}

// A new file beside `path`, made now under a name nobody can guess with the permissions `mode`
// (less the umask), open for writing; -1 (errno set) when none can be made. Never opens what is
// already there, a planted link included.
int createTemporary(const std::string& path, std::string& name, mode_t mode) {
    for (int attempt = 0; attempt < 100; ++attempt) {
        name = path + kTempMark + randomDigits();
        const int fd =
            ::open(name.c_str(), O_WRONLY | O_CREAT | O_EXCL | O_NOFOLLOW | O_CLOEXEC, mode);
        // Only a name already taken is worth another try; any other error would meet the next name
        // as well.
        if (fd >= 0 || errno != EEXIST)
            return fd;
    }
    return -1;
}

// A POSIX record lock on a file of its own, released by closing the file.
class PosixLock final : public FileLock {
  public:
    explicit PosixLock(const std::string& name) {
        fd_ = ::open(name.c_str(), O_RDWR | O_CREAT | O_NOFOLLOW | O_CLOEXEC, 0600);
        if (fd_ < 0) {
            error_ = std::strerror(errno);
            return;
        }
        // The zeroed start and length make the lock cover the whole file, however large it grows.
        // Record locks belong to the process: closing any other descriptor of this file in the
        // program would drop the lock.
        struct flock lock {};
        lock.l_type = F_WRLCK;
        lock.l_whence = SEEK_SET;
        int result = 0;
        do {
            result = ::fcntl(fd_, F_SETLK, &lock);
        } while (result != 0 && errno == EINTR);
        if (result == 0) {
            held_ = true;
            return;
        }
        // POSIX lets a conflicting lock be reported by either error number.
        busy_ = errno == EACCES || errno == EAGAIN;
        error_ = busy_ ? "another program holds it" : std::strerror(errno);
    }
    ~PosixLock() override {
        if (fd_ >= 0)
            ::close(fd_);
    }
    PosixLock(const PosixLock&) = delete;
    PosixLock& operator=(const PosixLock&) = delete;

    bool held() const override { return held_; }
    const std::string& error() const override { return error_; }
    bool busy() const override { return busy_; }

  private:
    std::string error_;
    int fd_ = -1;
    bool held_ = false;
    bool busy_ = false;
};

// Reads a regular file of at most `maxSize` bytes without waiting for a pipe or a device;
// `flags` adds O_NOFOLLOW to refuse a link.
SmallFileRead readUpTo(const std::string& path, std::size_t maxSize, int flags) {
    SmallFileRead got;
    // O_NONBLOCK keeps the open from waiting for a pipe's writer, and O_NOCTTY keeps a terminal
    // from becoming the program's controlling one.
    const int fd = ::open(path.c_str(), O_RDONLY | O_NONBLOCK | O_NOCTTY | O_CLOEXEC | flags);
    if (fd < 0) {
        // The outcome starts as Missing, so nothing needs setting here.
        if (errno == ENOENT)
            return got;
        got.outcome =
            errno == ELOOP ? SmallFileRead::Outcome::Link : SmallFileRead::Outcome::Failed;
        got.error = errno;
        return got;
    }
    got.outcome = SmallFileRead::Outcome::Read;
    struct stat st {};
    // Asks the open descriptor, not the path, so the file checked is the one read even if the name
    // is replaced meanwhile.
    if (::fstat(fd, &st) != 0) {
        got.outcome = SmallFileRead::Outcome::Failed;
        got.error = errno;
    } else if (!S_ISREG(st.st_mode)) {
        got.outcome = SmallFileRead::Outcome::NotRegular;
    } else if (st.st_size > static_cast<off_t>(maxSize)) {
        got.outcome = SmallFileRead::Outcome::TooLarge;
    } else {
        char buf[1 << 14];
        for (;;) {
            const ssize_t n = ::read(fd, buf, sizeof buf);
            if (n < 0 && errno == EINTR)
                continue;
            if (n < 0) {
                got.outcome = SmallFileRead::Outcome::Failed;
                got.error = errno;
                break;
            }
            if (n == 0)
                break;
            got.text.append(buf, static_cast<size_t>(n));
            // The file may have grown since fstat(), so the limit is checked after each piece; the
            // text passes it by at most one buffer of 16384 bytes before the read stops. A file of
            // exactly `maxSize` bytes is accepted.
            if (got.text.size() > maxSize) {
                got.outcome = SmallFileRead::Outcome::TooLarge;
                break;
            }
        }
    }
    ::close(fd);
    // Part of a file is never handed out.
    if (got.outcome != SmallFileRead::Outcome::Read)
        got.text.clear();
    return got;
}

}  // namespace

const PosixFiles& posixFiles() {
    static const PosixFiles files;
    return files;
}

bool PosixFiles::isFile(const std::string& path) const {
    struct stat st {};
    return ::stat(path.c_str(), &st) == 0 && S_ISREG(st.st_mode);
}

bool PosixFiles::read(const std::string& path, std::string& out) const {
    return readWholeFile(path, out);
}

// fread() gives 0 both at the end and on an error, so ferror() decides which it was. An empty file
// is a success with an empty `out`.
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

// Each hop replaces the path by the link's target, a relative one being taken from the link's own
// folder: "/a/save" linking to "../b/save" becomes "/a/../b/save". Links that form a circle end
// after kMaxLinks hops with a path that is still a link.
std::string PosixFiles::followLinks(const std::string& path) const {
    std::string p = path;
    for (int hop = 0; hop < kMaxLinks; ++hop) {
        struct stat st {};
        if (::lstat(p.c_str(), &st) != 0 || !S_ISLNK(st.st_mode))
            return p;
        char target[4096];
        const ssize_t n = ::readlink(p.c_str(), target, sizeof target);
        // readlink() cuts a long target without saying so, so a full buffer is treated as
        // unreadable and the link's own path is returned.
        if (n <= 0 || static_cast<size_t>(n) == sizeof target)
            return p;
        const std::string t(target, static_cast<size_t>(n));
        p = t.front() == '/' ? t : folderOf(p) + "/" + t;
    }
    return p;
}

SmallFileRead PosixFiles::readSmall(const std::string& path, std::size_t maxSize) const {
    return readUpTo(path, maxSize, O_NOFOLLOW);
}

SmallFileRead readRegularFile(const std::string& path, std::size_t maxSize) {
    return readUpTo(path, maxSize, 0);
}

std::string whyNotRead(const SmallFileRead& read, std::size_t maxSize) {
    using Outcome = SmallFileRead::Outcome;
    switch (read.outcome) {
        case Outcome::Read:
            return {};
        case Outcome::Missing:
            return "does not exist";
        case Outcome::Link:
            return "is a link that is not followed";
        case Outcome::NotRegular:
            return "is not a regular file";
        case Outcome::TooLarge:
            return "is larger than " + std::to_string(maxSize) + " bytes";
        case Outcome::Failed:
            break;
    }
    return std::string("cannot be read: ") + std::strerror(read.error);
}

namespace {

// Replaces the file at `path` as replaceAtomically() says, with a file of permissions `mode`.
bool replaceWithMode(const std::string& path, const std::string& content, mode_t mode) {
    std::string tmp;
    const int fd = createTemporary(path, tmp, mode);
    if (fd < 0)
        return false;
    // The data must reach the disk before the rename; otherwise a crash could leave the final name
    // on an incomplete file.
    bool ok = writeAll(fd, content) && ::fsync(fd) == 0;
    // Keeps the error of a failed write or fsync, which close() may overwrite.
    const int savedErrno = errno;
    // close() comes first in the expression so that it runs even after a failed write.
    ok = (::close(fd) == 0) && ok;
    if (!ok || ::rename(tmp.c_str(), path.c_str()) != 0) {
        const int err = ok ? errno : savedErrno;
        ::unlink(tmp.c_str());
        errno = err;
        return false;
    }
    // Flushing the folder makes the rename itself last through a crash. The new file is already in
    // place by now, so the result is true whatever happens here.
    const int dir = ::open(folderOf(path).c_str(), O_RDONLY | O_DIRECTORY | O_CLOEXEC);
    if (dir >= 0) {
        ::fsync(dir);
        ::close(dir);
    }
    return true;
}

}  // namespace

bool PosixFiles::replaceAtomically(const std::string& path, const std::string& content) const {
    return replaceWithMode(path, content, 0600);
}

// With a umask of 022 the file gets 0644. The permissions of the file being replaced are not
// carried over.
bool replaceForSharing(const std::string& path, const std::string& content) {
    return replaceWithMode(path, content, 0666);
}

// For "save.dat" a match is "save.dat.tmp-" and 12 hex digits, 25 characters in all;
// "save.dat.tmp-old" is left alone. The temporary of a replace still under way would match too,
// hence the need for the lock.
void PosixFiles::removeTemporaries(const std::string& path) const {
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

std::unique_ptr<FileLock> PosixFiles::lock(const std::string& path) const {
    return std::make_unique<PosixLock>(path);
}

// Only ENOENT proves absence. A folder that may not be searched, for one, gives Unknown, so that a
// caller does not take an existing file for a missing one.
SaveFileSystem::Presence PosixFiles::presence(const std::string& path) const {
    struct stat st {};
    if (::lstat(path.c_str(), &st) == 0)
        return Presence::Present;
    return errno == ENOENT ? Presence::Absent : Presence::Unknown;
}

// An existing file at `to` is replaced without a warning.
bool PosixFiles::rename(const std::string& from, const std::string& to) const {
    return ::rename(from.c_str(), to.c_str()) == 0;
}

}  // namespace engine
