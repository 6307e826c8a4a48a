// Sound effects and music go through here, so that the sound setting is honoured everywhere.
#pragma once

#include <string>

// True while the sound setting is on.
bool SoundOn();
// Plays `file` once (no loop, pitch 1, pan 0, gain 1) when sound is on.
void PlayEffectIfSoundOn(const std::string& file);
// Stops the background music (kept loaded) when sound is on; with sound off it is left alone.
void StopMusicIfSoundOn();
