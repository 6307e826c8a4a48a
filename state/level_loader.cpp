// Reading the level files: JSON arrays of objects whose members hold integers as strings.
#include "state/level_loader.h"

#include <algorithm>
#include <climits>
#include <cstdint>
#include <filesystem>
#include <string>
#include <system_error>
#include <vector>

#include "engine/engine.h"
#include "engine/file_utils.h"
#include "engine/log.h"
#include "state/json_reader.h"
#include "state/level_document.h"

namespace {

int MemberValue(const rapidjson::Value& object, const char* key) {
    const auto member = object.FindMember(key);
    if (member == object.MemberEnd() || !member->value.IsString()) {
        return 0;
    }
    return LevelValueToInt({member->value.GetString(), member->value.GetStringLength()});
}

}  // namespace

std::string LevelFileTooLarge(std::uintmax_t bytes) {
    return "is " + std::to_string(bytes) + " bytes long; a level file may have at most " +
           std::to_string(kMaxLevelFileBytes);
}

int LevelValueToInt(std::string_view text) {
    size_t i = 0;
    // White space as isspace() has it in the C locale.
    while (i < text.size() && (text[i] == ' ' || (text[i] >= '\t' && text[i] <= '\r'))) {
        ++i;
    }
    bool negative = false;
    if (i < text.size() && (text[i] == '+' || text[i] == '-')) {
        negative = text[i] == '-';
        ++i;
    }
    // The magnitude stops growing just past INT_MAX, so any number of digits is safe.
    constexpr long long kCap = static_cast<long long>(INT_MAX) + 1;
    long long magnitude = 0;
    for (; i < text.size() && text[i] >= '0' && text[i] <= '9'; ++i) {
        magnitude = std::min(magnitude * 10 + (text[i] - '0'), kCap);
    }
    return static_cast<int>(negative ? -magnitude : std::min(magnitude, kCap - 1));
}

std::string ParseLevelText(std::string_view text, kirno_json::Document& doc) {
    if (text.size() > kMaxLevelFileBytes) {
        return LevelFileTooLarge(text.size());
    }
    if (text.find_first_not_of(" \t\n\r") == std::string_view::npos) {
        return "is empty";
    }
    const kirno_json::ReadResult read = kirno_json::Read(text, doc, kMaxLevelFileBytes);
    if (read.fault == kirno_json::ReadResult::Fault::NulByte) {
        return "contains a NUL byte";
    }
    if (!read) {
        return "is not valid JSON in UTF-8 (kirno-lint shows where)";
    }
    return {};
}

std::string ReadLevelEntries(const rapidjson::Value& root, std::span<const char* const> keys,
                             const LevelRecordFn& onRecord) {
    if (!root.IsArray()) {
        return "is not a JSON array of entries";
    }
    if (root.Size() > kMaxLevelEntries) {
        return "has " + std::to_string(root.Size()) + " entries; a level file may have at most " +
               std::to_string(kMaxLevelEntries);
    }
    // Every value is checked before the first record is handed on: a refused file gives none.
    std::vector<int> values;
    int at = 0;
    for (const rapidjson::Value& element : root.GetArray()) {
        // An entry of another kind is no piece the game could make: the file is broken.
        if (!element.IsObject()) {
            return "entry " + std::to_string(at) + " is not an object";
        }
        for (const char* key : keys) {
            const int value = MemberValue(element, key);
            if (value < kMinLevelValue || value > kMaxLevelValue) {
                return "entry " + std::to_string(at) + ": \"" + key + "\" is " +
                       std::to_string(value) + ", outside the range " +
                       std::to_string(kMinLevelValue) + " to " + std::to_string(kMaxLevelValue) +
                       " the game accepts";
            }
            values.push_back(value);
        }
        ++at;
    }
    for (int r = 0; r < at; ++r) {
        onRecord(std::span<const int>(values).subspan(static_cast<size_t>(r) * keys.size(),
                                                      keys.size()));
    }
    return {};
}

std::string ReadLevelText(std::string_view text, std::span<const char* const> keys,
                          const LevelRecordFn& onRecord) {
    kirno_json::Document doc;
    if (std::string why = ParseLevelText(text, doc); !why.empty()) {
        return why;
    }
    return ReadLevelEntries(doc, keys, onRecord);
}

bool ReadLevelRecords(std::string_view text, std::span<const char* const> keys,
                      const LevelRecordFn& onRecord) {
    return ReadLevelText(text, keys, onRecord).empty();
}

bool LoadLevelFile(const std::string& fileName, std::span<const char* const> keys,
                   const LevelRecordFn& onRecord) {
    const std::string path = engine::files().fullPathFor(fileName);
    std::string reason;
    if (path.empty()) {
        reason = "not found in any resource folder";
    } else {
        // A plain file is measured before it is read, so a huge one is never read at all; a
        // file the platform reads another way (a package's asset) is measured once read.
        std::error_code error;
        const std::uintmax_t size = std::filesystem::file_size(path, error);
        std::string text;
        if (!error && size > kMaxLevelFileBytes) {
            reason = LevelFileTooLarge(size);
        } else if (!engine::files().readPath(path, text)) {
            reason = "cannot be read";
        } else {
            reason = ReadLevelText(text, keys, onRecord);
        }
    }
    if (reason.empty()) {
        return true;
    }
    engine::log("====");
    engine::log("%s: %s", (path.empty() ? fileName : path).c_str(), reason.c_str());
    return false;
}
