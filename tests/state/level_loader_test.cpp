#include "state/level_loader.h"

#include <gtest/gtest.h>

#include <climits>
#include <ostream>
#include <string>
#include <vector>

#include "state/dan_li.h"
#include "state_test.h"

namespace {

using LevelLoaderTest = testing_support::StateTest;

TEST_F(LevelLoaderTest, PieceEntriesKeepFileOrderWhateverTheMemberOrder) {
    levels.write("guanka3.json", R"([
        {"type":"0","posx":"100","posy":"200","fangxiang":"1"},
        {"fangxiang":"-1","posy":"50","note":"extra","posx":"640","type":"99"},
        {"posx":"7","type":"10","posy":"8","fangxiang":"1","skin":{"a":["b"]}}
    ])");
    DanLi& s = state();
    s.GetGkDataPlayer(3);
    ASSERT_EQ(s.playerVoVec.size(), 3u);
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
    std::string text = "[";
    for (size_t i = 0; i < cases.size(); ++i) {
        text += std::string(i ? "," : "") + R"({"type":"1","posx":)" + cases[i].json +
                R"(,"posy":"2","fangxiang":"1"})";
    }
    levels.write("guanka1.json", text + "]");
    DanLi& s = state();
    s.GetGkDataPlayer(1);
    ASSERT_EQ(s.playerVoVec.size(), cases.size());
    for (size_t i = 0; i < cases.size(); ++i) {
        EXPECT_EQ(s.playerVoVec[i]->posx, cases[i].expected) << cases[i].json.substr(0, 40);
    }
    EXPECT_TRUE(backend->logLines().empty());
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
    EXPECT_EQ(old->referenceCount(), 2);
    s.GetGKDataCaoPing(2);
    EXPECT_EQ(old->referenceCount(), 1);
    ASSERT_EQ(s.caoPingVoVec.size(), 2u);
    EXPECT_EQ(s.caoPingVoVec[0]->type, 2);
    s.GetGKDataCaoPing(3);
    EXPECT_TRUE(s.caoPingVoVec.empty());
    EXPECT_EQ(logCount("===="), 1);
}

struct BadInput {
    std::string name;
    std::string text;
    bool writeFile;
    size_t entries;
    bool logged;
};

void PrintTo(const BadInput& c, std::ostream* os) {
    *os << c.name;
}

std::string ManyEntries(int n) {
    std::string text = "[";
    for (int i = 0; i < n; ++i) {
        text += std::string(i ? "," : "") + R"({"type":"0","posx":")" + std::to_string(i) +
                R"(","posy":"10","fangxiang":"1"})";
    }
    return text + "]";
}

std::vector<BadInput> BadInputs() {
    using namespace std::string_literals;
    constexpr size_t kDeep = 1'000'000;
    return {
        {"MissingFile", "", false, 0, true},
        {"EmptyText", "", true, 0, true},
        {"OnlyWhiteSpace", " \n\t ", true, 0, true},
        {"NotJson", "this is not a level", true, 0, true},
        {"Truncated", R"([{"type":"1","posx":"2")", true, 0, true},
        {"TrailingComma", R"([{"type":"1"},])", true, 0, true},
        {"Comment", "[] // none", true, 0, true},
        {"TrailingGarbage", "[] []", true, 0, true},
        {"ObjectAtTop", R"({"type":"1","posx":"2","posy":"3"})", true, 0, true},
        {"StringAtTop", R"("[]")", true, 0, true},
        {"NumberAtTop", "5", true, 0, true},
        {"NullAtTop", "null", true, 0, true},
        {"ElementsOfTheWrongKind", R"([1, "x", null, true, [], [{"type":"1"}], {"type":"2"}])",
         true, 1, false},
        {"MissingKeys", R"([{}, {"type":"3"}, {"posx":"1"}])", true, 3, false},
        {"NonStringValues", R"([{"type":1,"posx":false,"posy":null,"fangxiang":[]}])", true, 1,
         false},
        {"HugeNegativeExponent", R"([{"type":"1","posx":0.0000074836628E-2147483636}])", true, 1,
         false},
        {"HugeNegativeExponentAlone", "[0.0000074836628E-2147483636]", true, 0, false},
        {"HugePositiveExponent", R"([{"type":"1","posx":1E2147483636}])", true, 0, true},
        {"IntegerTooBigForADouble", std::string("[").append(400, '9') + "]", true, 0, true},
        {"NaN", "[NaN]", true, 0, true},
        {"InvalidUtf8InValue", "[{\"type\":\"\xff\xfe\"}]", true, 0, true},
        {"OverlongUtf8InKey", "[{\"\xc0\xaf\":\"1\"}]", true, 0, true},
        {"LoneSurrogateEscape", R"([{"type":"\udc00"}])", true, 1, false},
        {"NulAfterArray", "[{\"type\":\"1\"}]\0junk"s, true, 0, true},
        {"NulInsideString", "[{\"type\":\"1\0\"}]"s, true, 0, true},
        {"NulBetweenElements", "[{\"type\":\"1\"},\0{}]"s, true, 0, true},
        {"DeepNestingUnclosed", std::string(kDeep, '['), true, 0, true},
        {"DeepNestingClosed", std::string(kDeep, '[') + std::string(kDeep, ']'), true, 0, false},
        {"DeepNestingInsideAnEntry",
         R"([{"type":"1","x":)" + std::string(kDeep, '[') + std::string(kDeep, ']') + "}]", true, 1,
         false},
        {"ManyEntries", ManyEntries(100'000), true, 100'000, false},
    };
}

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
    EXPECT_EQ(logCount("===="), c.logged ? 2 : 0);
    EXPECT_EQ(backend->logLines().size(), c.logged ? 2u : 0u);
}

INSTANTIATE_TEST_SUITE_P(Table, BadInputTest, ::testing::ValuesIn(BadInputs()),
                         [](const auto& row) { return row.param.name; });

TEST(LevelValueToInt, ReadsTheTextByItsLength) {
    const std::string text(
        "12\0"
        "3",
        4);
    EXPECT_EQ(LevelValueToInt(text), 12);
    EXPECT_EQ(LevelValueToInt(std::string_view("45", 1)), 4);
    EXPECT_EQ(LevelValueToInt({}), 0);
}

}  // namespace
