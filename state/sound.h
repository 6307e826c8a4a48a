// Sound effects and music go through here, so that the sound setting is honoured everywhere.
#pragma once

#include <string>

// True while the sound setting is on.
bool SoundOn();
// The effects' gain from the effects volume setting, 0 to 1.
float EffectsGain();
// Plays `file` once (no loop, pitch 1, pan 0, at the effects volume) when sound is on.
void PlayEffectIfSoundOn(const std::string& file);
// Stops the background music (kept loaded) when sound is on; with sound off it is left alone.
void StopMusicIfSoundOn();
// Gives the music the loudness of the music volume setting.
void ApplyMusicVolume();
// The mute key and the pause dialog's sound button: turns the sound setting on or off and
// saves it. Off holds the music where it is; on lets held music go on from there.
void SetSoundOn(bool on);
// The effect the settings screen plays as the effects volume moves, so it is heard.
void PlaySampleEffect();
