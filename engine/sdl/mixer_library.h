// SDL2_mixer's functions, reached through a table. On a Linux desktop the library (and the
// dozens of decoder libraries under it) is loaded when the sound device first opens, after the
// first frame is on the screen, rather than by the program loader before main(); elsewhere the
// table holds the functions the program was linked with.
#pragma once

#include <SDL_mixer.h>

namespace engine {

struct MixerLibrary {
    decltype(&Mix_Init) init;
    decltype(&Mix_Quit) quit;
    decltype(&Mix_OpenAudioDevice) openAudioDevice;
    decltype(&Mix_CloseAudio) closeAudio;
    decltype(&Mix_AllocateChannels) allocateChannels;
    decltype(&Mix_QuerySpec) querySpec;
    decltype(&Mix_SetPostMix) setPostMix;
    decltype(&Mix_LoadMUS_RW) loadMusic;
    decltype(&Mix_FreeMusic) freeMusic;
    decltype(&Mix_PlayMusic) playMusic;
    decltype(&Mix_HaltMusic) haltMusic;
    decltype(&Mix_PlayingMusic) playingMusic;
    decltype(&Mix_PauseMusic) pauseMusic;
    decltype(&Mix_ResumeMusic) resumeMusic;
    decltype(&Mix_VolumeMusic) volumeMusic;
    decltype(&Mix_LoadWAV_RW) loadChunk;
    decltype(&Mix_FreeChunk) freeChunk;
    decltype(&Mix_PlayChannelTimed) playChannelTimed;
    decltype(&Mix_HaltChannel) haltChannel;
    decltype(&Mix_Volume) volume;
    decltype(&Mix_SetPanning) setPanning;
};

// The mixer's functions, loaded on the first call; null (the reason in `error`) when the
// library or one of its functions cannot be found. Later calls give the same answer.
const MixerLibrary* mixerLibrary(const char** error);

}  // namespace engine
