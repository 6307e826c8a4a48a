// The keys' highlight through the real engine headless: what it rests on, how it moves, and
// that pressing a piece through it plays exactly as a touch on the piece does.
#include <gtest/gtest.h>

#include <fstream>
#include <sstream>
#include <string>
#include <vector>

#include "engine/engine.h"
#include "engine/menu.h"
#include "support/game_fixture.h"

namespace {

using Keys = testing_support::GameTest;

// Moves the highlight (shown on the screen's first choice by the first move) right until it
// rests on the node that `found` accepts; at most `limit` moves. The moves are delivered in
// the next frame's input phase.
template <class F>
bool MoveTo(engine::Engine& e, F found, int limit = 40) {
    e.focus.move(engine::Direction::Right);
    for (int i = 0; i < limit; ++i) {
        if (engine::Node* n = e.focus.current(); n && found(*n))
            return true;
        e.focus.move(engine::Direction::Right);
    }
    return false;
}

bool Contains(const engine::Node& n, engine::Vec2 p) {
    return engine::Focus::worldBox(n).containsPoint(p);
}

TEST_F(Keys, TheHighlightRestsOnlyOnPiecesATouchSetsOffAndMovesOnWhenOneIsSpent) {
    using testing_support::LevelBuilder;
    const int onTile = LevelBuilder::RestingY(200);
    Play(LevelBuilder()
             .Tile(5, 500, 200)
             .Piece(BaseHitPlayerNPC::kKindWalker, 250, onTile, 1)
             .Piece(BaseHitPlayerNPC::kKindBomb, 600, onTile, 1)
             .Tile(1, 1000, 200)
             .Piece(BaseHitPlayerNPC::kKindKnockedEnemy, 1000, LevelBuilder::RestingY(200, 124),
                    -1));
    Frames(1);
    engine::Engine& e = game->Backend().engine();
    std::vector<int> kinds;
    for (engine::Node* n : e.focus.targets()) {
        if (auto* piece = dynamic_cast<BaseHitPlayerNPC*>(n))
            kinds.push_back(piece->kind);
        else
            EXPECT_NE(dynamic_cast<engine::ImageButton*>(n), nullptr) << "the pause button";
    }
    EXPECT_EQ(kinds, (std::vector<int>{BaseHitPlayerNPC::kKindWalker, BaseHitPlayerNPC::kKindBomb}))
        << "in screen order; the enemy is no target";
    EXPECT_EQ(e.focus.targets().size(), 3u);

    e.events.queueNavigate(engine::Direction::Right);
    Frames(1);
    ASSERT_EQ(e.focus.current(), &Actor(0)) << "the first piece, not the pause button";
    e.events.queueSelect(engine::shortcut::Confirm);
    Frames(1);
    EXPECT_TRUE(Actor(0).isActive);
    EXPECT_FALSE(Actor(1).isActive);
    EXPECT_EQ(e.focus.current(), &Actor(1)) << "the nearest piece left";
    game->Backend().tap(10, 10);  // a pointer hides the highlight
    Frames(1);
    EXPECT_EQ(e.focus.current(), nullptr);
    EXPECT_FALSE(e.focus.shown());
}

// Each level's recorded plan, its touches pressed through the highlight on the piece they
// touch just before their frames, plays frame for frame as the plan's taps do.
TEST_F(Keys, EveryLevelsPlanPressedWithTheHighlightPlaysAsItsTaps) {
    std::ifstream plans(KIRNO_PLANS_FILE);
    ASSERT_TRUE(plans) << KIRNO_PLANS_FILE;
    std::string line;
    int levelsChecked = 0;
    while (std::getline(plans, line)) {
        if (line.empty() || line[0] == '#')
            continue;
        std::istringstream words(line);
        std::vector<std::string> args;
        for (std::string w; words >> w;)
            args.push_back(w);
        const int level = std::stoi(args.at(0));
        std::vector<std::string> simArgs{"--level", args[0], "--frames", "1000"};
        simArgs.insert(simArgs.end(), args.begin() + 1, args.end());
        std::string error;
        std::optional<sim::Options> tapped = sim::ParseOptions(simArgs, error);
        ASSERT_TRUE(tapped) << error;
        sim::Options keyed = *tapped;
        keyed.inputs.clear();

        sim::Session taps(*tapped);
        sim::Session keys(keyed);
        engine::Engine& e = keys.Backend().engine();
        for (long frame = 0; frame < 1000; ++frame) {
            for (const launch::PlannedInput& in : tapped->inputs) {
                if (in.frame != frame)
                    continue;
                const engine::Engine::Scope bound(&e);
                const engine::Vec2 p{in.x, in.y};
                ASSERT_TRUE(MoveTo(e,
                                   [&](engine::Node& n) {
                                       return dynamic_cast<BaseHitPlayerNPC*>(&n) && Contains(n, p);
                                   }))
                    << "level " << level << " frame " << frame << ": no piece at the touch";
                // Two touches of one frame are pressed one after the other before it.
                e.events.queueSelect(engine::shortcut::Confirm);
                e.events.dispatchQueued();
            }
            taps.Step();
            keys.Step();
            ASSERT_EQ(keys.StateJson(), taps.StateJson())
                << "level " << level << " frame " << frame;
        }
        ++levelsChecked;
    }
    EXPECT_EQ(levelsChecked, 24);
}

}  // namespace
