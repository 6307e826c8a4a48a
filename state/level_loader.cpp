// Reading the level files: JSON arrays of objects whose members hold integers as strings.
#include "state/level_loader.h"

#include <rapidjson/document.h>
#include <rapidjson/encodedstream.h>
#include <rapidjson/memorystream.h>
#include <rapidjson/reader.h>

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

namespace {

// Iterative: deep nesting costs heap, not stack. Numbers as strings: the number parser's
// exponent arithmetic overflows on inputs like 1E-2147483636. Validation: strings must be UTF-8.
constexpr unsigned kParseFlags = rapidjson::kParseIterativeFlag |
                                 rapidjson::kParseNumbersAsStringsFlag |
                                 rapidjson::kParseValidateEncodingFlag;

// Passes the parse events on to the document, but stores every number as null: kept as its
// text, a number would look like a string value, and level values must be strings.
struct NumbersAsNull {
    rapidjson::Document& doc;

    bool Null() { return doc.Null(); }
    bool Bool(bool b) { return doc.Bool(b); }
    bool Int(int) { return doc.Null(); }
    bool Uint(unsigned) { return doc.Null(); }
    bool Int64(std::int64_t) { return doc.Null(); }
    bool Uint64(std::uint64_t) { return doc.Null(); }
    bool Double(double) { return doc.Null(); }
    bool RawNumber(const char*, rapidjson::SizeType, bool) { return doc.Null(); }
    bool String(const char* s, rapidjson::SizeType n, bool copy) { return doc.String(s, n, copy); }
    bool StartObject() { return doc.StartObject(); }
    bool Key(const char* s, rapidjson::SizeType n, bool copy) { return doc.Key(s, n, copy); }
    bool EndObject(rapidjson::SizeType n) { return doc.EndObject(n); }
    bool StartArray() { return doc.StartArray(); }
    bool EndArray(rapidjson::SizeType n) { return doc.EndArray(n); }
};

// Parses the whole text by its length; false when it is not one well-formed JSON value.
bool ParseDocument(std::string_view text, rapidjson::Document& doc) {
    // No JSON text holds a raw NUL, and the memory stream would take one for the end of input.
    if (text.find('\0') != std::string_view::npos) {
        return false;
    }
    bool parsed = false;
    auto generator = [&](rapidjson::Document& target) {
        rapidjson::MemoryStream bytes(text.data(), text.size());
        rapidjson::EncodedInputStream<rapidjson::UTF8<>, rapidjson::MemoryStream> input(bytes);
        rapidjson::Reader reader;
        NumbersAsNull handler{target};
        parsed = !reader.Parse<kParseFlags>(input, handler).IsError();
        return parsed;
    };
    doc.Populate(generator);
    return parsed;
}

int MemberValue(const rapidjson::Value& object, const char* key) {
    const auto member = object.FindMember(key);
    if (member == object.MemberEnd() || !member->value.IsString()) {
        return 0;
    }
    return LevelValueToInt({member->value.GetString(), member->value.GetStringLength()});
}

std::string TooLarge(std::uintmax_t bytes) {
    return "is " + std::to_string(bytes) + " bytes long; a level file may have at most " +
           std::to_string(kMaxLevelFileBytes);
}

}  // namespace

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

std::string ReadLevelText(std::string_view text, std::span<const char* const> keys,
                          const LevelRecordFn& onRecord) {
    if (text.size() > kMaxLevelFileBytes) {
        return TooLarge(text.size());
    }
    if (text.find_first_not_of(" \t\n\r") == std::string_view::npos) {
        return "is empty";
    }
    if (text.find('\0') != std::string_view::npos) {
        return "contains a NUL byte";
    }
    rapidjson::Document doc;
    if (!ParseDocument(text, doc)) {
        return "is not valid JSON in UTF-8 (kirno-lint shows where)";
    }
    if (!doc.IsArray()) {
        return "is not a JSON array of entries";
    }
    if (doc.Size() > kMaxLevelEntries) {
        return "has " + std::to_string(doc.Size()) + " entries; a level file may have at most " +
               std::to_string(kMaxLevelEntries);
    }
    // Every value is checked before the first record is handed on: a refused file gives none.
    std::vector<int> values;
    size_t records = 0;
    int at = 0;
    for (const rapidjson::Value& element : doc.GetArray()) {
        if (element.IsObject()) {
            ++records;
            for (const char* key : keys) {
                const int value = MemberValue(element, key);
                if (value < kMinLevelValue || value > kMaxLevelValue) {
                    return "entry " + std::to_string(at) + ": \"" + key + "\" is " +
                           std::to_string(value) + ", outside the range " +
                           std::to_string(kMinLevelValue) + " to " +
                           std::to_string(kMaxLevelValue) + " the game accepts";
                }
                values.push_back(value);
            }
        }
        ++at;
    }
    for (size_t r = 0; r < records; ++r) {
        onRecord(std::span<const int>(values).subspan(r * keys.size(), keys.size()));
    }
    return {};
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
            reason = TooLarge(size);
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
