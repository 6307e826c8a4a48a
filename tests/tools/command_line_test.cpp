// The option parser every program reads its command line with: how it walks the arguments,
// whose words a refusal is in, and where it stops.
#include "tools/launch_options/command_line.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

namespace {

// A program with a flag, an option with a value that refuses "bad", and, when asked, operands
// that refuse "-x"; everything it is given is written down in order.
struct Program {
    std::vector<std::string> seen;
    std::string error;

    bool run(const std::vector<std::string>& args, bool takesOperands) {
        const std::vector<cli::Option> options = {
            {{"--flag", "-f"}, false, [this](const std::string&) { return note("flag"); }},
            {{"--file"},
             true,
             [this](const std::string& v) {
                 return v == "bad" ? std::string("expected a file") : note("file " + v);
             }},
            {{"--flag"}, false, [this](const std::string&) { return note("second flag"); }},
        };
        const cli::Operand operand = [this](const std::string& a) {
            return a == "-x" ? "no " + a : note("operand " + a);
        };
        const cli::Wording wording = {
            [](const std::string& a) { return "unknown " + a; },
            [](const std::string& a) { return a + " wants more"; },
            [](const std::string& a, const std::string& v, const std::string& problem) {
                return a + "=" + v + ": " + problem;
            },
        };
        return cli::parse(args, options, takesOperands ? operand : nullptr, wording, error);
    }

    std::string note(const std::string& what) {
        seen.push_back(what);
        return {};
    }
};

struct Case {
    const char* name;
    std::vector<std::string> args;
    bool takesOperands;
    std::vector<std::string> seen;  // what the program was given before it stopped
    std::string error;              // "" when the arguments are good
};

void PrintTo(const Case& c, std::ostream* os) {
    *os << c.name;
}

class CommandLine : public ::testing::TestWithParam<Case> {};

TEST_P(CommandLine, WalksTheArgumentsInOrder) {
    const Case& c = GetParam();
    Program p;
    EXPECT_EQ(p.run(c.args, c.takesOperands), c.error.empty()) << p.error;
    EXPECT_EQ(p.seen, c.seen);
    EXPECT_EQ(p.error, c.error);
}

INSTANTIATE_TEST_SUITE_P(
    Cases, CommandLine,
    ::testing::Values(
        Case{"nothing", {}, false, {}, ""},
        Case{"everySpelling",
             {"-f", "--file", "a", "--flag"},
             false,
             {"flag", "file a", "flag"},
             ""},
        Case{"aValueMayLookLikeAnOption", {"--file", "--flag"}, false, {"file --flag"}, ""},
        Case{"operandsBetweenOptions",
             {"1", "--flag", "2", "--file", "3"},
             true,
             {"operand 1", "flag", "operand 2", "file 3"},
             ""},
        Case{"unknownWithoutOperands", {"--flag", "2", "--flag"}, false, {"flag"}, "unknown 2"},
        Case{"operandRefuses", {"1", "-x", "2"}, true, {"operand 1"}, "no -x"},
        Case{"missingValue", {"--flag", "--file"}, false, {"flag"}, "--file wants more"},
        Case{"badValueStops",
             {"--file", "bad", "--flag"},
             false,
             {},
             "--file=bad: expected a file"}),
    [](const auto& param) { return std::string(param.param.name); });

TEST(CommandLineNumber, TakesOnlyAWholeDecimalThatFits) {
    int n = 7;
    EXPECT_TRUE(cli::parseNumber("-12", n));
    EXPECT_EQ(n, -12);
    for (const char* bad : {"", " 1", "1 ", "+1", "1.0", "0x10", "3000000000"}) {
        EXPECT_FALSE(cli::parseNumber(bad, n)) << bad;
    }
    long big = 0;
    EXPECT_TRUE(cli::parseNumber("3000000000", big));
    EXPECT_EQ(big, 3000000000L);
}

}  // namespace
