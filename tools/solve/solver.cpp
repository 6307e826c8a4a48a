#include "tools/solve/solver.h"

#include <algorithm>
#include <cmath>
#include <memory>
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

// The caller's run, and the crew that plays beside it (if any).
class Players {
  public:
    Players(LevelRun& run, Crew* crew) : run_(run), crew_(crew) {}
    LevelRun& run() { return run_; }
    bool crewed() const { return crew_ != nullptr; }
    // Calls play(run, i) for every i below `count`, side by side when there is a crew.
    void each(size_t count, const std::function<void(LevelRun&, size_t)>& play) {
        if (!crew_ || count < 2) {
            for (size_t i = 0; i < count; ++i)
                play(run_, i);
            return;
        }
        crew_->each(run_, count, play);
    }

  private:
    LevelRun& run_;
    Crew* crew_;
};

struct Node {
    Plan plan;
    int rank = 0;  // enemies left, doubled, plus one if the play lost a walker
    long order = 0;
    // The plan's play, made when the plan was tried (the root's when it is taken): the touches
    // it may add and the frames it stepped.
    bool played = false;
    Plan next;
    long frames = 0;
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
bool Search(Players& players, const SearchLimits& limits, int stars, int lastFrame, long maxPlays,
            SolveResult& out) {
    LevelRun& run = players.run();
    std::vector<Traced> played;
    std::vector<long> framesRun;
    std::priority_queue<Node, std::vector<Node>, Later> open;
    long order = 0;
    open.push({{}, 0, order++, false, {}, 0});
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
        // The plan is played again to find the touches it may add: that play was made, and its
        // frames are counted again here, when the plan was tried.
        Plan next = node.next;
        if (node.played) {
            out.frames += node.frames;
        } else {
            next = PlayPlan(run, node.plan, lastFrame, limits.step, true, true, out.frames).next;
        }
        // Every touch the plan may add is played, whatever the others give: side by side, each
        // play also finding the touches its plan may add in turn, for when it is taken.
        const size_t children = next.size();
        const bool expandable = node.plan.size() + 1 < static_cast<size_t>(limits.maxTouches);
        played.assign(children, {});
        framesRun.assign(children, 0);
        players.each(children, [&](LevelRun& on, size_t i) {
            Plan plan = node.plan;
            plan.push_back(next[i]);
            played[i] = PlayPlan(on, plan, lastFrame, limits.step, expandable, true, framesRun[i]);
        });
        for (size_t i = 0; i < children; ++i) {
            Node child{node.plan, 0, order++, false, {}, 0};
            child.plan.push_back(next[i]);
            ++out.plays;
            out.frames += framesRun[i];
            Traced& p = played[i];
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
            child.played = expandable;
            child.next = std::move(p.next);
            child.frames = framesRun[i];
            open.push(std::move(child));
        }
    }
    return found;
}

// Plays tried side by side before they are asked for, at most.
constexpr size_t kAhead = 24;

// Plays of whole plans, each until the level ends or `lastFrame` has run, remembered by the
// touches' frames and places: a play of a plan is the same every time, and polishing a plan
// tries many plans more than once (a plan moved back and forth, the same delays of a plan
// tried again for another move). Counts the plays asked for and the frames stepped. Asks
// `stop` (when set) before each play; once it says yes, every play is a loss that is neither
// played nor counted, so that the polishing ends within a few steps.
class Replays {
  public:
    Replays(Players& players, int lastFrame, long& plays, long& frames,
            std::function<bool()> stop = {})
        : players_(players),
          lastFrame_(lastFrame),
          plays_(plays),
          frames_(frames),
          stop_(std::move(stop)) {}

    int lastFrame() const { return lastFrame_; }
    bool stopped() const { return stopped_; }
    // How many plays ahead() plays at once to the best use of the threads.
    size_t width() const { return players_.crewed() ? kAhead : 0; }

    const PlayResult& operator()(const Plan& plan) {
        if (stopped_ || (stop_ && stop_())) {
            stopped_ = true;
            return kNotPlayed;
        }
        std::vector<Key> key = KeyOf(plan);
        // A remembered play still counts as one, so that the plays told mean what they did.
        ++plays_;
        auto known = known_.find(key);
        if (known == known_.end()) {
            // Played ahead or not, its frames count now, when the play is asked for.
            auto ahead = ahead_.find(key);
            if (ahead != ahead_.end()) {
                frames_ += ahead->second.frames;
                known = known_.emplace(std::move(key), ahead->second.result).first;
                ahead_.erase(ahead);
            } else {
                known = known_
                            .emplace(std::move(key), PlayPlan(players_.run(), plan, lastFrame_, 1,
                                                              false, false, frames_)
                                                         .result)
                            .first;
            }
        }
        return known->second;
    }

    // Plays the plans side by side, ahead of being asked for in turn: the plays and frames
    // counted, and what each play gives, stay those of asking for them one by one.
    void ahead(const std::vector<Plan>& plans) {
        if (stopped_ || !players_.crewed())
            return;
        std::vector<std::vector<Key>> keys;
        std::vector<const Plan*> todo;
        for (const Plan& plan : plans) {
            std::vector<Key> key = KeyOf(plan);
            if (known_.count(key) == 0 && ahead_.count(key) == 0) {
                keys.push_back(std::move(key));
                todo.push_back(&plan);
            }
        }
        std::vector<Ahead> played(todo.size());
        players_.each(todo.size(), [&](LevelRun& on, size_t i) {
            played[i].result =
                PlayPlan(on, *todo[i], lastFrame_, 1, false, false, played[i].frames).result;
        });
        for (size_t i = 0; i < todo.size(); ++i)
            ahead_.emplace(std::move(keys[i]), played[i]);
    }

  private:
    struct Key {
        int frame;
        float x, y;
        bool operator<(const Key& o) const {
            return std::tie(frame, x, y) < std::tie(o.frame, o.x, o.y);
        }
    };
    struct Ahead {
        PlayResult result;
        long frames = 0;
    };
    static std::vector<Key> KeyOf(const Plan& plan) {
        std::vector<Key> key;
        key.reserve(plan.size());
        for (const Touch& t : plan) {
            key.push_back({t.frame, t.x, t.y});
        }
        return key;
    }
    static constexpr PlayResult kNotPlayed{};
    Players& players_;
    int lastFrame_;
    long& plays_;
    long& frames_;
    std::function<bool()> stop_;
    bool stopped_ = false;
    std::map<std::vector<Key>, PlayResult> known_;
    std::map<std::vector<Key>, Ahead> ahead_;  // played ahead, not asked for yet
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
            if (play.width() > 0 && (until - f) % static_cast<int>(play.width()) == 0) {
                std::vector<Plan> next;
                for (int g = f; g > plan[i].frame && f - g < static_cast<int>(play.width()); --g) {
                    next.push_back(plan);
                    next.back()[i].frame = g;
                }
                play.ahead(next);
            }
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
    const int longest = play.lastFrame() - first;
    const auto delayed = [&](int delay) {
        Plan later = plan;
        for (Touch& t : later) {
            t.frame += delay;
        }
        return later;
    };
    for (int delay = longest; delay >= 0 && first + delay > above; --delay) {
        if (play.width() > 0 && (longest - delay) % static_cast<int>(play.width()) == 0) {
            std::vector<Plan> next;
            for (int d = delay;
                 d >= 0 && first + d > above && delay - d < static_cast<int>(play.width()); --d)
                next.push_back(delayed(d));
            play.ahead(next);
        }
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
            const auto shifted = [&](int d) {
                Plan p = out.plan;
                p[i].frame += d;
                const bool inOrder = p[i].frame >= (i > 0 ? p[i - 1].frame : 0) &&
                                     (i + 1 == p.size() || p[i].frame <= p[i + 1].frame);
                return d != 0 && inOrder ? p : Plan{};
            };
            if (play.width() > 0) {
                std::vector<Plan> next;
                for (int d = -step; d <= step; ++d) {
                    if (Plan p = shifted(d); !p.empty())
                        next.push_back(std::move(p));
                }
                play.ahead(next);
            }
            for (int d = -step; d <= step; ++d) {
                Plan p = shifted(d);
                if (p.empty()) {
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
    Players alone(run, nullptr);
    Replays play(alone, LastFrameWithStars(run, stars), plays, frames);
    return Slack(play, plan, stars);
}

void Crew::each(LevelRun& own, size_t count, const std::function<void(LevelRun&, size_t)>& play) {
    Batch batch;
    batch.level = own.level();
    batch.play = &play;
    batch.count = count;
    bool shared = false;
    {
        std::lock_guard lock(mutex_);
        if (idle_ > 0 && !finished_) {
            open_.push_back(&batch);
            shared = true;
        }
    }
    if (shared)
        wake_.notify_all();
    for (size_t i = batch.next++; i < count; i = batch.next++)
        play(own, i);
    if (!shared)
        return;
    std::unique_lock lock(mutex_);
    std::erase(open_, &batch);
    left_.wait(lock, [&] { return batch.riders == 0; });
}

void Crew::take(Batch& batch, LevelRun& run) {
    for (size_t i = batch.next++; i < batch.count; i = batch.next++)
        (*batch.play)(run, i);
}

void Crew::help() {
    std::map<int, std::unique_ptr<LevelRun>> runs;
    std::unique_lock lock(mutex_);
    for (;;) {
        ++idle_;
        wake_.wait(lock, [&] { return finished_ || !open_.empty(); });
        --idle_;
        if (finished_)
            return;
        // A batch of a level this thread has helped with, if there is one: each level a thread
        // helps with costs it a game of that level.
        Batch* batch = open_.front();
        for (Batch* b : open_) {
            if (runs.count(b->level) != 0) {
                batch = b;
                break;
            }
        }
        if (batch->next >= batch->count) {
            std::erase(open_, batch);
            continue;
        }
        ++batch->riders;
        lock.unlock();
        std::unique_ptr<LevelRun>& run = runs[batch->level];
        if (!run)
            run = std::make_unique<LevelRun>(batch->level, resourceDirs_);
        take(*batch, *run);
        lock.lock();
        std::erase(open_, batch);
        --batch->riders;
        left_.notify_all();
    }
}

void Crew::finish() {
    {
        std::lock_guard lock(mutex_);
        finished_ = true;
    }
    wake_.notify_all();
}

SolveResult Solve(LevelRun& run, const SearchLimits& limits, Crew* crew) {
    SolveResult out;
    if (!run.opened()) {
        return out;
    }
    Players players(run, crew);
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
        const bool won = Search(players, limits, stars, lastFrame, shares[i], out);
        if (limits.stop && limits.stop())
            break;
        if (won) {
            Replays play(players, lastFrame, out.plays, out.frames, limits.stop);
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
