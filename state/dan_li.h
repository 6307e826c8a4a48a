// The game state: current level, countdown, stars, saved progress, level entries, sound setting.
#pragma once

#include <array>
#include <map>
#include <memory>
#include <string>
#include <vector>

#include "engine/ref.h"

namespace engine {
class Engine;
}
#include "state/cao_ping_vo.h"
#include "state/demo_plan.h"
#include "state/game_player_vo.h"

class DanLi {
  public:
    static constexpr int kLevelCount = 24;

    // The game state of the running game (the game whose engine this thread works for; see
    // app/app_delegate.h). The first call for a game creates it with Of().
    static DanLi* GetDanLi();
    // The game state of the game on `engine`, created on the first call: init() registers
    // the animation frames in that engine's frame cache, and the engine keeps the state
    // (with whoever else holds it) until it shuts down.
    static std::shared_ptr<DanLi> Of(engine::Engine& engine);

    DanLi(const DanLi&) = delete;
    DanLi& operator=(const DanLi&) = delete;

    // Set-up: the time table, level 0, sound on, not paused, and the animation frames.
    virtual bool init();

    // Reads the 24 level records (-1 locked when absent); level 0 always comes out open.
    void GetUserData();
    // Writes all 24 level records.
    void SetUserData();
    // Prepares level `currGK` for play: fresh countdown, 3 stars, no result, its two files read;
    // levelReadable says whether both could be.
    void GetCurrGKData();
    // As GetCurrGKData, keeping the entries last read: the same level played again.
    void ResetCurrGK();
    // Prepares a level that is not one of the 24 (the player's own, or one from a link) for
    // play with the time allowance of level `slot` (1 to 24): its entries are the ones given,
    // and it is an own level until GetCurrGKData prepares one of the 24 again. Its best stars
    // are kept under `recordKey` ("" keeps none), never under the 24 levels' records.
    void PrepareOwnLevel(int slot, std::vector<engine::Ref<GamePlayerVo>> pieces,
                         std::vector<engine::Ref<CaoPingVo>> tiles, std::string recordKey);
    // Prepares the level last played for another go: an own level with its entries as given,
    // one of the 24 with its files read again.
    void PrepareReplay();
    // After a win: keeps `starCount` as the level's best when it is better, and opens the next
    // of the 24 levels; an own level's record goes under its own key. A watched solution's win
    // keeps nothing.
    void RecordWin();
    // Reads the piece file of level number `gk` (1 to 24) into playerVoVec; false (the list
    // empty, the reason logged) when the file could not be read.
    bool GetGkDataPlayer(int gk);
    // Reads the map file of level number `gk` (1 to 24) into caoPingVoVec; false as above.
    bool GetGKDataCaoPing(int gk);
    // The button click, only while the sound is on.
    void BoFangAnJian();
    // Reads the sound setting (0, on, when absent).
    void GetShengYin();
    // Writes the sound setting.
    void SaveShengYin();
    // Reads the settings screen's values; a missing one takes its default, one out of range
    // too (logged).
    void GetSettings();
    // Writes them.
    void SaveSettings();
    // Puts every setting back to its default (sound on, full volumes, a window, the system's
    // language) and writes them, the sound setting too.
    void ResetSettings();
    // Counts the outcome of the level `currGK`: a loss adds to the losses in a row when the
    // level lost last time was this one, and starts a new count otherwise; a win ends the count.
    void CountOutcome(bool lost);
    // The recorded winning plan of level `currGK`, or null when the game was given none.
    const DemoPlan* SolutionOfCurrGK() const;

    int leftTime = 0;   // frames left in the countdown
    int totalTime = 0;  // frames the countdown started from
    int currGK = 0;     // level index, 0 to 23
    int starCount = 0;  // stars the level is worth now, 0 to 3
    // Per level: -1 locked, 0 open, 1 to 3 best stars.
    std::array<int, kLevelCount> gkData{};
    std::vector<engine::Ref<GamePlayerVo>> playerVoVec;
    std::vector<engine::Ref<CaoPingVo>> caoPingVoVec;
    // Both files of the prepared level were read; a level is only ever played when they were.
    bool levelReadable = false;
    // The level in play is not one of the 24 (see PrepareOwnLevel); the buttons that lead to
    // levels lead to the player's levels.
    bool ownLevel = false;
    std::string ownRecordKey;
    int ownBestStars = 0;  // the best win of the own level since it was prepared
    bool isPause = false;
    int gameResult = 0;  // 0 none (also after a win), 1 time ran out, 2 main piece lost
    int shengYin = 0;    // 0 sound on, anything else off
    // The settings screen's values. The sound setting above stays the master switch: these
    // only count while it is on.
    static constexpr int kVolumeSteps = 10;
    int musicVolume = kVolumeSteps;         // 0 to kVolumeSteps
    int effectsVolume = kVolumeSteps;       // 0 to kVolumeSteps
    int fullscreen = 0;                     // 1: the desktop's window starts on the whole screen
    int language = 0;                       // 0 the system's, else a Language (state/languages.h)
    std::array<int, kLevelCount> gkTime{};  // time allowance per level, frames
    // Losses of the level lossLevel (an index) since it was last won or another level was lost.
    int lossesInARow = 0;
    int lossLevel = -1;
    // Winning plans by level number, as the program that runs the game found them; the lose
    // dialog offers them. Empty where the program has none.
    std::map<int, DemoPlan> solutions;
    // The level in play is its solution, watched from the lose dialog: its win is not kept.
    bool playingSolution = false;

  private:
    DanLi() = default;
    virtual ~DanLi() = default;
};
