// What the game tells and shows a player who is stuck: why a level was lost, and its solution
// played by itself after three losses in a row.
#include <gtest/gtest.h>

#include <map>
#include <string>
#include <vector>

#include "app/app_delegate.h"
#include "engine/engine.h"
#include "engine/posix/posix_files.h"
#include "state/base_layer.h"
#include "state/layer_manager.h"
#include "state/picture_list.h"
#include "support/game_fixture.h"
#include "tools/launch_options/recorded_plans.h"
#include "ui/demo_player.h"
#include "ui/piece_cards.h"

namespace {

using testing_support::kBombPiece;
using testing_support::kEnemyPiece;
using testing_support::kWalkerPiece;
using testing_support::LevelBuilder;

class Teach : public testing_support::GameTest {
  protected:
    // The pictures of the open dialog.
    std::vector<std::string> DialogPictures() {
        std::vector<std::string> out;
        if (const auto* dialog = LayerManager::GetInsten()->currLayer) {
            for (const auto& child : dialog->children()) {
                if (const auto* s = dynamic_cast<const engine::Sprite*>(child.get()))
                    out.push_back(s->pictureName());
            }
        }
        return out;
    }
    bool Shows(const std::string& picture) {
        const auto pictures = DialogPictures();
        return std::find(pictures.begin(), pictures.end(), picture) != pictures.end();
    }
    // The tags of the lose dialog's buttons, left to right.
    std::vector<int> Buttons() {
        std::vector<int> out;
        if (const auto* dialog = LayerManager::GetInsten()->currLayer) {
            for (const auto& child : dialog->children()) {
                if (const auto* menu = dynamic_cast<const engine::Menu*>(child.get())) {
                    for (const auto& b : menu->children())
                        out.push_back(b->tag());
                }
            }
        }
        return out;
    }
    // Ends the running level by its clock in the next frame.
    void LoseByTime() {
        State().leftTime = 1;
        Frames(1);
        ASSERT_EQ(Dialog(), "GameLoseLayer");
    }
    // The demo player on the running scene, or null.
    static const DemoPlayer* Demo() {
        for (const auto& child : engine::director().runningScene()->children()) {
            if (const auto* demo = dynamic_cast<const DemoPlayer*>(child.get()))
                return demo;
        }
        return nullptr;
    }
    static std::map<int, DemoPlan> RecordedSolutions() {
        std::string text, error;
        EXPECT_TRUE(engine::readWholeFile(KIRNO_PLANS_FILE, text));
        std::map<int, std::vector<launch::PlannedInput>> plans;
        EXPECT_TRUE(launch::readRecordedPlans(text, plans, error)) << error;
        std::map<int, DemoPlan> out;
        for (const auto& [level, inputs] : plans) {
            for (const auto& in : inputs)
                out[level].push_back({in.frame, in.x, in.y});
        }
        return out;
    }
};

constexpr engine::Vec2 kSolutionButton{819.2f, 100.8f}, kMiddleButton{640, 100.8f},
    kTwoButtonReplay{729.6f, 100.8f}, kWinNext{640, 100.8f};
constexpr int kLevelSelectTag = 0, kReplayTag = 1, kSolutionTag = 2;

TEST_F(Teach, TheLoseDialogSaysWhyTheLevelWasLost) {
    // Nothing ends this level but the clock.
    Play(LevelBuilder().Tile(5, 640, 300).Piece(kEnemyPiece, 640, 372));
    LoseByTime();
    EXPECT_TRUE(Shows("losttime.png"));
    EXPECT_FALSE(Shows("lostpiece.png"));

    // A walker set off on a short tile walks off it and falls out of play.
    const int restY = LevelBuilder::RestingY(300);
    Play(LevelBuilder()
             .Tile(0, 400, 300)
             .Piece(kWalkerPiece, 400, restY)
             .Piece(kEnemyPiece, 1200, 900));
    Tap(400, static_cast<float>(restY));
    EXPECT_LT(RunUntil([this] { return !Dialog().empty(); }), 1000);
    EXPECT_EQ(Dialog(), "GameLoseLayer");
    EXPECT_EQ(State().gameResult, 2);
    EXPECT_TRUE(Shows("lostpiece.png"));
    EXPECT_FALSE(Shows("losttime.png"));
}

TEST_F(Teach, OnlyThreeLossesOfOneLevelInARowCount) {
    struct Step {
        int level;  // index
        bool lost;
        int inARow;  // after the step
    };
    const std::vector<Step> steps = {{0, true, 1}, {0, true, 2},  {0, false, 0}, {0, true, 1},
                                     {1, true, 1}, {0, true, 1},  {0, true, 2},  {0, true, 3},
                                     {0, true, 4}, {2, false, 0}, {2, true, 1}};
    Launch();
    for (size_t i = 0; i < steps.size(); ++i) {
        State().currGK = steps[i].level;
        State().CountOutcome(steps[i].lost);
        EXPECT_EQ(State().lossesInARow, steps[i].inARow) << "step " << i;
    }
}

TEST_F(Teach, TheThirdLossInARowOffersTheSolutionWhereThereIsOne) {
    Play(LevelBuilder().Tile(5, 640, 300).Piece(kEnemyPiece, 640, 372));
    State().solutions[1] = {{0, 640, 372}};
    for (int loss = 1; loss <= 3; ++loss) {
        LoseByTime();
        EXPECT_EQ(State().lossesInARow, loss);
        if (loss < 3) {
            EXPECT_EQ(Buttons(), (std::vector<int>{kLevelSelectTag, kReplayTag}));
            Tap(kTwoButtonReplay.x, kTwoButtonReplay.y);
        }
    }
    EXPECT_EQ(Buttons(), (std::vector<int>{kLevelSelectTag, kReplayTag, kSolutionTag}));
    Tap(kMiddleButton.x, kMiddleButton.y);
    ASSERT_EQ(Screen(), "GameLayer") << "the middle button of three replays";
    LoseByTime();
    EXPECT_EQ(State().lossesInARow, 4);
    EXPECT_EQ(Buttons(), (std::vector<int>{kLevelSelectTag, kReplayTag, kSolutionTag}));

    // Without a recorded solution the dialog keeps its two buttons.
    State().solutions.clear();
    Tap(kMiddleButton.x, kMiddleButton.y);
    LoseByTime();
    EXPECT_EQ(Buttons(), (std::vector<int>{kLevelSelectTag, kReplayTag}));
}

// The solution from the lose dialog is the recorded plan, played as kirno-sim plays it: every
// shipped level that has one is won with three stars.
TEST_F(Teach, TheOfferedSolutionWinsEveryLevelWithThreeStars) {
    const auto solutions = RecordedSolutions();
    ASSERT_FALSE(solutions.empty());
    for (const auto& [number, plan] : solutions) {
        sim::Options o;
        o.level = number;
        Launch(o);
        State().solutions = solutions;
        State().lossLevel = number - 1;
        State().lossesInARow = 2;
        LoseByTime();
        ASSERT_EQ(Buttons().size(), 3u) << "level " << number;
        Tap(kSolutionButton.x, kSolutionButton.y);
        ASSERT_EQ(Screen(), "GameLayer") << "level " << number;
        ASSERT_TRUE(Demo()) << "level " << number;
        EXPECT_TRUE(Demo()->WordShown());
        RunUntil([this] { return !Dialog().empty(); }, 4000);
        EXPECT_EQ(Dialog(), "GameWinLayer") << "level " << number;
        EXPECT_EQ(State().starCount, 3) << "level " << number;
        EXPECT_EQ(State().gkData[number - 1], number == 1 ? 0 : -1) << "a watched win is not kept";
        if (number < 24) {
            EXPECT_EQ(State().gkData[number], -1) << "and opens nothing";
        }
    }
}

// After the watched solution "next" leads to the level select while the next level is locked,
// and a play of the level again is the player's own.
TEST_F(Teach, AWatchedSolutionLeavesTheNextLevelLocked) {
    sim::Options o;
    o.level = 1;
    Launch(o);
    State().solutions = RecordedSolutions();
    State().lossLevel = 0;
    State().lossesInARow = 2;
    LoseByTime();
    Tap(kSolutionButton.x, kSolutionButton.y);
    RunUntil([this] { return !Dialog().empty(); });
    ASSERT_EQ(Dialog(), "GameWinLayer");
    Tap(kWinNext.x, kWinNext.y);
    EXPECT_EQ(Screen(), "ChooseGKLayer");
    EXPECT_EQ(State().currGK, 0);

    Launch(o);
    Tap(240, 230);  // level 1's walker: the player's own win
    RunUntil([this] { return !Dialog().empty(); });
    ASSERT_EQ(Dialog(), "GameWinLayer");
    EXPECT_EQ(State().gkData[0], 3);
    EXPECT_EQ(State().gkData[1], 0);
}

// A demo plays exactly what the same touches given from outside play: it ends in the same
// frame with the same time left, whatever it draws over the play.
TEST_F(Teach, ADemoPlaysAsTheRecordedTouchesDo) {
    const auto solutions = RecordedSolutions();
    for (const auto& [number, plan] : solutions) {
        sim::Options o;
        o.level = number;
        for (const DemoTouch& t : plan)
            o.inputs.push_back({launch::PlannedInput::Kind::Tap, t.frame, t.x, t.y});
        Launch(o);
        const int tapped = RunUntil([this] { return !Dialog().empty(); }, 4000);
        ASSERT_EQ(Dialog(), "GameWinLayer") << "level " << number;
        const int timeLeft = State().leftTime;

        Launch();
        State().solutions = solutions;
        ASSERT_TRUE(StartDemo(number));
        ASSERT_TRUE(Demo());
        EXPECT_TRUE(Demo()->WordShown());
        EXPECT_EQ(RunUntil([this] { return !Dialog().empty(); }, 4000), tapped)
            << "level " << number;
        EXPECT_EQ(Dialog(), "GameWinLayer") << "level " << number;
        EXPECT_EQ(State().leftTime, timeLeft) << "level " << number;
        EXPECT_EQ(State().starCount, 3) << "level " << number;
        Frames(1);
        EXPECT_FALSE(Demo()->WordShown()) << "the word gives way to the win dialog";
    }
    Launch();
    EXPECT_FALSE(StartDemo(1)) << "no solution given";
}

// Each touch is marked on its point: the ring through the frames just before it, the ripple
// from its frame on.
TEST_F(Teach, TheDemoMarksEachTouchAtItsFrame) {
    Launch();
    State().solutions = RecordedSolutions();
    const DemoPlan& plan = State().solutions.at(14);  // touches in frames 78 and 216
    ASSERT_EQ(plan.size(), 2u);
    ASSERT_TRUE(StartDemo(14));
    const DemoPlayer* demo = Demo();
    ASSERT_TRUE(demo);
    std::vector<std::vector<long>> rings(plan.size()), ripples(plan.size());
    for (long ran = 0; ran < 300 && Dialog().empty(); ++ran) {
        Frames(1);
        for (size_t i = 0; i < plan.size(); ++i) {
            if (demo->RingShown(i))
                rings[i].push_back(ran);
            if (demo->RippleShown(i))
                ripples[i].push_back(ran);
        }
    }
    const auto range = [](long first, long count) {
        std::vector<long> out;
        for (long f = first; f < first + count; ++f)
            out.push_back(f);
        return out;
    };
    for (size_t i = 0; i < plan.size(); ++i) {
        const long f = plan[i].frame;
        EXPECT_EQ(rings[i], range(f - DemoPlayer::kLeadFrames, DemoPlayer::kLeadFrames))
            << "touch " << i;
        EXPECT_EQ(ripples[i], range(f, DemoPlayer::kRippleFrames)) << "touch " << i;
    }
}

constexpr engine::Vec2 kTitleStart{640, 144}, kPause{1152, 648}, kPauseTitle{640, 432},
    kPauseCards{392, 552};
constexpr int kWalkerCard = 0, kBombCard = 3, kEnemyCard = 4;

engine::Vec2 LevelButton(int index) {
    return {230.4f + 160.0f * static_cast<float>(index % 6),
            504.0f - 125.0f * static_cast<float>(index / 6)};
}

// The card layer anywhere on the running scene, or null.
const PieceCardLayer* FindCards(const engine::Node& node) {
    for (const auto& child : node.children()) {
        if (const auto* cards = dynamic_cast<const PieceCardLayer*>(child.get()))
            return cards;
        if (const auto* inner = FindCards(*child))
            return inner;
    }
    return nullptr;
}
int CardShown() {
    const auto* cards = FindCards(*engine::director().runningScene());
    return cards ? cards->Shown() : -1;
}

class Cards : public Teach {
  protected:
    void SetUp() override {
        // Level 1: a walker on a tile and an enemy; level 2 adds a bomb.
        const int restY = LevelBuilder::RestingY(300);
        LevelBuilder()
            .Tile(5, 640, 300)
            .Piece(kWalkerPiece, 500, restY)
            .Piece(kEnemyPiece, 800, 372)
            .WriteTo(levels, 1);
        LevelBuilder()
            .Tile(5, 640, 300)
            .Piece(kWalkerPiece, 400, restY)
            .Piece(kBombPiece, 600, restY)
            .Piece(kEnemyPiece, 850, 372)
            .WriteTo(levels, 2);
    }
    // From the title through the level select into level `index`, as the player goes.
    void Enter(int index) {
        Frames(1);
        Tap(kTitleStart.x, kTitleStart.y);
        ASSERT_EQ(Screen(), "ChooseGKLayer");
        const engine::Vec2 p = LevelButton(index);
        Tap(p.x, p.y);
        ASSERT_EQ(Screen(), "GameLayer");
    }
    // On level 1's walker: the card takes it.
    void TouchCard() { Tap(500, static_cast<float>(LevelBuilder::RestingY(300))); }
};

TEST_F(Cards, ANewKindsCardShowsOnceBeforeThePlayAndIsSaved) {
    testing_support::TempDir saves;
    sim::Options o;
    o.storeFile = saves.file("save.txt");
    o.presets["gkdata1"] = 0;
    Launch(o);
    Enter(0);
    EXPECT_EQ(CardShown(), kWalkerCard);
    const int before = State().leftTime;
    Frames(30);
    EXPECT_EQ(State().leftTime, before) << "the play waits for the cards";
    EXPECT_TRUE(State().isPause);
    TouchCard();
    EXPECT_EQ(CardShown(), kEnemyCard);
    EXPECT_FALSE(Actor(0).isActive) << "the touch went to the card, not the walker under it";
    TouchCard();
    EXPECT_EQ(CardShown(), -1);
    EXPECT_FALSE(State().isPause);
    Frames(1);
    EXPECT_LT(State().leftTime, before) << "the play starts";
    EXPECT_EQ(engine::store().getInt(PieceCardLayer::kMetKey, 0),
              (1 << kWalkerCard) | (1 << kEnemyCard));

    // Met kinds stay met after a relaunch: level 1 shows none, level 2 only its bomb.
    Launch(o);
    Enter(0);
    EXPECT_EQ(CardShown(), -1);
    EXPECT_FALSE(State().isPause);
    Tap(kPause.x, kPause.y);
    Tap(kPauseTitle.x, kPauseTitle.y);
    Enter(1);
    EXPECT_EQ(CardShown(), kBombCard);
    TouchCard();
    EXPECT_EQ(CardShown(), -1);
    EXPECT_EQ(engine::store().getInt(PieceCardLayer::kMetKey, 0),
              (1 << kWalkerCard) | (1 << kBombCard) | (1 << kEnemyCard));
}

// A key gives its button a touch, which the card takes: the pause key (or the pause on losing
// focus) turns the card as a touch does, and opens no dialog under it.
TEST_F(Cards, AKeyTurnsTheCardAsATouchDoes) {
    Launch();
    Enter(0);
    ASSERT_EQ(CardShown(), kWalkerCard);
    for (int card : {kEnemyCard, -1}) {
        engine::events().queueShortcut(engine::shortcut::Pause);  // as a desktop gives it
        Frames(1);
        EXPECT_EQ(CardShown(), card);
        EXPECT_EQ(Dialog(), "");
    }
    EXPECT_FALSE(State().isPause);
}

// A level a program starts (a --level run, the recorded plans, a demo) shows no card and
// counts nothing as met: its frames are the play's from the first.
TEST_F(Cards, ALevelStartedByAProgramShowsNone) {
    sim::Options o;
    o.level = 2;
    Launch(o);
    EXPECT_EQ(CardShown(), -1);
    Frames(1);
    EXPECT_FALSE(State().isPause);
    EXPECT_EQ(engine::store().getInt(PieceCardLayer::kMetKey, 0), 0);
}

TEST_F(Cards, ThePauseDialogShowsTheCardsOfTheFieldAgain) {
    sim::Options o;
    o.presets[PieceCardLayer::kMetKey] = (1 << kWalkerCard) | (1 << kEnemyCard);
    Launch(o);
    Enter(0);
    ASSERT_EQ(CardShown(), -1) << "both kinds met";
    Tap(kPause.x, kPause.y);
    ASSERT_EQ(Dialog(), "GamePauseLayer");
    Tap(kPauseCards.x, kPauseCards.y);
    EXPECT_EQ(CardShown(), kWalkerCard);
    TouchCard();
    EXPECT_EQ(CardShown(), kEnemyCard);
    TouchCard();
    EXPECT_EQ(CardShown(), -1);
    EXPECT_EQ(Dialog(), "GamePauseLayer") << "the dialog stays, and the game paused";
    EXPECT_TRUE(State().isPause);
}

// Every kind a level file can place, and the doors, has a card of its own among the pictures.
TEST_F(Cards, EveryKindOfPieceHasACard) {
    Launch();
    std::vector<int> types = {testing_support::kDoorPiece};
    for (const PieceKind& kind : PieceKinds())
        types.push_back(kind.type);
    std::vector<std::string> seen;
    for (int type : types) {
        auto entry = GamePlayerVo::create();
        entry->type = type;
        State().playerVoVec = {entry};
        const auto cards = PieceCardLayer::CardsOfLevel(false);
        ASSERT_EQ(cards.size(), 1u) << "type " << type;
        const std::string picture = PieceCardLayer::CardPicture(cards[0]);
        EXPECT_TRUE(pictures::Find(picture)) << picture;
        EXPECT_EQ(std::count(seen.begin(), seen.end(), picture), 0) << picture;
        seen.push_back(picture);
    }
}

}  // namespace
