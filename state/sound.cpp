/*
 * Gates effects and music stops on DanLi's shengYin, read afresh on each call; 0 means on.
 */
#include "state/sound.h"

#include "engine/engine.h"
#include "state/dan_li.h"

bool SoundOn() {
    return DanLi::GetDanLi()->shengYin == 0;
}

void PlayEffectIfSoundOn(const std::string& file) {
    if (SoundOn())
        engine::audio().playEffect(file, false, 1.0f, 0.0f, 1.0f);
}

void StopMusicIfSoundOn() {
    if (SoundOn())
        engine::audio().stopBackgroundMusic(false);
}
