// Judging work told as text: the work an order stands for answers as the work it was made from,
// so a host that runs jobs where closures cannot go (a browser worker) judges the same.
#include <gtest/gtest.h>

#include <string>

#include "editor/job.h"
#include "editor/judging.h"
#include "editor/level.h"
#include "engine/engine.h"
#include "tools/sim/sim.h"

namespace {

editor::Level ShippedLevel(int n) {
    const sim::Session game{sim::Options{}};
    editor::Level level;
    level.number = n;
    EXPECT_EQ(editor::ParseLevel(engine::files().readText(editor::PiecesFileName(n)),
                                 engine::files().readText(editor::TilesFileName(n)), level),
              "");
    return level;
}

// Runs work here, to its end.
class Control : public editor::JobControl {
  public:
    void progress(const std::string&) override {}
    bool stopped() const override { return false; }
};

std::string Answer(const editor::Work& work) {
    Control control;
    return work(control);
}

std::string AnswerFromOrder(const editor::Work& work) {
    std::string why;
    const std::optional<editor::Work> again = editor::WorkFromOrder(work.order, why);
    EXPECT_TRUE(again) << why;
    return again ? Answer(*again) : "";
}

TEST(WorkOrderTest, TheWorkOfAnOrderAnswersAsTheWorkItWasMadeFrom) {
    editor::Level clean = ShippedLevel(3);
    editor::Level broken = clean;
    broken.number = 7;
    broken.pieces[0].y += 40;  // the walker in the air: the linter says so
    for (const bool isClean : {true, false}) {
        const editor::Level& level = isClean ? clean : broken;
        SCOPED_TRACE("level " + std::to_string(level.number));
        const editor::Work lint = editor::LintWork(level);
        EXPECT_EQ(lint.order.kind, "lint");
        const std::string answer = Answer(lint);
        EXPECT_EQ(AnswerFromOrder(lint), answer);
        // "lint" and then one line for each problem.
        EXPECT_EQ(answer == "lint\n", isClean) << answer;
    }
    solve::SearchLimits limits;
    limits.step = 12;
    limits.maxTouches = 2;
    limits.maxPlays = 400;
    const editor::Work solve = editor::SolveWork(clean, limits);
    EXPECT_EQ(solve.order.kind, "solve");
    const std::string answer = Answer(solve);
    EXPECT_EQ(answer.rfind("solve 1 ", 0), 0u) << answer;
    EXPECT_EQ(AnswerFromOrder(solve), answer);
    editor::SolveVerdict won;
    ASSERT_TRUE(editor::ReadSolveAnswer(answer, won));
    EXPECT_TRUE(won.won);
    EXPECT_FALSE(won.outOfTime);

    // With no time to search, the verdict says that the time, not the level, ended it.
    const editor::Work hurried = editor::SolveWork(clean, limits, 0);
    const std::string late = Answer(hurried);
    editor::SolveVerdict v;
    ASSERT_TRUE(editor::ReadSolveAnswer(late, v)) << late;
    EXPECT_FALSE(v.won);
    EXPECT_TRUE(v.outOfTime);
    EXPECT_NE(editor::DescribeVerdict(v).find("time ran out"), std::string::npos)
        << editor::DescribeVerdict(v);
    EXPECT_EQ(AnswerFromOrder(hurried), late);
}

TEST(WorkOrderTest, OrdersThatStandForNoWorkAreRefused) {
    const std::string bundle = editor::BundleJson(ShippedLevel(1));
    struct Case {
        editor::WorkOrder order;
        const char* why;
    };
    const Case cases[] = {
        {{"", bundle}, "there is no work of the kind \"\""},
        {{"draw", bundle}, "there is no work of the kind \"draw\""},
        {{"solve", bundle}, "a solve order begins with its limits"},
        {{"solve", "6 six 100\n" + bundle}, "a solve order begins with its limits"},
        {{"lint", "{}"}, ""},
        {{"solve", "6 6 100\n[]"}, ""},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.order.kind + ": " + c.order.input.substr(0, 20));
        std::string why;
        EXPECT_FALSE(editor::WorkFromOrder(c.order, why));
        EXPECT_FALSE(why.empty());
        EXPECT_NE(why.find(c.why), std::string::npos) << why;
    }
}

}  // namespace
