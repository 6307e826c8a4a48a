#include "tools/solve/solver.h"

#include <algorithm>
#include <cmath>
#include <queue>
#include <sstream>
#include <tuple>
#include <utility>

#include "actors/base_hit_player_npc.h"
#include "actors/piece_kinds.h"
#include "field/game_layer.h"
#include "tools/launch_options/recorded_plans.h"

namespace solve {
namespace {

using Actor = BaseHitPlayerNPC;

// Nothing on the field moves or waits on a timer: the future without touches is the present,
// so a touch given later can only do the same thing later. The two hopping enemies run on
// timers of their own (their row in the piece table says so) and keep a level from ever
// standing still.
bool StandsStill(const GameLayer& field) {
    if (!field.zdVec.empty()) {
        return false;
    }
    for (const auto& a : field.playerVec) {
        if (a->isDead) {
            continue;
        }
        const PieceKind* row = FindPieceKind(a->kind);
        if (a->isActive || (row && row->ownTimer)) {
            return false;
        }
    }
    return true;
}

int EnemiesLeft(const GameLayer& field) {
    int n = 0;
    for (const auto& a : field.playerVec) {
        n += a->camp == Actor::kCampEnemy && !a->isDead;
    }
    return n;
}

struct Traced {
    PlayResult result;
    Plan next;  // touches a longer plan may add after the plan's last one
};

// Plays `plan` until the level ends, `lastFrame` has run, or, after the last touch, the field
// stands still. With `listNext`, gathers the touches worth adding: each free piece in the
// first frame it is free, every `step` frames while something moves, and once more when the
// field comes to stand still. Touches in the same frame are kept in piece order.
Traced PlayPlan(LevelRun& run, const Plan& plan, int lastFrame, int step, bool listNext,
                bool stopWhenStill, long& framesRun) {
    Traced out;
    run.Restart();
    GameLayer& field = run.field();
    const int from = plan.empty() ? 0 : plan.back().frame;
    const int lastPiece = plan.empty() ? -1 : plan.back().piece;
    std::vector<char> wasFree(field.touchVec.size(), 0);
    size_t t = 0;
    while (run.frame() <= lastFrame) {
        const int f = run.frame();
        for (; t < plan.size() && plan[t].frame == f; ++t) {
            run.Tap(plan[t].x, plan[t].y);
        }
        if (f >= from) {
            const bool still = f > from && StandsStill(field);
            if (listNext) {
                for (size_t j = 0; j < field.touchVec.size(); ++j) {
                    const Actor& p = *field.touchVec[j];
                    const bool free = !p.isDead && !p.isActive;
                    const int piece = static_cast<int>(j);
                    bool worth = false;
                    if (f == from) {
                        worth = free && piece > lastPiece;
                    } else {
                        worth = free && (!wasFree[j] || still || (f - from) % step == 0);
                    }
                    wasFree[j] = free;
                    if (worth) {
                        // Whole points, as the plan is written down.
                        out.next.push_back(
                            {f, piece, std::round(p.positionX()), std::round(p.positionY())});
                    }
                }
            }
            if (still && stopWhenStill) {
                break;
            }
        }
        run.Step();
        ++framesRun;
        if (run.outcome() != Outcome::Running) {
            break;
        }
    }
    out.result.outcome = run.outcome();
    out.result.stars = out.result.outcome == Outcome::Won ? run.stars() : 0;
    out.result.endFrame = run.frame() - 1;
    out.result.enemiesLeft = EnemiesLeft(field);
    return out;
}

struct Node {
    Plan plan;
    int rank = 0;  // enemies left, doubled, plus one if the play lost a walker
    long order = 0;
};

struct Later {
    bool operator()(const Node& a, const Node& b) const {
        if (a.rank != b.rank) {
            return a.rank > b.rank;
        }
        if (a.plan.size() != b.plan.size()) {
            return a.plan.size() > b.plan.size();
        }
        return a.order > b.order;
    }
};

int Rank(const PlayResult& r) {
    return r.enemiesLeft * 2 + (r.outcome == Outcome::Lost ? 1 : 0);
}

bool Better(const Plan& plan, const PlayResult& r, const SolveResult& best) {
    if (best.result.outcome != Outcome::Won) {
        return true;
    }
    if (plan.size() != best.plan.size()) {
        return plan.size() < best.plan.size();
    }
    return r.endFrame < best.result.endFrame;
}

// Plays given to finding a better plan once one wins, at the least.
constexpr long kLeastPolishPlays = 500;
// The search tells its progress about this often.
constexpr long kPlaysPerReport = 200;

// Best first: the plans whose play leaves the fewest enemies, then the shortest plans. The
// first plan that wins with `stars` or more is kept; the search then goes on for as long as
// it took to find it (or kLeastPolishPlays), for a plan with fewer touches or an earlier win.
bool Search(LevelRun& run, const SearchLimits& limits, int stars, int lastFrame, long maxPlays,
            SolveResult& out) {
    std::priority_queue<Node, std::vector<Node>, Later> open;
    long order = 0;
    open.push({{}, 0, order++});
    const long playsAtStart = out.plays;
    long stopAt = playsAtStart + maxPlays;
    bool found = false;
    long lastReport = -1;
    while (!open.empty() && out.plays < stopAt) {
        const Node node = open.top();
        open.pop();
        const size_t longest = found ? out.plan.size() : static_cast<size_t>(limits.maxTouches);
        if (node.plan.size() >= longest) {
            continue;
        }
        ++out.plays;
        if (out.plays / kPlaysPerReport != lastReport) {
            lastReport = out.plays / kPlaysPerReport;
            if (limits.onPlays)
                limits.onPlays(out.plays);
            if (limits.stop && limits.stop())
                return false;
        }
        const Traced here =
            PlayPlan(run, node.plan, lastFrame, limits.step, true, true, out.frames);
        for (const Touch& touch : here.next) {
            Node child{node.plan, 0, order++};
            child.plan.push_back(touch);
            ++out.plays;
            const Traced p =
                PlayPlan(run, child.plan, lastFrame, limits.step, false, true, out.frames);
            if (p.result.outcome == Outcome::Won && p.result.stars >= stars) {
                if (Better(child.plan, p.result, out)) {
                    out.plan = child.plan;
                    out.result = p.result;
                }
                if (!found) {
                    found = true;
                    const long more = std::max(out.plays - playsAtStart, kLeastPolishPlays);
                    stopAt = std::min(stopAt, out.plays + more);
                }
                continue;
            }
            child.rank = Rank(p.result);
            open.push(std::move(child));
        }
    }
    return found;
}

// Plays of whole plans, each until the level ends or `lastFrame` has run, remembered by the
// touches' frames and places: a play of a plan is the same every time, and polishing a plan
// tries many plans more than once (a plan moved back and forth, the same delays of a plan
// tried again for another move). Counts the plays asked for and the frames stepped. Asks
// `stop` (when set) before each play; once it says yes, every play is a loss that is neither
// played nor counted, so that the polishing ends within a few steps.
class Replays {
  public:
    Replays(LevelRun& run, int lastFrame, long& plays, long& frames,
            std::function<bool()> stop = {})
        : run_(run),
          lastFrame_(lastFrame),
          plays_(plays),
          frames_(frames),
          stop_(std::move(stop)) {}

    int lastFrame() const { return lastFrame_; }
    bool stopped() const { return stopped_; }

    const PlayResult& operator()(const Plan& plan) {
        if (stopped_ || (stop_ && stop_())) {
            stopped_ = true;
            return kNotPlayed;
        }
        std::vector<Key> key;
        key.reserve(plan.size());
        for (const Touch& t : plan) {
            key.push_back({t.frame, t.x, t.y});
        }
        // A remembered play still counts as one, so that the plays told mean what they did.
        ++plays_;
        auto known = known_.find(key);
        if (known == known_.end()) {
            known = known_
                        .emplace(std::move(key),
                                 PlayPlan(run_, plan, lastFrame_, 1, false, false, frames_).result)
                        .first;
        }
        return known->second;
    }

  private:
    struct Key {
        int frame;
        float x, y;
        bool operator<(const Key& o) const {
            return std::tie(frame, x, y) < std::tie(o.frame, o.x, o.y);
        }
    };
    static constexpr PlayResult kNotPlayed{};
    LevelRun& run_;
    int lastFrame_;
    long& plays_;
    long& frames_;
    std::function<bool()> stop_;
    bool stopped_ = false;
    std::map<std::vector<Key>, PlayResult> known_;
};

// Puts each touch of the winning plan off, from the last to the first, to the latest frame in
// which the plan still wins with `stars` or more no later than it did; a touch stays before
// the next one. The search tries early touches first, and a touch that only has to come
// before a later one (the hopping enemies keep the win from coming sooner) would otherwise
// leave the player less time to look than the level gives.
void PutOff(Replays& play, int stars, SolveResult& out) {
    Plan& plan = out.plan;
    for (size_t i = plan.size(); i-- > 0;) {
        const int until = i + 1 < plan.size() ? plan[i + 1].frame : out.result.endFrame;
        for (int f = until; f > plan[i].frame; --f) {
            Plan later = plan;
            later[i].frame = f;
            const PlayResult& r = play(later);
            if (r.outcome == Outcome::Won && r.stars >= stars &&
                r.endFrame <= out.result.endFrame) {
                plan = std::move(later);
                out.result = r;
                break;
            }
        }
    }
}

// Slack, with the plays of `play`, whose last frame is the last with `stars`; -1 as well when
// the plan cannot start later than frame `above`.
int Slack(Replays& play, const Plan& plan, int stars, int above = -1) {
    if (plan.empty()) {
        return -1;
    }
    const int first = plan.front().frame;
    for (int delay = play.lastFrame() - first; delay >= 0 && first + delay > above; --delay) {
        Plan later = plan;
        for (Touch& t : later) {
            t.frame += delay;
        }
        const PlayResult& r = play(later);
        if (r.outcome == Outcome::Won && r.stars >= stars) {
            return later.front().frame;
        }
    }
    return -1;
}

// Moves one touch at a time up to `step` frames either way, the search's grid, as long as that
// lets the plan start later and it still wins with `stars` or more (the win may come later).
// Touches keep their order. Sets the plan's slack.
void Loosen(Replays& play, int stars, int step, SolveResult& out) {
    out.slack = Slack(play, out.plan, stars);
    for (bool moved = true; moved;) {
        moved = false;
        for (size_t i = 0; i < out.plan.size(); ++i) {
            for (int d = -step; d <= step; ++d) {
                Plan p = out.plan;
                p[i].frame += d;
                const bool inOrder = p[i].frame >= (i > 0 ? p[i - 1].frame : 0) &&
                                     (i + 1 == p.size() || p[i].frame <= p[i + 1].frame);
                if (d == 0 || !inOrder) {
                    continue;
                }
                const PlayResult r = play(p);
                if (r.outcome != Outcome::Won || r.stars < stars) {
                    continue;
                }
                const int slack = Slack(play, p, stars, out.slack);
                if (slack > out.slack) {
                    out.plan = std::move(p);
                    out.result = r;
                    out.slack = slack;
                    moved = true;
                }
            }
        }
    }
}

}  // namespace

PlayResult Play(LevelRun& run, const Plan& plan, int lastFrame) {
    long frames = 0;
    return PlayPlan(run, plan, lastFrame, 1, false, false, frames).result;
}

int Slack(LevelRun& run, const Plan& plan, int stars) {
    long plays = 0, frames = 0;
    Replays play(run, LastFrameWithStars(run, stars), plays, frames);
    return Slack(play, plan, stars);
}

SolveResult Solve(LevelRun& run, const SearchLimits& limits) {
    SolveResult out;
    if (!run.opened()) {
        return out;
    }
    // Untouched, a level only ends early when it has no enemy.
    {
        const Traced untouched = PlayPlan(run, {}, 0, limits.step, false, true, out.frames);
        ++out.plays;
        if (untouched.result.outcome == Outcome::Won) {
            out.result = untouched.result;
            return out;
        }
    }
    // Three stars get half the plays; fewer stars share the rest.
    const long shares[] = {limits.maxPlays / 2, limits.maxPlays / 4, limits.maxPlays / 4};
    for (int stars = 3, i = 0; stars >= 1; --stars, ++i) {
        const int lastFrame = LastFrameWithStars(run, stars);
        out.frames += run.frame();
        if (lastFrame < 0) {
            continue;
        }
        const bool won = Search(run, limits, stars, lastFrame, shares[i], out);
        if (limits.stop && limits.stop())
            break;
        if (won) {
            Replays play(run, lastFrame, out.plays, out.frames, limits.stop);
            PutOff(play, stars, out);
            Loosen(play, stars, limits.step, out);
            if (!play.stopped())
                return out;
            break;
        }
    }
    out.plan.clear();
    out.result = {};
    out.slack = -1;
    return out;
}

std::string TapArguments(const Plan& plan) {
    std::ostringstream s;
    for (size_t i = 0; i < plan.size(); ++i) {
        s << (i ? " " : "") << "--tap " << plan[i].frame << ":" << std::lround(plan[i].x) << ","
          << std::lround(plan[i].y);
    }
    return s.str();
}

namespace {
Plan PlanOf(const std::vector<launch::PlannedInput>& taps) {
    Plan plan;
    for (const launch::PlannedInput& in : taps)
        plan.push_back({static_cast<int>(in.frame), -1, in.x, in.y});
    return plan;
}
}  // namespace

bool ParseTapArguments(const std::string& text, Plan& plan, std::string& error) {
    std::vector<launch::PlannedInput> taps;
    if (!launch::parseTaps(text, taps, error))
        return false;
    plan = PlanOf(taps);
    return true;
}

bool ReadRecordedPlans(const std::string& text, std::map<int, Plan>& plans, std::string& error) {
    std::map<int, std::vector<launch::PlannedInput>> read;
    if (!launch::readRecordedPlans(text, read, error))
        return false;
    for (const auto& [level, taps] : read)
        plans[level] = PlanOf(taps);
    return true;
}

}  // namespace solve
