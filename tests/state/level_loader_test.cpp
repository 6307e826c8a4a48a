/*
 * Checks how the JSON files of a level turn into the lists of entries the game state holds. A test
 * writes guanka (pieces) or map files into a temporary folder, calls a loader on the shared state
 * and compares the lists, the levelReadable flag and the captured log. A refused file leaves its
 * list empty and logs two lines, "====" and then the file's name with the reason. GetCurrGKData
 * runs both loaders, here for level 1, while the other two take a level number and load one list
 * each. A large table of damaged and extreme files is run through both loaders at the end.
 */
#include "state/level_loader.h"

#include <gtest/gtest.h>

#include <sys/stat.h>

#include <climits>
#include <filesystem>
#include <ostream>
#include <string>
#include <vector>

#include "state/dan_li.h"
#include "state_test.h"

namespace {

using LevelLoaderTest = testing_support::StateTest;

// Members are found by key, so their order and unknown ones such as "note" or a nested "skin" make
// no difference, while the order of the entries is the order of the list. The empty log shows that
// extra members are not worth a message.
TEST_F(LevelLoaderTest, PieceEntriesKeepFileOrderWhateverTheMemberOrder) {
    levels.write("guanka3.json", R"([
        {"type":"0","posx":"100","posy":"200","fangxiang":"1"},
        {"fangxiang":"-1","posy":"50","note":"extra","posx":"640","type":"99"},
        {"posx":"7","type":"10","posy":"8","fangxiang":"1","skin":{"a":["b"]}}
    ])");
    DanLi& s = state();
    s.GetGkDataPlayer(3);
    ASSERT_EQ(s.playerVoVec.size(), 3u);
    // The columns are type, posx, posy and fangxiang.
    const int expected[3][4] = {{0, 100, 200, 1}, {99, 640, 50, -1}, {10, 7, 8, 1}};
    for (size_t i = 0; i < 3; ++i) {
        const GamePlayerVo& vo = *s.playerVoVec[i];
        EXPECT_EQ(vo.type, expected[i][0]) << i;
        EXPECT_EQ(vo.posx, expected[i][1]) << i;
        EXPECT_EQ(vo.posy, expected[i][2]) << i;
        EXPECT_EQ(vo.fangxiang, expected[i][3]) << i;
        EXPECT_FALSE(vo.parent());
    }
    EXPECT_TRUE(backend->logLines().empty());
}

// The first entry carries a fangxiang and an unknown "x", the second has its keys in another order
// and a negative position. Both must come out as the same three fields.
TEST_F(LevelLoaderTest, MapEntriesIgnoreFangxiangAndOtherMembers) {
    levels.write("map3.json", R"([{"type":"5","posx":"64","posy":"32","fangxiang":"-1","x":"9"},
                                  {"posy":"0","posx":"-64","type":"0"}])");
    DanLi& s = state();
    s.GetGKDataCaoPing(3);
    ASSERT_EQ(s.caoPingVoVec.size(), 2u);
    EXPECT_EQ(s.caoPingVoVec[0]->type, 5);
    EXPECT_EQ(s.caoPingVoVec[0]->posx, 64);
    EXPECT_EQ(s.caoPingVoVec[0]->posy, 32);
    EXPECT_EQ(s.caoPingVoVec[1]->type, 0);
    EXPECT_EQ(s.caoPingVoVec[1]->posx, -64);
    EXPECT_EQ(s.caoPingVoVec[1]->posy, 0);
}

// An empty array is a valid file, with or without white space around it. An empty text is not: the
// table of bad inputs expects that one to be refused.
TEST_F(LevelLoaderTest, AnEmptyArrayGivesNoEntriesAndNoLogLine) {
    levels.write("guanka1.json", " [ ] \n");
    levels.write("map1.json", "[]");
    state().GetCurrGKData();
    EXPECT_TRUE(state().playerVoVec.empty());
    EXPECT_TRUE(state().caoPingVoVec.empty());
    EXPECT_TRUE(backend->logLines().empty());
}

// Values read as C's atoi reads them, except that overflow clamps instead of being undefined.
TEST_F(LevelLoaderTest, ValuesConvertAsAtoiWithClampedOverflow) {
    struct Case {
        std::string json;  // the value as written in the file
        int expected;
    };
    const std::vector<Case> cases = {
        {R"("12")", 12},
        {R"("-1")", -1},
        {R"("+5")", 5},
        {R"("007")", 7},
        {R"("30abc")", 30},
        {R"("3 4")", 3},
        {R"("1.9")", 1},
        {R"("abc")", 0},
        {R"("")", 0},
        {R"("-")", 0},
        {R"("+-3")", 0},
        {R"("- 3")", 0},
        {R"("0x1F")", 0},
        {R"("  42")", 42},
        {R"("\t\n\r\f\u000b-8")", -8},
        {R"("\u00a07")", 0},  // a no-break space is not C white space
        {R"("12\u000034")", 12},
        {R"("\u00005")", 0},
        {R"("2147483647")", INT_MAX},
        {R"("-2147483648")", INT_MIN},
        {R"("2147483648")", INT_MAX},
        {R"("-2147483649")", INT_MIN},
        {R"("99999999999999999999999")", INT_MAX},
        {std::string("\"-").append(100000, '9') + "\"", INT_MIN},
        {std::string("\"").append(100000, '0') + "15\"", 15},
    };
    // Puts each value, quotes included, into the posx of an entry whose other members are valid,
    // so that posx alone decides whether the file is taken.
    auto file = [](const std::vector<const Case*>& rows) {
        std::string text = "[";
        for (size_t i = 0; i < rows.size(); ++i) {
            text += std::string(i ? "," : "") + R"({"type":"1","posx":)" + rows[i]->json +
                    R"(,"posy":"2","fangxiang":"1"})";
        }
        return text + "]";
    };
    // One value out of range refuses its whole file, so each such case gets a file of its own and
    // the rest share one. The pointers stay valid because the list of cases is const and outlives
    // them.
    std::vector<const Case*> inRange;
    for (const Case& c : cases) {
        if (c.expected >= kMinLevelValue && c.expected <= kMaxLevelValue) {
            inRange.push_back(&c);
            continue;
        }
        // Read as atoi would, and then refused: the game takes no value that far out.
        EXPECT_EQ(LevelValueToInt(c.json.substr(1, c.json.size() - 2)), c.expected)
            << c.json.substr(0, 40);
        levels.write("guanka1.json", file({&c}));
        EXPECT_FALSE(state().GetGkDataPlayer(1)) << c.json.substr(0, 40);
        EXPECT_TRUE(state().playerVoVec.empty());
    }
    // The refused files above have logged their reasons. Dropping those lines lets the check at
    // the end speak for the shared file alone.
    backend->takeLog();
    levels.write("guanka1.json", file(inRange));
    DanLi& s = state();
    EXPECT_TRUE(s.GetGkDataPlayer(1));
    ASSERT_EQ(s.playerVoVec.size(), inRange.size());
    for (size_t i = 0; i < inRange.size(); ++i) {
        EXPECT_EQ(s.playerVoVec[i]->posx, inRange[i]->expected) << inRange[i]->json.substr(0, 40);
    }
    EXPECT_TRUE(backend->logLines().empty());
}

// Every value of a read key must lie in the range; the first one outside is named, with its
// entry, and none of the file's entries is used.
TEST_F(LevelLoaderTest, ValuesOutsideTheRangeRefuseTheWholeFile) {
    struct Case {
        const char* entry;  // the second entry of the file
        bool read;
        const char* reason;
    };
    // Both ends of the range belong to it: 100000 is read and 100001 is refused. The last two rows
    // are accepted because "other" is not a read key, however large its value, and because 0.5e300
    // is a number and not a string, which reads as 0.
    const Case cases[] = {
        {R"({"type":"0","posx":"100000","posy":"-100000","fangxiang":"1"})", true, ""},
        {R"({"type":"0","posx":"100001","posy":"0","fangxiang":"1"})", false,
         R"(entry 1: "posx" is 100001, outside the range -100000 to 100000 the game accepts)"},
        {R"({"type":"0","posx":"0","posy":"-2147483648","fangxiang":"1"})", false,
         R"(entry 1: "posy" is -2147483648, outside the range -100000 to 100000)"},
        {R"({"type":"2147483647","posx":"0","posy":"0"})", false, R"(entry 1: "type" is)"},
        {R"({"type":"0","posx":"0","posy":"0","fangxiang":"-100001"})", false,
         R"(entry 1: "fangxiang" is -100001)"},
        {R"({"type":"0","posx":"0","posy":"0","other":"2147483647"})", true, ""},
        {R"({"type":"0","posx":0.5e300,"posy":"0"})", true, ""},
    };
    for (const Case& c : cases) {
        backend->takeLog();
        // The entry before the tested one is valid. It makes the tested one entry 1, counted from
        // 0, and the empty list after a refusal shows that the valid entry is dropped too.
        levels.write("guanka2.json",
                     std::string(R"([{"type":"5","posx":"1","posy":"2"},)") + c.entry + "]");
        DanLi& s = state();
        EXPECT_EQ(s.GetGkDataPlayer(2), c.read) << c.entry;
        EXPECT_EQ(s.playerVoVec.size(), c.read ? 2u : 0u) << c.entry;
        if (c.read) {
            EXPECT_TRUE(backend->logLines().empty()) << c.entry;
            continue;
        }
        ASSERT_EQ(backend->logLines().size(), 2u) << c.entry;
        EXPECT_EQ(backend->logLines()[0], "====");
        // Searching backwards from position 0 can match at the start alone, so this asks whether
        // the line begins with the text. The reasons in the table may therefore be cut short.
        EXPECT_EQ(backend->logLines()[1].rfind(levels.path() + "/guanka2.json: " + c.reason, 0), 0u)
            << backend->logLines()[1];
    }
}

TEST_F(LevelLoaderTest, ALevelIsReadableOnlyWhenBothFilesAre) {
    // One state goes through all the steps, so the flag must be worked out anew on each load: it
    // falls when either file is bad and rises again once both can be read.
    DanLi& s = state();
    levels.write("guanka1.json", R"([{"type":"5","posx":"1","posy":"2"}])");
    levels.write("map1.json", R"([{"type":"5","posx":"1","posy":"2"}])");
    s.GetCurrGKData();
    EXPECT_TRUE(s.levelReadable);
    levels.write("map1.json", R"([{"type":"5","posx":"1","posy":"2"})");
    s.GetCurrGKData();
    EXPECT_FALSE(s.levelReadable) << "an unclosed map file";
    EXPECT_EQ(s.playerVoVec.size(), 1u) << "the piece file is still read";
    levels.write("map1.json", "[]");
    levels.write("guanka1.json", "");
    s.GetCurrGKData();
    EXPECT_FALSE(s.levelReadable) << "an empty piece file";
    levels.write("guanka1.json", "[]");
    s.GetCurrGKData();
    EXPECT_TRUE(s.levelReadable) << "an empty array is a level, if one without enemies";
}

TEST_F(LevelLoaderTest, MissingAndNonStringValuesReadAsZero) {
    levels.write("guanka1.json", R"([
        {"type":5,"posx":true,"posy":null,"fangxiang":{"v":"1"}},
        {"type":["3"],"posx":-1,"posy":1e5},
        {},
        {"TYPE":"4","posx ":"4","type\u0000":"4"},
        {"type":"1","type":"2"}
    ])");
    DanLi& s = state();
    s.GetGkDataPlayer(1);
    ASSERT_EQ(s.playerVoVec.size(), 5u);
    for (size_t i = 0; i < 4; ++i) {
        const GamePlayerVo& vo = *s.playerVoVec[i];
        EXPECT_EQ(vo.type, 0) << i;
        EXPECT_EQ(vo.posx, 0) << i;
        EXPECT_EQ(vo.posy, 0) << i;
        EXPECT_EQ(vo.fangxiang, 0) << i;
    }
    EXPECT_EQ(s.playerVoVec[4]->type, 1);  // a repeated key: the first one counts
}

TEST_F(LevelLoaderTest, LoadingReplacesAndFreesThePreviousEntries) {
    levels.write("map1.json", R"([{"type":"1","posx":"1","posy":"1"}])");
    levels.write("map2.json", R"([{"type":"2","posx":"2","posy":"2"},{"type":"3"}])");
    levels.write("map3.json", "not json");
    DanLi& s = state();
    s.GetGKDataCaoPing(1);
    ASSERT_EQ(s.caoPingVoVec.size(), 1u);
    const engine::Ref<CaoPingVo> old = s.caoPingVoVec[0];
    // One reference is the list's and one is this test's. After the next load the count is 1,
    // which shows that the list has let go of the entry.
    EXPECT_EQ(old->referenceCount(), 2);
    s.GetGKDataCaoPing(2);
    EXPECT_EQ(old->referenceCount(), 1);
    ASSERT_EQ(s.caoPingVoVec.size(), 2u);
    EXPECT_EQ(s.caoPingVoVec[0]->type, 2);
    // A refused file empties the list as well, so the two entries of level 2 do not stay behind.
    // It also accounts for the single "====": the entry without a position in map2.json logs
    // nothing.
    s.GetGKDataCaoPing(3);
    EXPECT_TRUE(s.caoPingVoVec.empty());
    EXPECT_EQ(logCount("===="), 1);
}

// One row of the table. When writeFile is false no file is made and the loaders meet a missing
// one. The number of entries is expected of both lists, and logged means that the file is refused,
// which also makes the level unreadable.
struct BadInput {
    std::string name;
    std::string text;
    bool writeFile;
    size_t entries;
    bool logged;
    std::string reason;  // what the line after "====" says after the file's name
};

// gtest finds this function by the type of its argument and uses it to print a parameter. Some of
// the texts are megabytes long, so the name has to do.
void PrintTo(const BadInput& c, std::ostream* os) {
    *os << c.name;
}

std::string Repeat(const std::string& piece, int times) {
    std::string out;
    for (int i = 0; i < times; ++i)
        out += piece;
    return out;
}

// Writes n valid entries whose posx counts up from 0; n = 0 gives "[]". Even with 100000 entries
// the last posx is 99999, still within the accepted range, so such a file can be refused for its
// size but not for a value.
std::string ManyEntries(size_t n) {
    std::string text = "[";
    for (size_t i = 0; i < n; ++i) {
        text += std::string(i ? "," : "") + R"({"type":"0","posx":")" + std::to_string(i) +
                R"(","posy":"10","fangxiang":"1"})";
    }
    return text + "]";
}

// Where a text breaks several rules, the expected reason fixes the order of the checks. 100000
// entries are reported by their bytes and not their number, so the file's size is tested first.
// 5001 zeros are reported as too many entries and not as "entry 0 is not an object", so the count
// comes before the kind of each entry.
std::vector<BadInput> BadInputs() {
    using namespace std::string_literals;
    // A parser that called itself for each bracket would run out of stack at this depth. Even
    // opened and closed, the text is about 2 million bytes, below the size limit, so it does reach
    // the parser.
    constexpr size_t kDeep = 1'000'000;
    const std::string kInvalid = "is not valid JSON in UTF-8 (kirno-lint shows where)";
    const std::string kNotArray = "is not a JSON array of entries";
    // The rows for this reason need the s suffix, which keeps the literal's full length. As a
    // plain C string the text would end at its first NUL, and "NulAfterArray" would be nothing but
    // a valid array.
    const std::string kNul = "contains a NUL byte";
    return {
        {"MissingFile", "", false, 0, true, "not found in any resource folder"},
        {"EmptyText", "", true, 0, true, "is empty"},
        {"OnlyWhiteSpace", " \n\t ", true, 0, true, "is empty"},
        {"NotJson", "this is not a level", true, 0, true, kInvalid},
        {"Truncated", R"([{"type":"1","posx":"2")", true, 0, true, kInvalid},
        {"Unclosed", R"([{"type":"1","posx":"2","posy":"3"})", true, 0, true, kInvalid},
        {"TrailingComma", R"([{"type":"1"},])", true, 0, true, kInvalid},
        {"Comment", "[] // none", true, 0, true, kInvalid},
        {"TrailingGarbage", "[] []", true, 0, true, kInvalid},
        {"ObjectAtTop", R"({"type":"1","posx":"2","posy":"3"})", true, 0, true, kNotArray},
        {"StringAtTop", R"("[]")", true, 0, true, kNotArray},
        {"NumberAtTop", "5", true, 0, true, kNotArray},
        {"NullAtTop", "null", true, 0, true, kNotArray},
        {"NumbersForEntries", "[1, 2, 3]", true, 0, true, "entry 0 is not an object"},
        {"ArraysForEntries", "[[[]]]", true, 0, true, "entry 0 is not an object"},
        {"AnEntryOfTheWrongKindAmongObjects", R"([{"type":"2"}, {}, "x", {"type":"1"}])", true, 0,
         true, "entry 2 is not an object"},
        {"MissingKeys", R"([{}, {"type":"3"}, {"posx":"1"}])", true, 3, false, ""},
        {"NonStringValues", R"([{"type":1,"posx":false,"posy":null,"fangxiang":[]}])", true, 1,
         false, ""},
        {"HugeNegativeExponent", R"([{"type":"1","posx":0.0000074836628E-2147483636}])", true, 1,
         false, ""},
        {"HugeNegativeExponentAlone", "[0.0000074836628E-2147483636]", true, 0, true,
         "entry 0 is not an object"},
        {"HugePositiveExponent", R"([{"type":"1","posx":1E2147483636}])", true, 0, true, kInvalid},
        {"IntegerTooBigForADouble", std::string("[").append(400, '9') + "]", true, 0, true,
         kInvalid},
        {"NaN", "[NaN]", true, 0, true, kInvalid},
        {"InvalidUtf8InValue", "[{\"type\":\"\xff\xfe\"}]", true, 0, true, kInvalid},
        {"OverlongUtf8InKey", "[{\"\xc0\xaf\":\"1\"}]", true, 0, true, kInvalid},
        {"LoneSurrogateEscape", R"([{"type":"\udc00"}])", true, 1, false, ""},
        {"NulAfterArray", "[{\"type\":\"1\"}]\0junk"s, true, 0, true, kNul},
        {"NulInsideString", "[{\"type\":\"1\0\"}]"s, true, 0, true, kNul},
        {"NulBetweenElements", "[{\"type\":\"1\"},\0{}]"s, true, 0, true, kNul},
        {"DeepNestingUnclosed", std::string(kDeep, '['), true, 0, true, kInvalid},
        {"DeepNestingClosed", std::string(kDeep, '[') + std::string(kDeep, ']'), true, 0, true,
         "entry 0 is not an object"},
        {"DeepNestingInsideAnEntry",
         R"([{"type":"1","x":)" + std::string(kDeep, '[') + std::string(kDeep, ']') + "}]", true, 1,
         false, ""},
        {"AsManyEntriesAsAllowed", ManyEntries(kMaxLevelEntries), true, kMaxLevelEntries, false,
         ""},
        {"OneEntryTooMany", ManyEntries(kMaxLevelEntries + 1), true, 0, true,
         "has 1001 entries; a level file may have at most 1000"},
        {"TooManyEmptyObjects", "[{}" + Repeat(",{}", 5000) + "]", true, 0, true,
         "has 5001 entries; a level file may have at most 1000"},
        {"TooManyOtherElements", "[0" + Repeat(",0", 5000) + "]", true, 0, true,
         "has 5001 entries; a level file may have at most 1000"},
        {"LargestFileAllowed", "[]" + std::string(kMaxLevelFileBytes - 2, ' '), true, 0, false, ""},
        {"FileTooLarge", "[]" + std::string(kMaxLevelFileBytes - 1, ' '), true, 0, true,
         "is 4194305 bytes long; a level file may have at most 4194304"},
        {"HundredThousandEntries", ManyEntries(100'000), true, 0, true,
         "is " + std::to_string(ManyEntries(100'000).size()) + " bytes long"},
    };
}

// The fixture is already a gtest Test, so the parameter comes in through WithParamInterface and
// not through TestWithParam, which would bring in a second Test base.
class BadInputTest : public LevelLoaderTest, public ::testing::WithParamInterface<BadInput> {};

// Both loaders share the parser; each must survive the input and leave its list as expected.
TEST_P(BadInputTest, IsSurvivedByBothLoaders) {
    const BadInput& c = GetParam();
    if (c.writeFile) {
        levels.write("guanka1.json", c.text);
        levels.write("map1.json", c.text);
    }
    DanLi& s = state();
    s.GetCurrGKData();
    EXPECT_EQ(s.playerVoVec.size(), c.entries);
    EXPECT_EQ(s.caoPingVoVec.size(), c.entries);
    EXPECT_EQ(s.levelReadable, !c.logged);
    // Each loader logs for its own file, so a refusal gives two pairs of lines, first for the
    // piece file and then for the map file.
    EXPECT_EQ(logCount("===="), c.logged ? 2 : 0);
    ASSERT_EQ(backend->logLines().size(), c.logged ? 4u : 0u);
    if (!c.logged)
        return;
    // Each file is named, found or not, and the reason follows it.
    const std::string where = c.writeFile ? levels.path() + "/" : "";
    const auto& lines = backend->logLines();
    EXPECT_EQ(lines[1].rfind(where + "guanka1.json: " + c.reason, 0), 0u) << lines[1];
    EXPECT_EQ(lines[3].rfind(where + "map1.json: " + c.reason, 0), 0u) << lines[3];
}

// The names exist but are not regular files. Opening a pipe for reading waits until someone opens
// it for writing, so the kind of file has to be known before it is opened. The message is the same
// as for a missing file.
TEST_F(LevelLoaderTest, AFolderOrAPipeIsNotFoundAsALevelFile) {
    std::filesystem::create_directory(levels.path() + "/guanka1.json");
    ASSERT_EQ(mkfifo((levels.path() + "/map1.json").c_str(), 0600), 0);
    state().GetCurrGKData();  // would hang if the pipe were opened
    EXPECT_FALSE(state().levelReadable);
    const auto& lines = backend->logLines();
    ASSERT_EQ(lines.size(), 4u);
    EXPECT_EQ(lines[1], "guanka1.json: not found in any resource folder");
    EXPECT_EQ(lines[3], "map1.json: not found in any resource folder");
}

// The name of a row becomes the end of the test's name, as in IsSurvivedByBothLoaders/NaN. gtest
// takes letters, digits and underscores there, and no name may occur twice.
INSTANTIATE_TEST_SUITE_P(Table, BadInputTest, ::testing::ValuesIn(BadInputs()),
                         [](const auto& row) { return row.param.name; });

TEST(LevelValueToInt, ReadsTheTextByItsLength) {
    // The literal is split because "\03" would be read as a single octal escape. The length of 4
    // is given so that the string keeps the NUL and the 3 after it.
    const std::string text(
        "12\0"
        "3",
        4);
    EXPECT_EQ(LevelValueToInt(text), 12);
    // The view covers just the 4 of "45", so reading on to the next character would give 45. The
    // empty view below has no characters at all and gives 0.
    EXPECT_EQ(LevelValueToInt(std::string_view("45", 1)), 4);
    EXPECT_EQ(LevelValueToInt({}), 0);
}

}  // namespace
