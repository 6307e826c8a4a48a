/*
 * Applies the sound settings held in DanLi to the engine's audio: effects read the switch and
 * volume at each play, while a changed music volume has to be handed over with ApplyMusicVolume.
 */
#include "state/sound.h"

#include "engine/engine.h"
#include "state/dan_li.h"

namespace {
constexpr const char* kSampleEffect = "tanhuang.mp3";
}  // namespace

bool SoundOn() {
    // The stored flag is inverted: 0 is on, and SetSoundOn writes 1 for off.
    return DanLi::GetDanLi()->shengYin == 0;
}

float EffectsGain() {
    return static_cast<float>(DanLi::GetDanLi()->effectsVolume) / DanLi::kVolumeSteps;
}

void PlayEffectIfSoundOn(const std::string& file) {
    if (SoundOn())
        engine::audio().playEffect(file, false, 1.0f, 0.0f, EffectsGain());
}

void StopMusicIfSoundOn() {
    // Music that SetSoundOn(false) paused is not stopped here, so turning sound on can still
    // resume it.
    if (SoundOn())
        engine::audio().stopBackgroundMusic(false);
}

void ApplyMusicVolume() {
    engine::audio().setMusicVolume(static_cast<float>(DanLi::GetDanLi()->musicVolume) /
                                   DanLi::kVolumeSteps);
}

void SetSoundOn(bool on) {
    DanLi* state = DanLi::GetDanLi();
    state->shengYin = on ? 0 : 1;
    state->SaveShengYin();
    if (on) {
        engine::audio().resumeBackgroundMusic();
    } else {
        engine::audio().pauseBackgroundMusic();
    }
}

void PlaySampleEffect() {
    PlayEffectIfSoundOn(kSampleEffect);
}
