// The game state: current level, countdown, stars, saved progress, level entries, sound setting.
#include "state/dan_li.h"

#include <algorithm>
#include <string>
#include <utility>

#include "engine/engine.h"
#include "engine/log.h"
#include "state/level_loader.h"
#include "state/picture_list.h"

namespace {

// Frames each level allows, by level index; at 60 frames a second 3000 frames are 50 s.
constexpr std::array<int, DanLi::kLevelCount> kLevelTimeFrames = {
    3000, 2900, 2800, 2800, 2700, 2600, 2550, 2400, 2300, 2100, 2000, 1900,
    1900, 1800, 1750, 2050, 2000, 1900, 1800, 1700, 1600, 1500, 1400, 1200};

constexpr int kStarsAtStart = 3;
// Locked (-1), open (0) and best stars rise in that order, so RecordWin can find a better result
// with a plain less-than.
constexpr int kLockedRecord = -1;
constexpr int kOpenRecord = 0;
constexpr int kSoundOn = 0;

// The order here fixes the order of the values the readers below receive: v[0] is the type, v[1]
// and v[2] the position, v[3] the facing. Reordering the names means changing those indices too.
constexpr const char* kPieceKeys[] = {"type", "posx", "posy", "fangxiang"};
constexpr const char* kTileKeys[] = {"type", "posx", "posy"};

// Takes the level index, not the level number: the first level is kept under "gkdata0", while its
// files are numbered 1.
std::string RecordKey(int level) {
    return "gkdata" + std::to_string(level);
}

}  // namespace

// The key the game state is attached to its engine under.
constexpr char kAttachKey = 0;

DanLi* DanLi::GetDanLi() {
    engine::Engine& e = *engine::Engine::current();
    if (auto* state = static_cast<DanLi*>(e.attached(&kAttachKey)))
        return state;
    // The raw pointer outlives the temporary shared pointer because the engine keeps its own
    // share.
    return Of(e).get();
}

std::shared_ptr<DanLi> DanLi::Of(engine::Engine& e) {
    if (std::shared_ptr<void> state = e.shared(&kAttachKey))
        return std::static_pointer_cast<DanLi>(state);
    // The frames go into the cache of the engine the state is made for.
    const engine::Engine::Scope bound(&e);
    // The constructor and destructor are private, so make_shared cannot be used; this lambda may
    // delete the object because it is written inside a member function.
    std::shared_ptr<DanLi> state(new DanLi(), [](DanLi* d) { delete d; });
    // Attached before init() runs, so a GetDanLi() call made during the set-up would find this
    // state instead of making a second one.
    e.attach(&kAttachKey, state);
    state->init();
    return state;
}

bool DanLi::init() {
    gkTime = kLevelTimeFrames;
    currGK = 0;
    shengYin = kSoundOn;
    isPause = false;
    engine::SpriteFrameCache& frames = engine::spriteFrames();
    for (const pictures::Picture& p : pictures::AnimationFrames()) {
        // Each picture becomes one frame covering it whole, named by its own file, which is the
        // name FrameList looks frames up by.
        frames.add(p.file, p.file,
                   {0, 0, static_cast<float>(p.width), static_cast<float>(p.height)});
    }
    return true;
}

void DanLi::GetUserData() {
    for (int i = 0; i < kLevelCount; ++i) {
        gkData[i] = engine::store().getInt(RecordKey(i), kLockedRecord);
    }
    // The first level is always playable; the store learns it at the next SetUserData.
    if (gkData[0] == kLockedRecord) {
        gkData[0] = kOpenRecord;
    }
}

void DanLi::SetUserData() {
    for (int i = 0; i < kLevelCount; ++i) {
        engine::store().setInt(RecordKey(i), gkData[i]);
    }
}

void DanLi::GetCurrGKData() {
    ownLevel = false;
    ownRecordKey.clear();
    ResetCurrGK();
    // Both reads run even when the first fails. Joined directly with &&, a bad piece file would
    // skip the second read and leave the previous level's tiles in caoPingVoVec.
    const bool piecesRead = GetGkDataPlayer(currGK + 1);
    const bool tilesRead = GetGKDataCaoPing(currGK + 1);
    levelReadable = piecesRead && tilesRead;
}

void DanLi::ResetCurrGK() {
    // currGK never leaves 0..23 in play; the clamp only keeps a stray value from reading past.
    leftTime = totalTime = gkTime[std::clamp(currGK, 0, kLevelCount - 1)];
    starCount = kStarsAtStart;
    gameResult = 0;
    playingSolution = false;
}

void DanLi::PrepareOwnLevel(int slot, std::vector<engine::Ref<GamePlayerVo>> pieces,
                            std::vector<engine::Ref<CaoPingVo>> tiles, std::string recordKey) {
    // The slot counts from 1 and currGK from 0: slot 24 gives index 23 and 1200 frames, and a slot
    // of 30 is clamped to the same. It must be set before ResetCurrGK, which picks the time by it.
    currGK = std::clamp(slot, 1, kLevelCount) - 1;
    ResetCurrGK();
    playerVoVec = std::move(pieces);
    caoPingVoVec = std::move(tiles);
    levelReadable = true;
    ownLevel = true;
    ownRecordKey = std::move(recordKey);
    ownBestStars = 0;
}

void DanLi::PrepareReplay() {
    // An own level has no numbered files to read again; GetCurrGKData would drop its mark and
    // replace its entries with those of the level whose time it borrows.
    if (ownLevel)
        ResetCurrGK();
    else
        GetCurrGKData();
}

void DanLi::RecordWin() {
    if (playingSolution)
        return;
    if (ownLevel) {
        // Kept even without a record key, so the best of this session is known for a level that is
        // never stored.
        ownBestStars = std::max(ownBestStars, starCount);
        if (!ownRecordKey.empty() && engine::store().getInt(ownRecordKey, 0) < starCount)
            engine::store().setInt(ownRecordKey, starCount);
        return;
    }
    int& record = gkData[currGK];
    // An open level (0) won with 2 stars becomes 2, and a later win with 1 star leaves it at 2. A
    // win with 0 stars changes no record here but still opens the next level below.
    if (record < starCount) {
        record = starCount;
        SetUserData();
    }
    // The index test comes first, so the last level never reads past the array. Only a locked
    // level is opened; otherwise winning this level again would wipe the next one's stars.
    if (currGK < kLevelCount - 1 && gkData[currGK + 1] == kLockedRecord) {
        gkData[currGK + 1] = kOpenRecord;
        SetUserData();
    }
}

bool DanLi::GetGkDataPlayer(int gk) {
    playerVoVec.clear();
    return LoadLevelFile("guanka" + std::to_string(gk) + ".json", kPieceKeys,
                         [this](std::span<const int> v) {
                             engine::Ref<GamePlayerVo> vo = GamePlayerVo::create();
                             vo->type = v[0];
                             vo->posx = v[1];
                             vo->posy = v[2];
                             vo->fangxiang = v[3];
                             playerVoVec.push_back(std::move(vo));
                         });
}

bool DanLi::GetGKDataCaoPing(int gk) {
    caoPingVoVec.clear();
    return LoadLevelFile("map" + std::to_string(gk) + ".json", kTileKeys,
                         [this](std::span<const int> v) {
                             engine::Ref<CaoPingVo> vo = CaoPingVo::create();
                             vo->type = v[0];
                             vo->posx = v[1];
                             vo->posy = v[2];
                             caoPingVoVec.push_back(std::move(vo));
                         });
}

void DanLi::BoFangAnJian() {
    if (shengYin == kSoundOn) {
        // The cast comes before the division: a volume of 7 gives 0.7, where whole numbers would
        // give 0.
        engine::audio().playEffect("anniu.mp3", false, 1.0f, 0.0f,
                                   static_cast<float>(effectsVolume) / kVolumeSteps);
    }
}

namespace {

// The settings' keys in the store, with their ranges and defaults.
struct Setting {
    const char* key;
    // A pointer to member lets reading, saving and resetting share one table, so a new setting
    // needs only a field and a row.
    int DanLi::*value;
    int low, high, fallback;
};
constexpr Setting kSettings[] = {
    {"yinyue", &DanLi::musicVolume, 0, DanLi::kVolumeSteps, DanLi::kVolumeSteps},
    {"yinxiao", &DanLi::effectsVolume, 0, DanLi::kVolumeSteps, DanLi::kVolumeSteps},
    {"quanping", &DanLi::fullscreen, 0, 1, 0},
    {"yuyan", &DanLi::language, 0, 2, 0},
};

}  // namespace

void DanLi::GetSettings() {
    for (const Setting& s : kSettings) {
        const int v = engine::store().getInt(s.key, s.fallback);
        // A stored "yinxiao" of 11 lies outside 0 to 10 and becomes 10 in memory; the store keeps
        // the 11 until SaveSettings writes.
        if (v < s.low || v > s.high) {
            engine::log("the saved setting %s=%d is not from %d to %d; using %d", s.key, v, s.low,
                        s.high, s.fallback);
            this->*s.value = s.fallback;
        } else {
            this->*s.value = v;
        }
    }
}

void DanLi::SaveSettings() {
    for (const Setting& s : kSettings)
        engine::store().setInt(s.key, this->*s.value);
}

void DanLi::ResetSettings() {
    for (const Setting& s : kSettings)
        this->*s.value = s.fallback;
    // The sound setting is not in the table, so it is reset and saved by itself.
    shengYin = kSoundOn;
    SaveSettings();
    SaveShengYin();
}

void DanLi::GetShengYin() {
    shengYin = engine::store().getInt("shengyin", kSoundOn);
}

void DanLi::SaveShengYin() {
    engine::store().setInt("shengyin", shengYin);
}

void DanLi::CountOutcome(bool lost) {
    if (!lost) {
        lossesInARow = 0;
        return;
    }
    // Losing index 4 twice counts 1, then 2; losing index 5 next starts again at 1. A win leaves
    // lossLevel alone but zeroes the count, so the next loss is 1 either way.
    lossesInARow = lossLevel == currGK ? lossesInARow + 1 : 1;
    lossLevel = currGK;
}

const DemoPlan* DanLi::SolutionOfCurrGK() const {
    // Plans are keyed by level number, hence the plus one. An empty plan counts as none, and the
    // pointer returned leads into the map, so it lasts only as long as that entry.
    const auto it = solutions.find(currGK + 1);
    return it == solutions.end() || it->second.empty() ? nullptr : &it->second;
}
