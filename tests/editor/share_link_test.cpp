// Share links: every shipped level survives the trip through a link unchanged, and a link that
// does not carry a valid level is refused with a message.
#include "editor/share_link.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <cstdint>
#include <fstream>
#include <optional>
#include <set>
#include <sstream>
#include <string>
#include <vector>

#include "actors/piece_kinds.h"

namespace {

// The link codes of every kind, the hand and the doors.
std::set<int> LinkCodes() {
    std::set<int> codes = {kTutorialHandLinkCode, kDoorLinkCode};
    for (const PieceKind& row : PieceKinds())
        codes.insert(row.linkCode);
    return codes;
}

// A code of the kind byte that no kind has.
std::uint8_t UnusedLinkCode() {
    const std::set<int> codes = LinkCodes();
    std::uint8_t code = 0;
    while (codes.count(code))
        ++code;
    return code;
}

// Checks the level link code in both directions: levels are encoded, decoded and compared byte for
// byte, and bad input has to fail with a message that names the reason. Shipped levels are read
// straight from the source tree, without starting the engine. Damaged codes come from altering a
// good one, or from Crafted, which adds a correct checksum to chosen bytes so that the checks
// after it are reached. The last test covers the page fragments that wrap such codes.
std::string ReadFile(const std::string& path) {
    // A file that cannot be opened gives an empty string here, not a failure; the callers' own
    // checks have to notice it.
    std::ifstream in(path, std::ios::binary);
    std::ostringstream text;
    text << in.rdbuf();
    return text.str();
}

share::SharedLevel ShippedLevel(int n) {
    // KIRNO_SOURCE_DIR has to be defined by the build as a string naming the source root.
    const std::string dir = std::string(KIRNO_SOURCE_DIR) + "/resources/";
    return {n, ReadFile(dir + "guanka" + std::to_string(n) + ".json"),
            ReadFile(dir + "map" + std::to_string(n) + ".json")};
}

std::string Encode(const share::SharedLevel& level) {
    std::string error;
    const std::optional<std::string> code = share::EncodeLevel(level, error);
    // Not fatal, because a function that returns a value cannot use ASSERT. After a failure the
    // caller carries on with an empty code.
    EXPECT_TRUE(code) << error;
    return code.value_or("");
}

// Every kind keeps a code of its own that fits the kind byte's four bits, so that a new kind
// never changes the links made before it.
TEST(ShareLinkCodes, EachKindHasItsOwnCodeInFourBits) {
    const std::set<int> codes = LinkCodes();
    EXPECT_EQ(codes.size(), PieceKinds().size() + 2);
    EXPECT_GE(*codes.begin(), 0);
    EXPECT_LE(*codes.rbegin(), 15);
}

// Codes put together byte by byte, to reach the checks behind the checksum: the layout is
// version, slot, piece count, tile count, entries, then a CRC-32 (most significant byte first),
// all in base64url without padding.
std::string Crafted(std::vector<std::uint8_t> bytes) {
    // Standard CRC-32: start from all ones, take the low bit first with the reflected polynomial,
    // and invert at the end. It covers the bytes as passed in, before the checksum itself is
    // appended.
    std::uint32_t crc = 0xffffffffu;
    for (const std::uint8_t b : bytes) {
        crc ^= b;
        for (int k = 0; k < 8; ++k)
            crc = (crc & 1u) ? (crc >> 1) ^ 0xedb88320u : crc >> 1;
    }
    crc = ~crc;
    for (int shift = 24; shift >= 0; shift -= 8)
        bytes.push_back(static_cast<std::uint8_t>(crc >> shift));
    static const char* kAlphabet =
        "ABCDEFGHIJKLMNOPQRSTUVWXYZabcdefghijklmnopqrstuvwxyz0123456789-_";
    std::string text;
    for (size_t i = 0; i < bytes.size(); i += 3) {
        std::uint32_t group = static_cast<std::uint32_t>(bytes[i]) << 16;
        if (i + 1 < bytes.size())
            group |= static_cast<std::uint32_t>(bytes[i + 1]) << 8;
        if (i + 2 < bytes.size())
            group |= bytes[i + 2];
        // One byte left gives 1 * 4 / 3 + 1 = 2 characters, two bytes give 3, and three or more
        // are capped at 4. Bytes missing from the last group stay zero in it, so the spare bits of
        // the last character are zero, as the decoder demands.
        const size_t chars = std::min<size_t>(4, (bytes.size() - i) * 4 / 3 + 1);
        for (size_t c = 0; c < chars; ++c)
            text += kAlphabet[(group >> (18 - 6 * c)) & 0x3f];
    }
    return text;
}

TEST(ShareLink, EveryShippedLevelComesBackByteForByte) {
    size_t longest = 0;
    for (int n = 1; n <= 24; ++n) {
        SCOPED_TRACE("level " + std::to_string(n));
        const share::SharedLevel level = ShippedLevel(n);
        // Catches a piece file that could not be read, before its empty text goes into the
        // encoder.
        ASSERT_FALSE(level.pieces.empty());
        const std::string code = Encode(level);
        longest = std::max(longest, code.size());
        std::string error;
        const std::optional<share::SharedLevel> back = share::DecodeLevel(code, error);
        ASSERT_TRUE(back) << error;
        EXPECT_EQ(back->slot, n);
        EXPECT_EQ(back->pieces, level.pieces);
        EXPECT_EQ(back->tiles, level.tiles);
        // Encoding the decoded level again must give the same code, so a level has one stable
        // link.
        EXPECT_EQ(Encode(*back), code);
    }
    // Short enough to paste in a message: a dozen entries in well under 100 characters.
    EXPECT_LT(longest, 100u);
}

TEST(ShareLink, EntriesAtTheEdgesOfWhatTheGameReads) {
    // Both strings follow the decoder's own layout to the letter, since the result is compared as
    // text. The positions are the furthest accepted: 100001 is refused in the tests below.
    const std::string wide =
        "[\n  {\"type\": \"5\", \"posx\": \"-100000\", \"posy\": \"100000\", "
        "\"fangxiang\": \"-1\", \"airborne\": \"1\"}\n]\n";
    std::string many = "[\n";
    // 1000 entries is the largest count a code may hold; 1001 is refused below. The types run
    // through 0 to 5, and posx goes from -50000 to 999 * 97 - 50000 = 46903, so values of both
    // signs and several lengths are covered.
    for (int i = 0; i < 1000; ++i) {
        many += "  {\"type\": \"" + std::to_string(i % 6) + "\", \"posx\": \"" +
                std::to_string(i * 97 - 50000) + "\", \"posy\": \"" + std::to_string(-i) + "\"}";
        // No comma after the last entry, or the text would not be valid JSON.
        many += i < 999 ? ",\n" : "\n";
    }
    many += "]\n";
    const std::vector<share::SharedLevel> levels = {
        {1, "[]\n", "[]\n"},
        {24, wide, "[]\n"},
        {7, "[]\n", many},
    };
    for (const share::SharedLevel& level : levels) {
        const std::string code = Encode(level);
        std::string error;
        const std::optional<share::SharedLevel> back = share::DecodeLevel(code, error);
        ASSERT_TRUE(back) << error;
        EXPECT_EQ(back->slot, level.slot);
        EXPECT_EQ(back->pieces, level.pieces);
        EXPECT_EQ(back->tiles, level.tiles);
    }
}

// Files written another way (spacing, member order, extra members) give the same code as the
// game's own layout, since the code carries what the game reads.
TEST(ShareLink, TheCodeCarriesWhatTheGameReadsNotTheSpelling) {
    const share::SharedLevel level = ShippedLevel(3);
    // The pieces of shipped level 3 written out by hand, with an extra member, another member
    // order and "+1" for "1". If that level's pieces change, this text has to change with them.
    const share::SharedLevel respelled = {
        3,
        "[{\"fangxiang\":\"1\",\"posy\":\"270\",\"posx\":\"100\",\"type\":\"0\",\"note\":\"x\"},"
        "{\"type\":\"99\",\"posx\":\"330\",\"posy\":\"270\",\"fangxiang\":\"1\"},"
        "{\"type\":\"99\",\"posx\":\"760\",\"posy\":\"490\",\"fangxiang\":\"+1\"},"
        "{\"type\":\"5\",\"posx\":\"1030\",\"posy\":\"492\",\"fangxiang\":\"-1\"}]",
        level.tiles};
    EXPECT_EQ(Encode(respelled), Encode(level));
}

TEST(ShareLink, LevelsALinkCannotCarryAreRefused) {
    // A valid map, so that the cases with a bad piece file or slot have only that one thing wrong.
    const std::string tile = "[{\"type\": \"0\", \"posx\": \"300\", \"posy\": \"100\"}]";
    struct Case {
        const char* name;
        share::SharedLevel level;
        const char* message;
    };
    // Each message is a part of the expected error, so the wording around it may vary. The facing
    // case leaves "fangxiang" out altogether, which is read as 0.
    const Case cases[] = {
        {"slot 0", {0, "[]", tile}, "level 0 is not a level number"},
        {"slot 25", {25, "[]", tile}, "level 25 is not a level number"},
        {"not JSON", {1, "[{", tile}, "the piece file is not valid JSON"},
        {"empty map", {1, "[]", ""}, "the map file is empty"},
        {"loader's range",
         {1, "[{\"type\": \"5\", \"posx\": \"100001\", \"posy\": \"0\", \"fangxiang\": \"1\"}]",
          tile},
         "the piece file entry 0: \"posx\" is 100001"},
        {"piece type 4",
         {1, "[{\"type\": \"4\", \"posx\": \"1\", \"posy\": \"2\", \"fangxiang\": \"1\"}]", tile},
         "piece 0: type 4 is not a piece type"},
        {"facing 0",
         {1, "[{\"type\": \"5\", \"posx\": \"1\", \"posy\": \"2\"}]", tile},
         "piece 0: facing 0 is neither 1 nor -1"},
        {"tile type 6",
         {1, "[]", "[{\"type\": \"6\", \"posx\": \"1\", \"posy\": \"2\"}]"},
         "tile 0: type 6 is not a tile type"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        std::string error;
        EXPECT_FALSE(share::EncodeLevel(c.level, error));
        EXPECT_NE(error.find(c.message), std::string::npos) << error;
    }
}

TEST(ShareLink, BrokenLinksAreRefusedWithTheirReason) {
    const std::string good = Encode(ShippedLevel(24));
    std::string flipped = good;
    flipped[10] = flipped[10] == 'A' ? 'B' : 'A';
    // Base64url text is never one character past a whole group of four.
    const size_t extra = (5 - good.size() % 4) % 4;
    const std::string badLength = good + std::string(extra, 'A');
    struct Case {
        const char* name;
        std::string code;
        const char* message;
    };
    // A walker at 100,170 on slot 1, as bytes after version and slot: 1 piece, 0 tiles, kind 0,
    // posx zigzag 200 (0xc8 0x01), posy zigzag 340 (0xd4 0x02).
    std::vector<Case> cases = {
        {"empty", "", "it is empty"},
        {"a character outside base64url", good.substr(0, 8) + "+" + good.substr(9),
         "character 9 cannot be part"},
        {"a space", " " + good.substr(1), "character 1 cannot be part"},
        {"a length no code has", badLength, "its length is wrong"},
        {"cut short", good.substr(0, good.size() / 2), ""},
        {"one character changed", flipped, "checksum does not match"},
        {"too short for a level", "AQE", "too short"},
        {"longer than any level", std::string(20000, 'A'), "longer than any level"},
        {"another version", Crafted({2, 1, 0, 0}), "another version of the game (2)"},
        {"slot 0", Crafted({1, 0, 0, 0}), "level 0 is not a level number"},
        {"slot 25", Crafted({1, 25, 0, 0}), "level 25 is not a level number"},
        {"1001 pieces", Crafted({1, 1, 0xe9, 0x07, 0}), "a value is too large"},
        {"count not in its shortest form", Crafted({1, 1, 0x80, 0x00, 0}), "shortest form"},
        {"a code no kind has", Crafted({1, 1, 1, 0, UnusedLinkCode(), 0xc8, 0x01, 0xd4, 0x02}),
         "piece 0 is of no known kind"},
        {"an unused kind bit", Crafted({1, 1, 1, 0, 0x40, 0xc8, 0x01, 0xd4, 0x02}),
         "piece 0 is of no known kind"},
        {"posx past the game's range", Crafted({1, 1, 1, 0, 0, 0xc2, 0x9a, 0x0c, 0xd4, 0x02}),
         "a value is too large"},
        {"a value of four bytes", Crafted({1, 1, 1, 0, 0, 0x80, 0x80, 0x80, 0x01, 0, 0}),
         "a value is too large"},
        {"a tile type past 5", Crafted({1, 1, 0, 1, 6, 0xc8, 0x01, 0xd4, 0x02}),
         "tile 0: type 6 is not a tile type"},
        {"an entry missing", Crafted({1, 1, 2, 0, 0, 0xc8, 0x01, 0xd4, 0x02}), "ends too early"},
        {"bytes after the last entry", Crafted({1, 1, 1, 0, 0, 0xc8, 0x01, 0xd4, 0x02, 0}),
         "goes on after the level's last entry"},
    };
    // The last character of a code that is not a whole number of groups carries bits past the
    // end of the bytes: only zeros are right there.
    if (good.size() % 4 != 0) {
        static const std::string kAlphabet =
            "ABCDEFGHIJKLMNOPQRSTUVWXYZabcdefghijklmnopqrstuvwxyz0123456789-_";
        std::string lastChar = good;
        lastChar.back() = kAlphabet[kAlphabet.find(good.back()) ^ 1];
        cases.push_back({"bits past the end", lastChar, "its last character is wrong"});
    }
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        std::string error;
        EXPECT_FALSE(share::DecodeLevel(c.code, error));
        EXPECT_EQ(error.rfind("this level link is broken: ", 0), 0u) << error;
        EXPECT_NE(error.find(c.message), std::string::npos) << error;
    }
    // The crafted bytes are right when nothing is wrong with them: a walker at 100,170.
    std::string error;
    const auto walker = share::DecodeLevel(Crafted({1, 1, 1, 0, 0, 0xc8, 0x01, 0xd4, 0x02}), error);
    ASSERT_TRUE(walker) << error;
    EXPECT_EQ(
        walker->pieces,
        "[\n  {\"type\": \"0\", \"posx\": \"100\", \"posy\": \"170\", \"fangxiang\": \"1\"}\n]\n");
    EXPECT_EQ(walker->tiles, "[]\n");
}

TEST(ShareLink, PageFragments) {
    const share::SharedLevel level = ShippedLevel(5);
    const std::string code = Encode(level);
    using Kind = share::PageRequest::Kind;
    struct Case {
        std::string fragment;
        Kind kind;
        int level;
        const char* error;
    };
    // The leading # is optional. An unknown word such as "#top" simply opens the game, while a
    // known key with a bad value is refused. The level number is filled in only for EditLevel; a
    // refused number such as 25 leaves it at 0, and a shared level carries its number in its slot.
    const std::vector<Case> cases = {
        {"", Kind::Game, 0, ""},
        {"#", Kind::Game, 0, ""},
        {"#top", Kind::Game, 0, ""},
        {"#edit", Kind::EditEmpty, 0, ""},
        {"edit", Kind::EditEmpty, 0, ""},
        {"#edit=1", Kind::EditLevel, 1, ""},
        {"#edit=24", Kind::EditLevel, 24, ""},
        {"#edit=0", Kind::Refused, 0, "there is no level 0: the levels are 1 to 24"},
        {"#edit=25", Kind::Refused, 0, "there is no level 25"},
        {"#edit=", Kind::Refused, 0, "it is empty"},
        {"#play=", Kind::Refused, 0, "it is empty"},
        {"#play=7", Kind::Refused, 0, "too short"},
        {"#" + share::PlayFragment(code), Kind::PlayShared, 0, ""},
        {"#" + share::EditFragment(code), Kind::EditShared, 0, ""},
        {"#play=" + code.substr(1), Kind::Refused, 0, "this level link is broken"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.fragment);
        const share::PageRequest request = share::ParseFragment(c.fragment);
        EXPECT_EQ(request.kind, c.kind);
        EXPECT_EQ(request.level, c.level);
        // An empty expected text matches any error, so the wording is tested only for the refused
        // fragments.
        EXPECT_NE(request.error.find(c.error), std::string::npos) << request.error;
        if (c.kind == Kind::PlayShared || c.kind == Kind::EditShared) {
            EXPECT_EQ(request.shared.slot, 5);
            EXPECT_EQ(request.shared.pieces, level.pieces);
            EXPECT_EQ(request.shared.tiles, level.tiles);
        }
    }
}

}  // namespace
