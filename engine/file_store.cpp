#include "engine/file_store.h"

#include <algorithm>
#include <cerrno>
#include <charconv>
#include <chrono>
#include <cstdint>
#include <cstdio>
#include <cstring>
#include <thread>

#include "engine/log.h"

namespace engine {
namespace {

constexpr const char* kHeader = "KIRNO-SAVE 1\n";
constexpr const char* kChecksumKey = "checksum=";
// What every version of the file begins with.
constexpr const char* kFileMark = "KIRNO-SAVE";
// Far above any real save file; a bigger file is something else.
constexpr std::size_t kMaxFileSize = 1 << 20;
constexpr int kMaxAsideCopies = 1000;
// How long a change still waiting for the lock at the end waits for it: half a second.
constexpr int kExitLockTries = 50;
constexpr std::chrono::milliseconds kExitLockPause{10};

std::uint32_t crc32(const std::string& data) {
    std::uint32_t crc = 0xffffffffu;
    for (unsigned char c : data) {
        crc ^= c;
        for (int k = 0; k < 8; ++k)
            crc = (crc >> 1) ^ (0xedb88320u & (0u - (crc & 1u)));
    }
    return ~crc;
}

// An exclusive lock on "<file>.lock" for as long as it lives.
class WriteLock {
  public:
    WriteLock(const SaveFileSystem& files, const std::string& file)
        : name_(file + ".lock"), lock_(files.lock(name_)) {}

    bool held() const { return lock_->held(); }
    // Another program holds it.
    bool busy() const { return lock_->busy(); }
    const std::string& name() const { return name_; }
    // Logs why the lock could not be had; the caller goes on without it.
    void report(const char* doing) const {
        log("could not lock \"%s\" (%s); %s without the lock", name_.c_str(),
            lock_->error().c_str(), doing);
    }

  private:
    std::string name_;
    std::unique_ptr<FileLock> lock_;
};

// Replaces the file at `path`, or the one its links lead to, as replaceAtomically() does.
bool replaceFile(const SaveFileSystem& files, const std::string& path, const std::string& content) {
    return files.replaceAtomically(files.followLinks(path), content);
}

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
Slot readSlot(const SaveFileSystem& files, const std::string& path) {
    Slot slot;
    SmallFileRead got = files.readSmall(path, kMaxFileSize);
    using Outcome = SmallFileRead::Outcome;
    switch (got.outcome) {
        case Outcome::Missing:
            return slot;
        case Outcome::Link:
            slot.problem = "\"" + path + "\" is a link that is not followed";
            break;
        case Outcome::Failed:
            slot.problem = "cannot read \"" + path + "\": " + std::strerror(got.error);
            break;
        case Outcome::NotRegular:
            slot.problem = path + " is not a regular file";
            break;
        case Outcome::TooLarge:
            slot.problem = path + " is too large to be a save file";
            break;
        case Outcome::Read:
            slot.text = std::move(got.text);
            break;
    }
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
std::string moveAside(const SaveFileSystem& files, const std::string& file) {
    for (int n = 1; n <= kMaxAsideCopies; ++n) {
        const std::string name = file + ".bad" + (n == 1 ? "" : "." + std::to_string(n));
        const SaveFileSystem::Presence there = files.presence(name);
        if (there == SaveFileSystem::Presence::Present)
            continue;
        if (there == SaveFileSystem::Presence::Unknown)
            return {};
        return files.rename(file, name) ? name : std::string();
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

std::string mergeStoreText(const std::string& base, const std::string& mine,
                           const std::string& theirs) {
    const auto own = decodeStore(mine);
    auto merged = decodeStore(theirs);
    if (!own || !merged)
        return mine;
    const auto before = decodeStore(base).value_or(std::map<std::string, int>{});
    for (const auto& [key, value] : *own) {
        const auto was = before.find(key);
        if (was == before.end() || was->second != value)
            (*merged)[key] = value;
    }
    return encodeStore(*merged);
}

std::string saveFileProblem(const std::string& path, const SaveFileSystem& files) {
    const Slot slot = readSlot(files, files.followLinks(path));
    return slot.state == Slot::State::Unusable ? slot.problem : std::string();
}

struct FileStore::Disk {
    bool found = false;  // the main file or the backup gave the values
    std::map<std::string, int> values;
    std::string mainText;  // the main file when it is good: the next backup
};

FileStore::FileStore(std::string path, const SaveFileSystem& files)
    : files_(files), path_(std::move(path)) {
    const std::string file = files_.followLinks(path_);
    WriteLock lock(files_, file);
    if (lock.held()) {
        files_.removeTemporaries(file);
        files_.removeTemporaries(file + ".bak");
    } else if (lock.busy()) {
        // Replaces are atomic, so the files read whole without the lock; only writing
        // (a repair or a save) waits for it.
        log("\"%s\" is held by another program; the save is read without it and written once "
            "it is free",
            lock.name().c_str());
    } else {
        lock.report("reading it");
    }
    values_ = readFiles(file, lock.held() || !lock.busy()).values;
}

FileStore::~FileStore() {
    // No frame follows: a program that holds the lock only for its write gets a moment to end
    // it, but one that is stopped does not hold up the exit.
    for (int attempt = 0; waitingForLock_ && attempt < kExitLockTries; ++attempt) {
        if (attempt > 0)
            std::this_thread::sleep_for(kExitLockPause);
        commit();
    }
    if (waitingForLock_)
        log("progress is not saved: another program still holds the lock on \"%s\"", path_.c_str());
}

void FileStore::refuse(const std::string& why) {
    log("%s; it is left as it is, and progress is not saved while it is there", why.c_str());
    if (refusal_.empty())
        refusal_ = why;
}

FileStore::Disk FileStore::readFiles(const std::string& file, bool mayWrite) {
    Disk disk;
    Slot main = readSlot(files_, file);
    if (main.state == Slot::State::Good) {
        disk.found = true;
        disk.values = std::move(main.values);
        disk.mainText = std::move(main.text);
        return disk;
    }
    if (main.state == Slot::State::Unusable) {
        refuse(main.problem);
    } else if (main.state == Slot::State::Damaged && !mayWrite) {
        log("save file \"%s\" is damaged; it is kept aside at the first save", file.c_str());
    } else if (main.state == Slot::State::Damaged) {
        const std::string aside = moveAside(files_, file);
        if (aside.empty()) {
            refuse("save file \"" + file + "\" is damaged and cannot be moved aside (" +
                   std::strerror(errno) + ")");
        } else {
            log("save file \"%s\" is damaged; kept as \"%s\"", file.c_str(), aside.c_str());
        }
    }
    const std::string backup = file + ".bak";
    Slot bak = readSlot(files_, backup);
    switch (bak.state) {
        case Slot::State::Good:
            disk.found = true;
            disk.values = std::move(bak.values);
            if (!refusal_.empty() || !mayWrite) {
                log("this run goes on with the progress in \"%s\"", backup.c_str());
            } else if (replaceFile(files_, file, bak.text)) {
                log("progress restored from \"%s\"", backup.c_str());
                disk.mainText = std::move(bak.text);
            } else {
                log("progress restored from \"%s\", but it could not be written back: %s",
                    backup.c_str(), std::strerror(errno));
            }
            break;
        case Slot::State::Damaged: {
            const std::string aside = mayWrite ? moveAside(files_, backup) : std::string();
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
    const std::string file = files_.followLinks(path_);
    WriteLock lock(files_, file);
    if (!lock.held() && lock.busy()) {
        // Never waited for in a frame, never written over without it: the change stays
        // pending, and every later commit (each frame's batch) tries again.
        if (!waitingForLock_)
            log("\"%s\" is held by another program; progress is saved once it is free",
                lock.name().c_str());
        waitingForLock_ = true;
        lastWriteOk_ = false;
        return;
    }
    if (!lock.held())
        lock.report("saving");
    if (waitingForLock_)
        log("the lock on \"%s\" is free again; saving", file.c_str());
    waitingForLock_ = false;
    // Another program may have saved since: its keys stay, and the ones set here go over
    // them. The values here stay this store's own view, so that setting a key to the value
    // it had here is no change even when the other program changed it.
    Disk disk = readFiles(file, true);
    if (!refusal_.empty()) {
        lastWriteOk_ = false;
        return;
    }
    std::map<std::string, int> written = disk.found ? std::move(disk.values) : values_;
    for (const auto& [key, value] : changed_)
        written[key] = value;

    if (!disk.mainText.empty()) {
        const std::string backup = file + ".bak";
        const Slot old = readSlot(files_, backup);
        if (old.state == Slot::State::Unusable) {
            log("%s; it is left as it is, and this save has no backup", old.problem.c_str());
        } else if (!replaceFile(files_, backup, disk.mainText)) {
            log("could not back up \"%s\": %s", file.c_str(), std::strerror(errno));
        }
    }
    lastWriteOk_ = replaceFile(files_, file, encodeStore(written));
    if (lastWriteOk_) {
        changed_.clear();
    } else {
        log("could not save \"%s\": %s; the previous file is kept", file.c_str(),
            std::strerror(errno));
    }
}

}  // namespace engine
