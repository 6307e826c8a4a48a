/*
 * Keeps the player's levels as files on a shelf and writes and reads drafts of them. An id has one
 * of two forms: "own-N" is one bundle file with a name in it, "guankaN" the older pair of piece
 * and map file. Reading, writing and deleting check the id's form before building a file name from
 * it, then take the path for that form. The texts nest: a draft is an own level's text with two
 * members in front, and that is a bundle with a name in front, so ParseBundle can read them all.
 */
#include "editor/own_levels.h"

#include <algorithm>
#include <charconv>
#include <cstdio>

#include "state/json_document.h"
#include "state/json_reader.h"
#include "state/level_loader.h"

namespace editor {
namespace {

constexpr std::string_view kOwnPrefix = "own-";
constexpr std::string_view kPairPrefix = "guanka";
constexpr std::string_view kJson = ".json";

// A whole number of 1 to 9 digits without a sign or a leading zero; 0 when it is not one.
int SmallNumber(std::string_view digits) {
    // Nine digits reach 999999999 at most, which fits an int. Refusing a leading zero keeps one
    // spelling per number ("own-07" is not "own-7") and leaves 0 free to mean "not one".
    if (digits.empty() || digits.size() > 9 || digits[0] == '0')
        return 0;
    int n = 0;
    const auto [end, ec] = std::from_chars(digits.data(), digits.data() + digits.size(), n);
    // from_chars stops at the first character it cannot use: "12a" gives 12 but ends early, so the
    // result is 0.
    return ec == std::errc() && end == digits.data() + digits.size() ? n : 0;
}

// The number in a file name `prefix`N`.json`; 0 when the name is not of that form.
int NumberIn(std::string_view name, std::string_view prefix) {
    // The length test asks for at least one character between prefix and ending, so the
    // subtraction below cannot wrap. "own-12.json" has 11 characters; less 4 and 5, the 2 from
    // position 4 are "12".
    if (name.size() <= prefix.size() + kJson.size() || !name.starts_with(prefix) ||
        !name.ends_with(kJson)) {
        return 0;
    }
    return SmallNumber(name.substr(prefix.size(), name.size() - prefix.size() - kJson.size()));
}

// `text` as a JSON string, quotes included. Written by hand: RapidJSON's writer does pointer
// arithmetic on its empty buffer, which the sanitizers refuse.
std::string JsonString(const std::string& text) {
    std::string out = "\"";
    for (const char c : text) {
        // Where char is signed, the bytes of a UTF-8 character are negative and would pass for
        // control characters; as unsigned they are copied unchanged.
        const auto code = static_cast<unsigned char>(c);
        if (c == '"' || c == '\\') {
            out += '\\';
            out += c;
        } else if (code < 0x20) {
            char escaped[8];
            std::snprintf(escaped, sizeof escaped, "\\u%04x", code);
            out += escaped;
        } else {
            out += c;
        }
    }
    return out + "\"";
}

// The string member `key` of a JSON object's text; nothing when the text is no object or the
// member is no string.
std::optional<std::string> StringMember(std::string_view text, const char* key) {
    kirno_json::Document doc;
    if (!kirno_json::Read(text, doc, 2 * kMaxLevelFileBytes) || !doc.IsObject())
        return std::nullopt;
    const rapidjson::Value& root = doc;
    const auto m = root.FindMember(key);
    if (m == root.MemberEnd() || !m->value.IsString())
        return std::nullopt;
    // Copied because the value belongs to `doc`, which ends here; the explicit length keeps a null
    // character inside the string.
    return std::string(m->value.GetString(), m->value.GetStringLength());
}

bool IsPairId(const std::string& id, int& number) {
    // Adding the ending lets ids pass the same test as file names: "guanka24" is a pair,
    // "guanka25" is not. `number` is overwritten in either case, so use it only after true.
    number = NumberIn(id + std::string(kJson), kPairPrefix);
    return number >= 1 && number <= 24;
}

bool IsOwnId(const std::string& id) {
    return NumberIn(id + std::string(kJson), kOwnPrefix) > 0;
}

}  // namespace

std::string CleanName(std::string_view text) {
    std::string out;
    for (char c : text) {
        // Keeps printable ASCII. The bytes of other characters fall below the blank or above '~',
        // depending on whether char is signed, and are dropped either way.
        if (c < ' ' || c > '~')
            continue;
        // Drops leading blanks and shortens runs to one: "  My   level " ends up as "My level".
        if (c == ' ' && (out.empty() || out.back() == ' '))
            continue;
        out += c;
    }
    if (out.size() > kMaxNameLength)
        out.resize(kMaxNameLength);
    // Comes after the cut, which may itself leave a blank at the end.
    while (!out.empty() && out.back() == ' ')
        out.pop_back();
    return out;
}

std::string OwnLevelJson(const Level& level, const std::string& name) {
    // The bundle's opening brace is cut off and its members follow the name inside this one.
    return "{\"name\": " + JsonString(CleanName(name)) + ",\n " + BundleJson(level).substr(1);
}

std::string ParseOwnLevel(std::string_view text, Level& out, std::string& name) {
    Level read;
    if (std::string why = ParseBundle(text, read); !why.empty())
        return why;
    // Reached once the level is accepted. A missing name becomes "", for which ReadOwnLevel puts
    // in one of its own.
    name = CleanName(StringMember(text, "name").value_or(""));
    out = std::move(read);
    return {};
}

std::string OwnRecordKey(const std::string& id) {
    return "own." + id;
}

std::optional<OwnLevel> ReadOwnLevel(const LevelShelf& shelf, const std::string& id) {
    OwnLevel own;
    own.id = id;
    int number = 0;
    if (IsPairId(id, number)) {
        // Without its piece file a pair does not exist; without its map file it is still returned,
        // marked broken with the reason.
        const auto pieces = shelf.read(PiecesFileName(number));
        if (!pieces)
            return std::nullopt;
        const auto tiles = shelf.read(TilesFileName(number));
        own.name = "your level " + std::to_string(number);
        // Set before ParseLevel, which keeps the number it finds and uses it in its messages.
        own.level.number = number;
        own.broken = tiles ? ParseLevel(*pieces, *tiles, own.level)
                           : TilesFileName(number) + " is missing or cannot be read";
        return own;
    }
    if (!IsOwnId(id))
        return std::nullopt;
    const auto text = shelf.read(id + std::string(kJson));
    if (!text) {
        // Listed but not readable: too large, a pipe, or gone meanwhile.
        own.broken = "cannot be read";
        return own;
    }
    own.broken = ParseOwnLevel(*text, own.level, own.name);
    // Also reached when the text was refused, so a broken "own-3" is still shown as "level 3".
    if (own.name.empty())
        own.name = "level " + id.substr(kOwnPrefix.size());
    return own;
}

std::vector<OwnLevel> ListOwnLevels(const LevelShelf& shelf) {
    std::vector<std::pair<int, std::string>> ids;  // own levels first, then the old pairs
    for (const std::string& name : shelf.list()) {
        // Own numbers stay below 1000000000, so adding that to a pair's number sorts the pairs
        // last. Sorting by number puts own-9 before own-10, which sorting by name would not. A
        // pair is found by its piece file, so it is listed once.
        if (const int n = NumberIn(name, kOwnPrefix); n > 0)
            ids.emplace_back(n, name.substr(0, name.size() - kJson.size()));
        else if (const int p = NumberIn(name, kPairPrefix); p >= 1 && p <= 24)
            ids.emplace_back(1000000000 + p, name.substr(0, name.size() - kJson.size()));
    }
    std::sort(ids.begin(), ids.end());
    std::vector<OwnLevel> out;
    for (const auto& [order, id] : ids) {
        if (auto own = ReadOwnLevel(shelf, id))
            out.push_back(std::move(*own));
    }
    return out;
}

std::string NewOwnId(const LevelShelf& shelf) {
    int highest = 0;
    // One above the highest, not the first gap: with own-1 and own-4 on the shelf the new id is
    // own-5, and on an empty shelf own-1.
    for (const std::string& name : shelf.list())
        highest = std::max(highest, NumberIn(name, kOwnPrefix));
    return std::string(kOwnPrefix) + std::to_string(highest + 1);
}

bool WriteOwnLevel(LevelShelf& shelf, const std::string& id, const Level& level,
                   const std::string& name) {
    int number = 0;
    if (IsPairId(id, number)) {
        // A pair takes its number from the id, whatever number the level carries, and its files
        // have no place for the name.
        Level copy = level;
        copy.number = number;
        return shelf.write(PiecesFileName(number), PiecesJson(copy)) &&
               shelf.write(TilesFileName(number), TilesJson(copy));
    }
    // The id is tested first, so one of neither form does not reach the shelf.
    return IsOwnId(id) && shelf.write(id + std::string(kJson), OwnLevelJson(level, name));
}

bool DeleteOwnLevel(LevelShelf& shelf, const std::string& id) {
    int number = 0;
    if (IsPairId(id, number)) {
        // Removed in a statement of its own, with the second removal on the left of &&, so that
        // both are tried even if one fails.
        const bool pieces = shelf.remove(PiecesFileName(number));
        return shelf.remove(TilesFileName(number)) && pieces;
    }
    return IsOwnId(id) && shelf.remove(id + std::string(kJson));
}

std::string DraftJson(const Level& level, const std::string& name, const SaveTarget& target) {
    std::string kind = "new";
    std::string where;
    switch (target.kind) {
        case SaveTarget::Kind::NewOwn:
            break;
        case SaveTarget::Kind::Own:
            kind = "own";
            where = target.id;
            break;
        case SaveTarget::Kind::File:
            kind = "file";
            where = target.path;
            break;
    }
    // For a new level "for" is written as an empty string, since ParseDraft requires both members.
    return "{\"draft\": " + JsonString(kind) + ", \"for\": " + JsonString(where) + ",\n " +
           OwnLevelJson(level, name).substr(1);
}

bool ParseDraft(std::string_view text, Level& level, std::string& name, SaveTarget& target) {
    const auto kind = StringMember(text, "draft");
    const auto where = StringMember(text, "for");
    if (!kind || !where)
        return false;
    SaveTarget read;
    int number = 0;
    // The id has to be one that WriteOwnLevel accepts. "file" needs a path, while "new" ignores
    // "for" and keeps the defaults of SaveTarget; other kinds are refused.
    if (*kind == "own" && (IsOwnId(*where) || IsPairId(*where, number))) {
        read.kind = SaveTarget::Kind::Own;
        read.id = *where;
    } else if (*kind == "file" && !where->empty()) {
        read.kind = SaveTarget::Kind::File;
        read.path = *where;
    } else if (*kind != "new") {
        return false;
    }
    Level readLevel;
    std::string readName;
    if (!ParseOwnLevel(text, readLevel, readName).empty())
        return false;
    // The three results are set together after the last check, so a refused draft leaves the
    // caller's values alone.
    level = std::move(readLevel);
    name = std::move(readName);
    target = std::move(read);
    return true;
}

}  // namespace editor
