// The level checker: each kind of mistake in a level file, reported with its file and entry.
#include <gtest/gtest.h>

#include <filesystem>
#include <sstream>
#include <string>
#include <vector>

#include "actors/piece_kinds.h"
#include "support/case_name.h"
#include "support/game_fixture.h"
#include "support/pictures.h"
#include "tools/lint/lint.h"

namespace {

// A platform spanning x 105 to 695 whose obstacle's top is at y 172: a walker stands on it at
// y 230, an enemy at y 232.
const std::string kTile = R"({"type":"5","posx":"400","posy":"160"})";
// One array element without brackets or a comma, so that a case can splice it into any list. The
// coordinates are JSON strings because that is what the level format wants; a bare number there is
// one of the mistakes under test.
const std::string kWalker = R"({"type":"0","posx":"200","posy":"230","fangxiang":"1"})";
// It stands 400 points to the right of the walker, so the two do not overlap, and it keeps a case
// from also being reported as a level without enemies.
const std::string kEnemy = R"({"type":"5","posx":"600","posy":"232","fangxiang":"-1"})";

// A door entry facing right, again without a comma. Doors work in pairs, so a case that wants no
// door problem has to add two of them; a y of 230 puts one on the platform of kTile.
std::string Door(int x, int y) {
    return R"({"type":"99","posx":")" + std::to_string(x) + R"(","posy":")" + std::to_string(y) +
           R"(","fangxiang":"1"})";
}

// `n` more array elements that are no objects, each with a comma before it.
std::string MoreElements(int n) {
    std::string more;
    // Zero gives an empty string. The leading commas mean the result can only follow an element
    // already in the array: after kTile, 1001 more make 1002 entries.
    for (int i = 0; i < n; ++i)
        more += ",7";
    return more;
}

// One level and the verdict expected for it. An empty `file` means that no problem at all may be
// reported, and then `entry` and `message` are not looked at.
struct LintCase {
    std::string name;
    std::string pieces;  // the text of guanka1.json
    std::string tiles;   // the text of map1.json
    std::string file;    // "" when the level has no problem
    // The position in the file's array, counted from 0, or -1 when the problem belongs to the file
    // as a whole. A file the game refuses also has -1, even where the message names an entry.
    int entry;
    std::string message;  // a part of the message
};

// GoogleTest finds this by the argument's type, so it has to stay in the same namespace as
// LintCase. Without it a failing case would be printed as raw bytes.
void PrintTo(const LintCase& c, std::ostream* os) {
    *os << c.name;
}

class LevelLint : public ::testing::TestWithParam<LintCase> {};

// The linter's verdict on a case written as level 1's two files into `dir`.
std::vector<lint::Problem> CheckFromFiles(testing_support::TempDir& dir, const LintCase& c) {
    // Both files must be there before the check runs. The caller owns the folder, since it needs
    // the same `dir` afterwards to build the path a problem should carry.
    dir.write("guanka1.json", c.pieces);
    dir.write("map1.json", c.tiles);
    lint::Options o;
    // The folder holds level 1 and no other, so the check is limited to it.
    o.levels = {1};
    o.resourceDirs = {dir.path()};
    return lint::CheckLevels(o);
}

TEST_P(LevelLint, SaysWhatIsWrongAndWhere) {
    const LintCase& c = GetParam();
    testing_support::TempDir dir;
    const std::vector<lint::Problem> problems = CheckFromFiles(dir, c);

    // Every problem is gathered first, so that a failure shows what the linter did say and not
    // just that the expected problem is absent.
    std::ostringstream all;
    for (const lint::Problem& p : problems) {
        all << lint::Describe(p) << "\n";
    }
    if (c.file.empty()) {
        EXPECT_TRUE(problems.empty()) << all.str();
        return;
    }
    // One problem has to match in file, entry and message together; a match spread over two
    // problems does not count. Further problems are allowed, because one mistake in a level can
    // break more than one rule.
    bool found = false;
    for (const lint::Problem& p : problems) {
        found = found || (p.file == dir.file(c.file) && p.entry == c.entry &&
                          p.message.find(c.message) != std::string::npos);
    }
    EXPECT_TRUE(found) << "expected " << c.file << " entry " << c.entry << ": " << c.message
                       << "\ngot:\n"
                       << all.str();
}

// Builds the table anew on each call: once for the parameterized test and again for the kept
// linter, which runs through the same cases. A new row is therefore checked both from files and
// from memory.
std::vector<LintCase> LintCases() {
    // Each row changes as little as it can from the clean level. The walker under the time bar
    // gets a tile of its own at y 480, on which it stands at 480 + 70 = 550, so only its top at
    // 550 + 60 = 610 is wrong. The wide tile reaches 295 to each side, so at x 250 it begins at
    // 250 - 295 = -45, off the screen. Doors are numbered among themselves: after a walker and an
    // enemy, entries 2, 3 and 4 are doors 0, 1 and 2, and the last has no pair to join.
    return {
        LintCase{"a clean level", "[" + kWalker + "," + kEnemy + "]", "[" + kTile + "]", "", -1,
                 ""},
        LintCase{"a number where a string belongs",
                 R"([{"type":"0","posx":200,"posy":"230","fangxiang":"1"},)" + kEnemy + "]",
                 "[" + kTile + "]", "guanka1.json", 0, "\"posx\" is not a string"},
        LintCase{"a missing key", "[" + kWalker + R"(,{"type":"5","posx":"600","posy":"232"}])",
                 "[" + kTile + "]", "guanka1.json", 1, "has no \"fangxiang\""},
        LintCase{"letters after the digits",
                 R"([{"type":"0","posx":"200","posy":"230px","fangxiang":"1"},)" + kEnemy + "]",
                 "[" + kTile + "]", "guanka1.json", 0,
                 "\"posy\" is \"230px\", not a whole number; the game reads 230"},
        LintCase{"an element that is no object", "[" + kWalker + ",7," + kEnemy + "]",
                 "[" + kTile + "]", "guanka1.json", 1, "is not an object"},
        LintCase{"a piece type the game does not know",
                 "[" + kWalker + "," + kEnemy +
                     R"(,{"type":"4","posx":"400","posy":"230","fangxiang":"1"}])",
                 "[" + kTile + "]", "guanka1.json", 2, "type 4 is no piece"},
        LintCase{"a facing of 0",
                 R"([{"type":"0","posx":"200","posy":"230","fangxiang":"0"},)" + kEnemy + "]",
                 "[" + kTile + "]", "guanka1.json", 0, "\"fangxiang\" is 0"},
        LintCase{"a tile type the game does not know", "[" + kWalker + "," + kEnemy + "]",
                 "[" + kTile + R"(,{"type":"6","posx":"900","posy":"160"}])", "map1.json", 1,
                 "tile type 6 is not one of 0 to 5"},
        LintCase{"a piece above its platform",
                 R"([{"type":"0","posx":"200","posy":"240","fangxiang":"1"},)" + kEnemy + "]",
                 "[" + kTile + "]", "guanka1.json", 0,
                 "walker at 200,240 does not stand on a platform: on the tile of map1.json "
                 "entry 0 it stands at y=230"},
        LintCase{"a piece sunk into its platform",
                 R"([{"type":"0","posx":"200","posy":"220","fangxiang":"1"},)" + kEnemy + "]",
                 "[" + kTile + "]", "guanka1.json", 0,
                 "does not stand on a platform: on the tile of map1.json entry 0 it stands at "
                 "y=230"},
        LintCase{"a piece beside its platform",
                 R"([{"type":"0","posx":"90","posy":"230","fangxiang":"1"},)" + kEnemy + "]",
                 "[" + kTile + "]", "guanka1.json", 0, "there is no tile under it"},
        LintCase{"a piece meant to start in the air",
                 R"([{"type":"0","posx":"200","posy":"300","fangxiang":"1","airborne":"1"},)" +
                     kEnemy + "]",
                 "[" + kTile + "]", "", -1, ""},
        LintCase{"a piece reaching into another tile", "[" + kWalker + "," + kEnemy + "]",
                 "[" + kTile + R"(,{"type":"0","posx":"600","posy":"300"}])", "guanka1.json", 1,
                 "reaches into the tile of map1.json entry 1"},
        LintCase{"two pieces overlapping",
                 "[" + kWalker + R"(,{"type":"5","posx":"310","posy":"232","fangxiang":"-1"}])",
                 "[" + kTile + "]", "guanka1.json", 1,
                 "enemy at 310,232 overlaps the walker at 200,230 of entry 0"},
        LintCase{"a door without a partner",
                 "[" + kWalker + "," + kEnemy + "," + Door(320, 230) + "]", "[" + kTile + "]",
                 "guanka1.json", 2, "door 0 has no partner"},
        LintCase{"a third door",
                 "[" + kWalker + "," + kEnemy + "," + Door(320, 230) + "," + Door(400, 230) + "," +
                     Door(470, 230) + "]",
                 "[" + kTile + "]", "guanka1.json", 4, "door 2 leads nowhere"},
        LintCase{"a door above the ground",
                 "[" + kWalker + "," + kEnemy + "," + Door(320, 260) + "," + Door(420, 230) + "]",
                 "[" + kTile + "]", "guanka1.json", 2,
                 "door at 320,260 does not stand on a platform: on the tile of map1.json entry 0 "
                 "it stands at y=230"},
        LintCase{"a door over a piece",
                 "[" + kWalker + "," + kEnemy + "," + Door(230, 230) + "," + Door(420, 230) + "]",
                 "[" + kTile + "]", "guanka1.json", 0, "overlaps the door of entry 2"},
        LintCase{"a tile past the left edge",
                 R"([{"type":"0","posx":"60","posy":"230","fangxiang":"1"},)" + kEnemy + "]",
                 R"([{"type":"5","posx":"250","posy":"160"}])", "map1.json", 0,
                 "sticks out past the left edge of the screen"},
        LintCase{"a piece under the time bar",
                 R"([{"type":"0","posx":"200","posy":"550","fangxiang":"1"},)" + kEnemy + "]",
                 "[" + kTile + R"(,{"type":"1","posx":"200","posy":"480"}])", "guanka1.json", 0,
                 "reaches up to y=610, into the time bar's strip above 600"},
        LintCase{"a level without enemies", "[" + kWalker + "]", "[" + kTile + "]", "guanka1.json",
                 -1, "has no enemy, so the level is won in its first frame"},
        LintCase{"broken JSON", "[" + kWalker + ",", "[" + kTile + "]", "guanka1.json", -1,
                 "is not valid JSON"},
        LintCase{"an object instead of an array", kWalker, "[" + kTile + "]", "guanka1.json", -1,
                 "is not a JSON array"},
        LintCase{
            "a position far off the screen",
            R"([{"type":"3","posx":"2147483647","posy":"230","fangxiang":"1"},)" + kEnemy + "]",
            "[" + kTile + "]", "guanka1.json", -1,
            "the game refuses it: entry 0: \"posx\" is 2147483647, outside the range "
            "-100000 to 100000 the game accepts"},
        LintCase{"a tile far below the screen", "[" + kWalker + "," + kEnemy + "]",
                 "[" + kTile + R"(,{"type":"0","posx":"400","posy":"-100001"}])", "map1.json", -1,
                 "entry 1: \"posy\" is -100001, outside the range -100000 to 100000"},
        LintCase{"more entries than a level may have", "[" + kWalker + "," + kEnemy + "]",
                 "[" + kTile + MoreElements(1001) + "]", "map1.json", -1,
                 "the game refuses it: has 1002 entries; a level file may have at most 1000"}};
}

INSTANTIATE_TEST_SUITE_P(Cases, LevelLint, ::testing::ValuesIn(LintCases()),
                         testing_support::CaseName<LintCase>);

// One kept linter game checks every case in turn, from text in memory, between checks of a
// shipped level: each verdict is the one the files in a folder get, so nothing of one check
// is left over for the next.
TEST(KeptLinter, ChecksLevelsFromMemoryOneAfterAnother) {
    // Reduces a verdict to text that can be compared. The folder is cut from the path because the
    // temporary folder's path says nothing about the level; file name, entry, message and the
    // order of the problems all still count.
    const auto key = [](const std::vector<lint::Problem>& problems) {
        std::string all;
        for (const lint::Problem& p : problems) {
            all += std::filesystem::path(p.file).filename().string() + " " +
                   std::to_string(p.entry) + " " + p.message + "\n";
        }
        return all;
    };
    // Made once, outside the loop, so that whatever one check leaves behind would meet the next
    // one. Making it inside the loop would leave nothing to test.
    lint::Linter linter;
    lint::Options shipped;
    shipped.levels = {7};
    // The reference comes from a separate one-off check, not from the kept linter, so a fault in
    // the kept one cannot hide in both sides of the comparison.
    const std::string shippedVerdict = key(lint::CheckLevels(shipped));
    for (const LintCase& c : LintCases()) {
        testing_support::TempDir dir;
        EXPECT_EQ(key(linter.CheckText(1, c.pieces, c.tiles)), key(CheckFromFiles(dir, c)))
            << c.name;
        // The shipped level is checked again after every case, the broken and refused ones
        // included, so a leftover is blamed on the case that caused it.
        EXPECT_EQ(key(linter.Check({7})), shippedVerdict) << "after " << c.name;
    }
}

// Follows the tool from its arguments to its exit code and exact output, first for a level with
// one problem, then for the same level put right.
TEST(LintTool, ExitsWithOneOnAnyProblemAndNamesTheLevels) {
    testing_support::TempDir dir;
    dir.write("guanka2.json", "[" + kWalker + "]");
    dir.write("map2.json", "[" + kTile + "]");
    std::string error;
    const auto options = lint::ParseOptions({"--resources", dir.path(), "2"}, error);
    // The options are dereferenced below, so the test has to end here if parsing failed.
    ASSERT_TRUE(options) << error;
    std::ostringstream out;
    EXPECT_EQ(lint::Run(*options, out), 1);
    // The problem concerns the whole file, so the line goes from the path straight to the message
    // with no entry number. The summary uses the singular for one problem and one level.
    EXPECT_EQ(out.str(), dir.file("guanka2.json") +
                             ": has no enemy, so the level is won in its first frame\n"
                             "1 problem in 1 level\n");

    // The same options serve the second run: the files are read again each time, so the added
    // enemy is enough to turn the exit code from 1 to 0.
    dir.write("guanka2.json", "[" + kWalker + "," + kEnemy + "]");
    // Empties the stream, or the second comparison would also see the first run's output.
    out.str("");
    EXPECT_EQ(lint::Run(*options, out), 0);
    EXPECT_EQ(out.str(), "1 level checked, no problems\n");

    EXPECT_FALSE(lint::ParseOptions({"25"}, error));
    EXPECT_EQ(error, "expected a level number from 1 to 24, not '25'");
    // Standard conversions such as strtol skip leading blanks and would accept this as 3, so the
    // refusal has to be deliberate.
    EXPECT_FALSE(lint::ParseOptions({" 3"}, error)) << "a number is read as the other tools do";
}

// The linter's standing height is the one the play field lands pieces at: a piece of any kind
// placed where the field lands it stands on its platform, and one placed a point higher is
// told that height.
class LintAgreesWithTheField : public testing_support::GameTest {};

TEST_F(LintAgreesWithTheField, APieceStandsWhereTheFieldLandsIt) {
    using testing_support::LevelBuilder;
    // Runs parallel to the rows of PieceKinds(): the height at index k belongs to kind k. The
    // ASSERT in the loop ends the test on a failed landing, so no index can slip.
    std::vector<int> landedY;
    for (const PieceKind& row : PieceKinds()) {
        Play(LevelBuilder().Tile(5, 400, 160).Piece(row.type, 400, 400));
        // The piece was built at y 400, clear of the platform, and is now moved by hand until its
        // lower edge is at 170, two points below the obstacle's top. For a walker, whose box
        // reaches 60 from its middle, that is 170 + 60 = 230.
        BaseHitPlayerNPC& piece = Actor(0);
        // Its box reaches into the obstacle, whose top is at 172.
        piece.setPositionY(static_cast<float>(170 + half(row.boxHeight)));
        ASSERT_TRUE(Field().LandOnObstacle(&piece, /*shallow=*/true)) << row.name;
        // Read only after the landing, which decides the height. It is kept as a whole number
        // because a level file can hold nothing else.
        landedY.push_back(static_cast<int>(piece.positionY()));
    }
    // All heights have to be collected by now, since the field and its pieces go away with the
    // game.
    game.reset();  // the linter runs the game itself

    const auto kinds = PieceKinds();
    for (size_t k = 0; k < kinds.size(); ++k) {
        // The height itself must pass and a single point more must fail, which pins the linter to
        // the exact value and leaves it no tolerance upwards.
        for (const int above : {0, 1}) {
            SCOPED_TRACE(testing::Message() << kinds[k].name << ", " << above << " above");
            testing_support::TempDir dir;
            // The tested piece is entry 0, the one named in the expected message. The enemy at x
            // 600 is there so that the level is not reported for having none.
            dir.write("guanka1.json", R"([{"type":")" + std::to_string(kinds[k].type) +
                                          R"(","posx":"400","posy":")" +
                                          std::to_string(landedY[k] + above) +
                                          R"(","fangxiang":"1"},)" + kEnemy + "]");
            dir.write("map1.json", "[" + kTile + "]");
            lint::Options o;
            o.levels = {1};
            o.resourceDirs = {dir.path()};
            std::string problems;
            for (const lint::Problem& p : lint::CheckLevels(o))
                problems += lint::Describe(p) + "\n";
            // At the landed height nothing may be reported, not even a problem of another sort.
            // Comparing with an empty string makes a failure print what was found.
            if (above == 0) {
                EXPECT_EQ(problems, "");
            } else {
                // For a walker landed at 230 this looks for "walker at 400,231" followed by the
                // advice that it stands at y=230, so the height the linter suggests is tested as
                // well as the complaint.
                EXPECT_NE(problems.find("entry 0: " + std::string(kinds[k].name) + " at 400," +
                                        std::to_string(landedY[k] + 1) +
                                        " does not stand on a platform: on the tile of "
                                        "map1.json entry 0 it stands at y=" +
                                        std::to_string(landedY[k])),
                          std::string::npos)
                    << problems;
            }
        }
    }
}

}  // namespace
