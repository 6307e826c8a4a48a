// Share links: a level carried in the page address's fragment, as compact URL-safe text, and
// the page fragments that open the editor or play a shared level.
#include "editor/share_link.h"

#include <array>
#include <cstddef>
#include <cstdint>
#include <span>
#include <utility>
#include <vector>

#include "actors/piece_kinds.h"
#include "state/dan_li.h"
#include "state/level_loader.h"

namespace share {
namespace {

// The code's layout, version 1, before base64url:
//   version (1), slot (1 to 24), piece count, tile count,
//   per piece: a kind byte (bits 0-3 the kind's link code, from the piece table, bit 4 facing
//              left, bit 5 airborne) then posx and posy,
//   per tile:  its type (0 to 5) then posx and posy,
//   CRC-32 of everything before it, 4 bytes, most significant first.
// Counts and positions are LEB128 varints in their shortest form, positions zigzag-coded
// (0, -1, 1, -2, ... as 0, 1, 2, 3, ...), so a level of a dozen entries takes about 80
// characters.
constexpr std::uint8_t kVersion = 1;
constexpr int kTileTypes = 6;
constexpr std::uint8_t kTypeBits = 0x0f;
constexpr std::uint8_t kFacingLeftBit = 0x10;
constexpr std::uint8_t kAirborneBit = 0x20;
constexpr std::size_t kChecksumBytes = 4;
// Version, slot, two counts of one byte and the checksum: no code is shorter. The longest
// takes every entry the loader allows at the widest values.
constexpr std::size_t kMinBytes = 4 + kChecksumBytes;
// Version and slot take 2 bytes and each count at most 2. An entry takes at most 7: one byte for
// its kind or type and three for each of its two positions.
constexpr std::size_t kMaxBytes = 2 + 2 * 2 + 2 * kMaxLevelEntries * 7 + kChecksumBytes;

// The order matters: EncodeLevel reads the values by index in this order, so v[3] is fangxiang and
// v[4] airborne.
constexpr const char* kPieceKeys[] = {"type", "posx", "posy", "fangxiang", "airborne"};
constexpr const char* kTileKeys[] = {"type", "posx", "posy"};

// A character's index here is its six-bit value. Sextet is the inverse and has to change together
// with it.
constexpr char kAlphabet[] = "ABCDEFGHIJKLMNOPQRSTUVWXYZabcdefghijklmnopqrstuvwxyz0123456789-_";

struct Piece {
    int type = 0, posx = 0, posy = 0, facing = 1;
    bool airborne = false;
};
struct Tile {
    int type = 0, posx = 0, posy = 0;
};

// The common reflected CRC-32, worked bit by bit without a table; the text 123456789 gives
// 0xcbf43926. Encoder and decoder both use it, so a change here makes every existing link fail its
// checksum.
std::uint32_t Crc32(std::span<const std::uint8_t> bytes) {
    std::uint32_t crc = 0xffffffffu;
    for (const std::uint8_t byte : bytes) {
        crc ^= byte;
        // 0 - (crc & 1) is all ones when the low bit is set and 0 otherwise, so the polynomial is
        // mixed in only for a bit that is shifted out as 1.
        for (int bit = 0; bit < 8; ++bit)
            crc = (crc >> 1) ^ (0xedb88320u & (0u - (crc & 1u)));
    }
    return ~crc;
}

// A piece-file type's code in links, or -1 for a type that places nothing.
int LinkCodeOf(int type) {
    // The hand and the door have codes outside the piece table, so they are tested before it.
    // TypeOfLinkCode has to mirror these cases, or a piece would come back from a link as another
    // type.
    if (type == kTutorialHandType)
        return kTutorialHandLinkCode;
    if (type == kDoorType)
        return kDoorLinkCode;
    const PieceKind* row = FindPieceKind(type);
    return row ? row->linkCode : -1;
}

// The piece-file type of a link code, or -1 for a code no kind has.
int TypeOfLinkCode(int code) {
    if (code == kTutorialHandLinkCode)
        return kTutorialHandType;
    if (code == kDoorLinkCode)
        return kDoorType;
    for (const PieceKind& row : PieceKinds()) {
        if (row.linkCode == code)
            return row.type;
    }
    return -1;
}

// Returns the end of a sentence, which the caller starts with "posx " or "posy "; an empty text
// means the value is in range, both limits included.
std::string InRange(int value) {
    if (value >= kMinLevelValue && value <= kMaxLevelValue)
        return {};
    return "is " + std::to_string(value) + ", outside " + std::to_string(kMinLevelValue) + " to " +
           std::to_string(kMaxLevelValue);
}

// What is wrong with one entry, or "".
std::string CheckPiece(const Piece& p) {
    // Run on both ways: EncodeLevel refuses to write what DecodeLevel would not accept.
    if (LinkCodeOf(p.type) < 0)
        return "type " + std::to_string(p.type) + " is not a piece type";
    if (p.facing != 1 && p.facing != -1)
        return "facing " + std::to_string(p.facing) + " is neither 1 nor -1";
    if (std::string why = InRange(p.posx); !why.empty())
        return "posx " + why;
    if (std::string why = InRange(p.posy); !why.empty())
        return "posy " + why;
    return {};
}
std::string CheckTile(const Tile& t) {
    if (t.type < 0 || t.type >= kTileTypes)
        return "type " + std::to_string(t.type) + " is not a tile type (0 to 5)";
    if (std::string why = InRange(t.posx); !why.empty())
        return "posx " + why;
    if (std::string why = InRange(t.posy); !why.empty())
        return "posy " + why;
    return {};
}

// The files in the layout of the shipped levels.
std::string Quoted(const char* key, int value) {
    // Numbers are written as JSON strings, so a type of 3 becomes "type": "3".
    return std::string("\"") + key + "\": \"" + std::to_string(value) + "\"";
}
// Writes one entry to a line. The last has no comma after it, since JSON allows none before the
// closing bracket.
template <typename Entry, typename Line>
std::string WriteFile(const std::vector<Entry>& entries, Line line) {
    if (entries.empty())
        return "[]\n";
    std::string text = "[\n";
    for (std::size_t i = 0; i < entries.size(); ++i)
        text += "  {" + line(entries[i]) + (i + 1 < entries.size() ? "},\n" : "}\n");
    return text + "]\n";
}
std::string WritePieces(const std::vector<Piece>& pieces) {
    return WriteFile(pieces, [](const Piece& p) {
        std::string line = Quoted("type", p.type) + ", " + Quoted("posx", p.posx) + ", " +
                           Quoted("posy", p.posy) + ", " + Quoted("fangxiang", p.facing);
        // The key is written for airborne pieces alone; a piece without it has four keys.
        if (p.airborne)
            line += ", " + Quoted("airborne", 1);
        return line;
    });
}
std::string WriteTiles(const std::vector<Tile>& tiles) {
    return WriteFile(tiles, [](const Tile& t) {
        return Quoted("type", t.type) + ", " + Quoted("posx", t.posx) + ", " +
               Quoted("posy", t.posy);
    });
}

// Seven bits to a byte, lowest first, with the top bit set while more follow: 300 becomes 0xac
// 0x02. The cast keeps the low eight bits, and the loop stops as soon as the rest fits, which
// gives the shortest form the reader insists on.
void PutVarint(std::vector<std::uint8_t>& out, std::uint32_t value) {
    while (value >= 0x80) {
        out.push_back(static_cast<std::uint8_t>(value | 0x80));
        value >>= 7;
    }
    out.push_back(static_cast<std::uint8_t>(value));
}
void PutSigned(std::vector<std::uint8_t>& out, int value) {
    // Zigzag coding is done on the unsigned value, where shifting a negative number's bits is well
    // defined: 1 gives 2, and -2 gives ~0xfffffffc, which is 3.
    const std::uint32_t v = static_cast<std::uint32_t>(value);
    PutVarint(out, value < 0 ? ~(v << 1) : v << 1);
}

// Reads the bytes of a code in order; every read fails once one has failed.
class ByteReader {
  public:
    explicit ByteReader(std::span<const std::uint8_t> bytes) : bytes_(bytes) {}

    bool byte(std::uint8_t& out) {
        if (at_ >= bytes_.size())
            return fail("it ends too early");
        out = bytes_[at_++];
        return true;
    }
    // A varint of at most `limit`, in its shortest form.
    bool varint(std::uint32_t limit, std::uint32_t& out) {
        out = 0;
        // A fourth byte is refused as soon as it is read, before it is shifted in, so the loop
        // ends and out holds at most 21 bits.
        for (int shift = 0;; shift += 7) {
            std::uint8_t b = 0;
            if (!byte(b))
                return false;
            // Three bytes hold every value a level may have.
            if (shift > 14)
                return fail("a value is too large");
            out |= static_cast<std::uint32_t>(b & 0x7f) << shift;
            if (!(b & 0x80)) {
                // A final zero byte adds nothing: 0x80 0x00 would be a second spelling of 0.
                // Refusing it leaves one code for each value.
                if (b == 0 && shift > 0)
                    return fail("a value is not written in its shortest form");
                break;
            }
        }
        if (out > limit)
            return fail("a value is too large");
        return true;
    }
    bool position(int& out) {
        std::uint32_t z = 0;
        // With M for -kMinLevelValue, the limit 2M lets through 2M - 1, which is -M, and 2M
        // itself, which is M. CheckPiece and CheckTile then test the exact range.
        constexpr std::uint32_t kLimit = 2u * static_cast<std::uint32_t>(-kMinLevelValue);
        if (!varint(kLimit, z))
            return false;
        // Odd codes are the negative ones: 3 gives -1 - 1 = -2, and 4 gives 2.
        out = (z & 1u) ? -static_cast<int>(z >> 1) - 1 : static_cast<int>(z >> 1);
        return true;
    }
    // Also true after a failure, because fail moves to the end; test error() first.
    bool done() const { return at_ == bytes_.size(); }
    const std::string& error() const { return error_; }
    // Keeps the first reason and jumps to the end, so later reads fail too without overwriting it.
    // It returns false so that a reader can return its result directly.
    bool fail(const std::string& why) {
        if (error_.empty())
            error_ = why;
        at_ = bytes_.size();
        return false;
    }

  private:
    std::span<const std::uint8_t> bytes_;
    std::size_t at_ = 0;
    std::string error_;
};

std::string Base64Url(std::span<const std::uint8_t> bytes) {
    std::string text;
    std::uint32_t bits = 0;
    int count = 0;
    for (const std::uint8_t b : bytes) {
        // Older bits fall off the top of the word, which does no harm: only the low count bits are
        // still waiting to be written.
        bits = (bits << 8) | b;
        count += 8;
        while (count >= 6) {
            count -= 6;
            text += kAlphabet[(bits >> count) & 0x3f];
        }
    }
    // Two or four bits may be left over; zeros fill them up to six and no padding sign follows.
    // The single byte 0x01 gives "AQ".
    if (count > 0)
        text += kAlphabet[(bits << (6 - count)) & 0x3f];
    return text;
}

int Sextet(char c) {
    if (c >= 'A' && c <= 'Z')
        return c - 'A';
    if (c >= 'a' && c <= 'z')
        return c - 'a' + 26;
    if (c >= '0' && c <= '9')
        return c - '0' + 52;
    if (c == '-')
        return 62;
    if (c == '_')
        return 63;
    return -1;
}

// The bytes of base64url text without padding; only the one spelling Base64Url gives.
std::optional<std::vector<std::uint8_t>> FromBase64Url(std::string_view text, std::string& error) {
    std::vector<std::uint8_t> bytes;
    std::uint32_t bits = 0;
    int count = 0;
    for (std::size_t i = 0; i < text.size(); ++i) {
        const int sextet = Sextet(text[i]);
        if (sextet < 0) {
            error = "character " + std::to_string(i + 1) + " cannot be part of a level link";
            return std::nullopt;
        }
        bits = (bits << 6) | static_cast<std::uint32_t>(sextet);
        count += 6;
        if (count >= 8) {
            count -= 8;
            bytes.push_back(static_cast<std::uint8_t>(bits >> count));
        }
    }
    // A lone character after the groups of four holds six bits, too few for a byte, so no whole
    // code has this length.
    if (text.size() % 4 == 1) {
        error = "its length is wrong: part of it is missing";
        return std::nullopt;
    }
    // The unused bits must be the zeros that Base64Url put there. "AR" would otherwise give the
    // same byte 0x01 as "AQ".
    if ((bits & ((1u << count) - 1)) != 0) {
        error = "its last character is wrong";
        return std::nullopt;
    }
    return bytes;
}

std::string Refusal(const std::string& why) {
    return "this level link is broken: " + why;
}

bool ValidSlot(int slot) {
    return slot >= 1 && slot <= DanLi::kLevelCount;
}

}  // namespace

std::optional<std::string> EncodeLevel(const SharedLevel& level, std::string& error) {
    if (!ValidSlot(level.slot)) {
        error = "level " + std::to_string(level.slot) + " is not a level number (1 to 24)";
        return std::nullopt;
    }
    std::vector<Piece> pieces;
    std::vector<Tile> tiles;
    // The reader hands over each entry's values in the order of the keys. A text it returns is a
    // refusal, which the prefix below completes into a sentence.
    if (std::string why = ReadLevelText(level.pieces, kPieceKeys,
                                        [&](std::span<const int> v) {
                                            pieces.push_back({v[0], v[1], v[2], v[3], v[4] != 0});
                                        });
        !why.empty()) {
        error = "the piece file " + why;
        return std::nullopt;
    }
    if (std::string why = ReadLevelText(level.tiles, kTileKeys,
                                        [&](std::span<const int> v) {
                                            tiles.push_back({v[0], v[1], v[2]});
                                        });
        !why.empty()) {
        error = "the map file " + why;
        return std::nullopt;
    }
    std::vector<std::uint8_t> bytes = {kVersion, static_cast<std::uint8_t>(level.slot)};
    // Both counts come before the entries, so the decoder knows where the pieces end and the tiles
    // begin.
    PutVarint(bytes, static_cast<std::uint32_t>(pieces.size()));
    PutVarint(bytes, static_cast<std::uint32_t>(tiles.size()));
    for (std::size_t i = 0; i < pieces.size(); ++i) {
        const Piece& p = pieces[i];
        if (std::string why = CheckPiece(p); !why.empty()) {
            error = "piece " + std::to_string(i) + ": " + why;
            return std::nullopt;
        }
        // Link code 3, facing left and airborne, gives 0x03 | 0x10 | 0x20 = 0x33. CheckPiece has
        // to run first, since LinkCodeOf gives -1 for an unknown type and that would set every
        // bit.
        bytes.push_back(static_cast<std::uint8_t>(LinkCodeOf(p.type) |
                                                  (p.facing < 0 ? kFacingLeftBit : 0) |
                                                  (p.airborne ? kAirborneBit : 0)));
        PutSigned(bytes, p.posx);
        PutSigned(bytes, p.posy);
    }
    for (std::size_t i = 0; i < tiles.size(); ++i) {
        const Tile& t = tiles[i];
        if (std::string why = CheckTile(t); !why.empty()) {
            error = "tile " + std::to_string(i) + ": " + why;
            return std::nullopt;
        }
        bytes.push_back(static_cast<std::uint8_t>(t.type));
        PutSigned(bytes, t.posx);
        PutSigned(bytes, t.posy);
    }
    // Taken before the checksum's own bytes are added, so it covers the version byte through the
    // last entry.
    const std::uint32_t crc = Crc32(bytes);
    for (int shift = 24; shift >= 0; shift -= 8)
        bytes.push_back(static_cast<std::uint8_t>(crc >> shift));
    return Base64Url(bytes);
}

std::optional<SharedLevel> DecodeLevel(std::string_view code, std::string& error) {
    if (code.empty()) {
        error = Refusal("it is empty");
        return std::nullopt;
    }
    // Longer than any level can be: refused before anything is decoded.
    if (code.size() > (kMaxBytes * 4 + 2) / 3) {
        error = Refusal("it is longer than any level");
        return std::nullopt;
    }
    std::string why;
    const std::optional<std::vector<std::uint8_t>> decoded = FromBase64Url(code, why);
    if (!decoded) {
        error = Refusal(why);
        return std::nullopt;
    }
    const std::vector<std::uint8_t>& bytes = *decoded;
    // From here on the size is at least 8, so taking off the checksum cannot wrap and body[0]
    // exists.
    if (bytes.size() < kMinBytes) {
        error = Refusal("it is too short: part of it is missing");
        return std::nullopt;
    }
    const std::span<const std::uint8_t> body(bytes.data(), bytes.size() - kChecksumBytes);
    std::uint32_t stored = 0;
    for (std::size_t i = body.size(); i < bytes.size(); ++i)
        stored = (stored << 8) | bytes[i];
    // The version is tested before the checksum, so a code of another version gets this message
    // even if its checksum is made differently.
    if (body[0] != kVersion) {
        error =
            Refusal("it was made by another version of the game (" + std::to_string(body[0]) + ")");
        return std::nullopt;
    }
    if (Crc32(body) != stored) {
        error = Refusal("its checksum does not match: it was changed or cut short");
        return std::nullopt;
    }

    // The reader skips the version byte, already tested, and its span leaves out the checksum, so
    // done() means the end of the last entry.
    ByteReader in(body.subspan(1));
    SharedLevel level;
    std::uint8_t slot = 0;
    std::uint32_t pieceCount = 0, tileCount = 0;
    // The results of these reads need no test: a failure sticks in the reader, and the error is
    // looked at before the values are used.
    in.byte(slot);
    in.varint(kMaxLevelEntries, pieceCount);
    in.varint(kMaxLevelEntries, tileCount);
    if (in.error().empty() && !ValidSlot(slot))
        in.fail("level " + std::to_string(slot) + " is not a level number (1 to 24)");
    std::vector<Piece> pieces;
    std::vector<Tile> tiles;
    for (std::uint32_t i = 0; i < pieceCount && in.error().empty(); ++i) {
        std::uint8_t kind = 0;
        Piece p;
        if (!in.byte(kind) || !in.position(p.posx) || !in.position(p.posy))
            break;
        p.type = TypeOfLinkCode(kind & kTypeBits);
        // Bits 6 and 7 have no meaning in this version and must be 0; the type is -1 when no kind
        // has the code.
        if ((kind & ~(kTypeBits | kFacingLeftBit | kAirborneBit)) != 0 || p.type < 0) {
            in.fail("piece " + std::to_string(i) + " is of no known kind");
            break;
        }
        p.facing = (kind & kFacingLeftBit) ? -1 : 1;
        p.airborne = (kind & kAirborneBit) != 0;
        // There is no break here: the error ends the loop through its condition, and the pieces
        // gathered so far are dropped with the refusal.
        if (std::string bad = CheckPiece(p); !bad.empty())
            in.fail("piece " + std::to_string(i) + ": " + bad);
        pieces.push_back(p);
    }
    for (std::uint32_t i = 0; i < tileCount && in.error().empty(); ++i) {
        std::uint8_t type = 0;
        Tile t;
        if (!in.byte(type) || !in.position(t.posx) || !in.position(t.posy))
            break;
        t.type = type;
        if (std::string bad = CheckTile(t); !bad.empty())
            in.fail("tile " + std::to_string(i) + ": " + bad);
        tiles.push_back(t);
    }
    // Bytes after the last tile are refused even though the checksum covers them, so a level has
    // no second, longer code.
    if (in.error().empty() && !in.done())
        in.fail("it goes on after the level's last entry");
    if (!in.error().empty()) {
        error = Refusal(in.error());
        return std::nullopt;
    }
    level.slot = slot;
    level.pieces = WritePieces(pieces);
    level.tiles = WriteTiles(tiles);
    // The loader has the last word on what it would build.
    auto ignore = [](std::span<const int>) {};
    // The rebuilt texts go through the same reader the encoder uses; only its verdict counts here,
    // so the values are ignored.
    if (std::string bad = ReadLevelText(level.pieces, kPieceKeys, ignore); !bad.empty()) {
        error = Refusal("the game refuses its piece file: it " + bad);
        return std::nullopt;
    }
    if (std::string bad = ReadLevelText(level.tiles, kTileKeys, ignore); !bad.empty()) {
        error = Refusal("the game refuses its map file: it " + bad);
        return std::nullopt;
    }
    return level;
}

PageRequest ParseFragment(std::string_view fragment) {
    if (!fragment.empty() && fragment.front() == '#')
        fragment.remove_prefix(1);
    PageRequest request;
    if (fragment == "edit") {
        request.kind = PageRequest::Kind::EditEmpty;
        return request;
    }
    const bool edit = fragment.starts_with("edit=");
    const bool play = fragment.starts_with("play=");
    // Any other fragment goes back with the request as it was made and no error text.
    if (!edit && !play)
        return request;
    const std::string_view value = fragment.substr(5);
    // A level number has one or two digits; a code is never that short.
    const bool number = !value.empty() && value.size() <= 2 &&
                        value.find_first_not_of("0123456789") == std::string_view::npos;
    if (number) {
        // At most two digits reach this call, so the number cannot overflow.
        const int level = LevelValueToInt(value);
        // Only edit= takes a level number: edit=5 opens level 5, edit=0 and edit=25 are refused,
        // and play=12 is treated as a code cut short.
        if (!edit || !ValidSlot(level)) {
            request.kind = PageRequest::Kind::Refused;
            request.error =
                edit ? "there is no level " + std::string(value) + ": the levels are 1 to 24"
                     : Refusal("it is too short: part of it is missing");
            return request;
        }
        request.kind = PageRequest::Kind::EditLevel;
        request.level = level;
        return request;
    }
    // The decoder writes its reason straight into the request, so a refusal needs only its kind
    // set.
    std::optional<SharedLevel> shared = DecodeLevel(value, request.error);
    if (!shared) {
        request.kind = PageRequest::Kind::Refused;
        return request;
    }
    request.kind = edit ? PageRequest::Kind::EditShared : PageRequest::Kind::PlayShared;
    request.shared = std::move(*shared);
    return request;
}

// The text has no # in front; ParseFragment accepts it with or without one.
std::string PlayFragment(std::string_view code) {
    return "play=" + std::string(code);
}

std::string EditFragment(std::string_view code) {
    return "edit=" + std::string(code);
}

}  // namespace share
