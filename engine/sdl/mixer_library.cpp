/*
 * Offers SDL_mixer's functions as one table of pointers, filled in one of two ways chosen at
 * compile time. With KIRNO_MIXER_ON_DEMAND the library is opened and searched by name at the first
 * call of mixerLibrary(); otherwise the table holds the linked functions. Either way it is built
 * once, so a failed load is not tried again, and callers must be ready for null.
 */
#include "engine/sdl/mixer_library.h"

#include <SDL.h>

#include <string>

namespace engine {
namespace {

#if defined(KIRNO_MIXER_ON_DEMAND)
constexpr const char* kLibraryName = "libSDL2_mixer-2.0.so.0";

// Looks up every function of the table in the library; false (the missing name in `missing`)
// when one is not there.
bool loadFunctions(void* library, MixerLibrary& m, std::string& missing) {
    bool ok = true;
    // The cast below accepts any address, so nothing checks that a name fits its field: a wrong
    // pairing compiles and fails only when called.
    const auto load = [&](auto& function, const char* name) {
        void* address = SDL_LoadFunction(library, name);
        // The search goes on after a miss, but only the first missing name is kept for the
        // message.
        if (!address && ok) {
            ok = false;
            missing = name;
        }
        // `function` is a reference, and the cast needs the plain pointer type behind it.
        function = reinterpret_cast<std::remove_reference_t<decltype(function)>>(address);
    };
    load(m.init, "Mix_Init");
    load(m.quit, "Mix_Quit");
    load(m.openAudioDevice, "Mix_OpenAudioDevice");
    load(m.closeAudio, "Mix_CloseAudio");
    load(m.allocateChannels, "Mix_AllocateChannels");
    load(m.querySpec, "Mix_QuerySpec");
    load(m.setPostMix, "Mix_SetPostMix");
    load(m.loadMusic, "Mix_LoadMUS_RW");
    load(m.freeMusic, "Mix_FreeMusic");
    load(m.playMusic, "Mix_PlayMusic");
    load(m.haltMusic, "Mix_HaltMusic");
    load(m.playingMusic, "Mix_PlayingMusic");
    load(m.pauseMusic, "Mix_PauseMusic");
    load(m.resumeMusic, "Mix_ResumeMusic");
    load(m.volumeMusic, "Mix_VolumeMusic");
    load(m.loadChunk, "Mix_LoadWAV_RW");
    load(m.freeChunk, "Mix_FreeChunk");
    load(m.playChannelTimed, "Mix_PlayChannelTimed");
    load(m.haltChannel, "Mix_HaltChannel");
    load(m.volume, "Mix_Volume");
    load(m.setPanning, "Mix_SetPanning");
    return ok;
}

// The table may be used only when `ok` is true: after a failed search it can still hold addresses
// from a library that has been unloaded.
struct Loaded {
    MixerLibrary table{};
    bool ok = false;
    std::string error;
};

Loaded load() {
    Loaded l;
    void* library = SDL_LoadObject(kLibraryName);
    if (!library) {
        // Copied at once, because SDL's message may be overwritten by a later error.
        l.error = SDL_GetError();
        return l;
    }
    std::string missing;
    l.ok = loadFunctions(library, l.table, missing);
    if (!l.ok) {
        l.error = std::string(kLibraryName) + " has no " + missing;
        SDL_UnloadObject(library);
    }
    // A loaded library stays for the life of the program: its threads may still run.
    return l;
}
#endif

}  // namespace

// `error` may be null. On success it is set to an empty string; the text and the table both last
// as long as the program.
const MixerLibrary* mixerLibrary(const char** error) {
#if defined(KIRNO_MIXER_ON_DEMAND)
    // A local static is initialised once even when several threads make the first call together.
    static const Loaded loaded = load();
    if (error)
        *error = loaded.error.c_str();
    return loaded.ok ? &loaded.table : nullptr;
#else
    // The order must be that of MixerLibrary's fields. Functions of the same type, such as
    // Mix_PauseMusic and Mix_ResumeMusic, could be swapped without the compiler noticing.
    static const MixerLibrary linked{Mix_Init,
                                     Mix_Quit,
                                     Mix_OpenAudioDevice,
                                     Mix_CloseAudio,
                                     Mix_AllocateChannels,
                                     Mix_QuerySpec,
                                     Mix_SetPostMix,
                                     Mix_LoadMUS_RW,
                                     Mix_FreeMusic,
                                     Mix_PlayMusic,
                                     Mix_HaltMusic,
                                     Mix_PlayingMusic,
                                     Mix_PauseMusic,
                                     Mix_ResumeMusic,
                                     Mix_VolumeMusic,
                                     Mix_LoadWAV_RW,
                                     Mix_FreeChunk,
                                     Mix_PlayChannelTimed,
                                     Mix_HaltChannel,
                                     Mix_Volume,
                                     Mix_SetPanning};
    if (error)
        *error = "";
    return &linked;
#endif
}

}  // namespace engine
