/*
 * Plays sound through the mixer's function table, and keeps the music's state even while no device
 * is open. Until `openDevice` succeeds, calls only record what was asked for; it then applies the
 * stored volume and starts the wanted music. Files pass through `readSound`, which checks their
 * first bytes, and are then decoded as the one current music or as effects cached by name. The
 * mixed samples reach the limiter through a callback on the mixer's audio thread. `reported_` is
 * shared by every loading path, so a bad file is logged once whichever call meets it first.
 */
#include "engine/sdl/sdl_audio.h"

#include <SDL.h>

#include <algorithm>
#include <cmath>

#include "engine/file_utils.h"
#include "engine/log.h"
#include "engine/sdl/mixer_library.h"

namespace engine {
namespace {
constexpr int kFrequency = 44100;
// Frames per buffer: 1024 at 44100 Hz is about 23 ms of sound.
constexpr int kChunkSamples = 1024;

// The mixer adds float samples without clipping them, so the limiter sees the true sum.
void limitMix(void* limiter, Uint8* stream, int bytes) {
    // Four bytes a sample, two samples a frame: 8192 bytes are 1024 frames. This holds because
    // `openDevice` installs the callback for two-channel float output only.
    const int frames = bytes / static_cast<int>(sizeof(float)) / 2;
    static_cast<PeakLimiter*>(limiter)->process(reinterpret_cast<float*>(stream), frames);
}

// Whether the bytes begin as one of the formats the game's sounds come in: MP3 (an ID3 tag or
// a frame header), Ogg or WAV.
bool knownSoundData(const std::string& d) {
    // Plain char may be signed, and 0xff would then compare as -1.
    const auto byte = [&d](size_t i) { return static_cast<unsigned char>(d[i]); };
    const bool id3 = d.compare(0, 3, "ID3") == 0;
    // A frame header starts with eleven set bits: 0xff, then the top three of the next byte, as in
    // 0xfb & 0xe0 = 0xe0.
    const bool mpegFrame = d.size() >= 2 && byte(0) == 0xff && (byte(1) & 0xe0) == 0xe0;
    const bool ogg = d.compare(0, 4, "OggS") == 0;
    // The size test comes first because `compare` throws when its start, here 8, lies past the
    // end.
    const bool wav = d.size() >= 12 && d.compare(0, 4, "RIFF") == 0 && d.compare(8, 4, "WAVE") == 0;
    return id3 || mpegFrame || ogg || wav;
}
}  // namespace

SdlAudio::SdlAudio(bool useDevice) {
    if (useDevice)
        openDevice();
}

// A failure undoes the steps already taken and leaves `device_` false, so silent bookkeeping goes
// on and a later call may try again.
bool SdlAudio::openDevice() {
    if (device_)
        return true;
    const char* missing = "";
    const MixerLibrary* mix = mixerLibrary(&missing);
    if (!mix) {
        log("cannot load the sound mixer (%s); the game stays silent", missing);
        return false;
    }
    if (SDL_InitSubSystem(SDL_INIT_AUDIO) != 0) {
        log("no sound device (%s); the game stays silent", SDL_GetError());
        return false;
    }
    mix->init(MIX_INIT_MP3 | MIX_INIT_OGG);
    // Float samples and two channels whatever the device has (SDL converts), so that the mix
    // can pass full scale on its way to the limiter.
    if (mix->openAudioDevice(kFrequency, AUDIO_F32SYS, 2, kChunkSamples, nullptr,
                             SDL_AUDIO_ALLOW_FREQUENCY_CHANGE) != 0) {
        log("cannot open the sound device (%s); the game stays silent", Mix_GetError());
        mix->quit();
        SDL_QuitSubSystem(SDL_INIT_AUDIO);
        return false;
    }
    mix_ = mix;
    mix->allocateChannels(kEffectChannels);
    // The device may have chosen another rate than the one asked for, and the limiter's release is
    // worked out from the real one.
    int frequency = 0, channels = 0;
    Uint16 format = 0;
    mix->querySpec(&frequency, &format, &channels);
    if (format == AUDIO_F32SYS && channels == 2) {
        limiter_ = std::make_unique<PeakLimiter>(frequency, channels);
        mix->setPostMix(limitMix, limiter_.get());
    } else {
        log("the sound mixer runs in format %#x with %d channels; loud moments may clip", format,
            channels);
    }
    // Set before the music is started below; otherwise `playBackgroundMusic` would merely note the
    // request again.
    device_ = true;
    mix->volumeMusic(static_cast<int>(std::lround(musicVolume_ * MIX_MAX_VOLUME)));
    // Saved first, since `playBackgroundMusic` clears the pause.
    const bool paused = musicPaused_;
    if (musicOn_ && !wantedMusic_.empty()) {
        playBackgroundMusic(wantedMusic_, wantedLoop_);
        if (paused)
            pauseBackgroundMusic();
    }
    wantedMusic_.clear();
    return true;
}

// Channels halt before their chunks are freed, and the callback is removed before `limiter_`,
// which it points to, is destroyed with the members. The mixer closes last, as freeing still goes
// through it.
SdlAudio::~SdlAudio() {
    if (!device_)
        return;
    mix_->haltChannel(-1);
    mix_->setPostMix(nullptr, nullptr);
    freeMusic();
    for (auto& [name, chunk] : effects_) {
        if (chunk)
            mix_->freeChunk(chunk);
    }
    mix_->closeAudio();
    mix_->quit();
    SDL_QuitSubSystem(SDL_INIT_AUDIO);
}

std::vector<std::uint8_t> SdlAudio::readSound(const std::string& file) {
    std::vector<std::uint8_t> bytes;
    const std::string path = files_ ? files_->fullPathFor(file) : std::string();
    std::string text;
    if (path.empty()) {
        if (reported_.insert(file).second)
            log("missing sound \"%s\"", file.c_str());
    } else if (!files_->readPath(path, text)) {
        if (reported_.insert(file).second)
            log("cannot read sound file \"%s\"", file.c_str());
    } else if (text.empty()) {
        if (reported_.insert(file).second)
            log("sound file \"%s\" is empty", file.c_str());
    } else if (text.size() > 0x7fffffff || !knownSoundData(text)) {
        // SDL_mixer would try every decoder it has and report the last one's failure.
        if (reported_.insert(file).second)
            log("sound file \"%s\" is not MP3, Ogg or WAV data", file.c_str());
    } else {
        bytes.assign(text.begin(), text.end());
    }
    return bytes;
}

// Only looks the file up; data that could not be decoded still counts as existing here.
bool SdlAudio::soundExists(const std::string& file) {
    if (files_ && !files_->fullPathFor(file).empty())
        return true;
    if (reported_.insert(file).second)
        log("missing sound \"%s\"", file.c_str());
    return false;
}

// The music goes before its bytes, because it reads from them without a copy.
void SdlAudio::freeMusic() {
    if (music_) {
        mix_->haltMusic();
        mix_->freeMusic(music_);
        music_ = nullptr;
    }
    musicBytes_.clear();
    musicBytes_.shrink_to_fit();
    musicFile_.clear();
}

void SdlAudio::playBackgroundMusic(const std::string& file, bool loop) {
    musicOn_ = false;
    musicPaused_ = false;
    if (!device_) {
        // Same answers as with a device, minus the sound.
        musicOn_ = soundExists(file);
        wantedMusic_ = file;
        wantedLoop_ = loop;
        return;
    }
    // Asking for the loaded file again restarts it without reading or decoding. Another file ends
    // the current music even if the new one then fails to load.
    if (!music_ || musicFile_ != file) {
        freeMusic();
        musicBytes_ = readSound(file);
        if (musicBytes_.empty())
            return;
        SDL_RWops* rw =
            SDL_RWFromConstMem(musicBytes_.data(), static_cast<int>(musicBytes_.size()));
        // The 1 hands `rw` to the mixer, which closes it.
        music_ = rw ? mix_->loadMusic(rw, 1) : nullptr;
        if (!music_) {
            if (reported_.insert(file).second) {
                log("cannot decode music \"%s\": %s", file.c_str(), Mix_GetError());
            }
            musicBytes_.clear();
            return;
        }
        musicFile_ = file;
    }
    // Music counts plays, so 1 is once; -1 repeats without end.
    musicOn_ = mix_->playMusic(music_, loop ? -1 : 1) == 0;
}

// Without `release` the decoded music stays loaded, ready for the same file to be played again.
void SdlAudio::stopBackgroundMusic(bool release) {
    musicOn_ = false;
    musicPaused_ = false;
    if (!device_)
        return;
    mix_->haltMusic();
    if (release)
        freeMusic();
}

// With no device nothing reports an end, so even music asked for once counts as playing until it
// is stopped or paused.
bool SdlAudio::isBackgroundMusicPlaying() const {
    // Music played once stops by itself; the mixer knows when.
    return musicOn_ && !musicPaused_ && (!device_ || mix_->playingMusic() != 0);
}

// A pause is taken only while music is on, and whatever turns music off clears it, so
// `resumeBackgroundMusic` need test `musicPaused_` alone.
void SdlAudio::pauseBackgroundMusic() {
    if (!musicOn_ || musicPaused_)
        return;
    musicPaused_ = true;
    if (device_)
        mix_->pauseMusic();
}

void SdlAudio::resumeBackgroundMusic() {
    if (!musicPaused_)
        return;
    musicPaused_ = false;
    if (device_)
        mix_->resumeMusic();
}

void SdlAudio::setMusicVolume(float volume) {
    // Kept even without a device, for `openDevice` to apply. The mixer's scale ends at 128, so 0.5
    // becomes 64.
    musicVolume_ = std::clamp(volume, 0.0f, 1.0f);
    if (device_)
        mix_->volumeMusic(static_cast<int>(std::lround(musicVolume_ * MIX_MAX_VOLUME)));
}

Mix_Chunk* SdlAudio::effect(const std::string& file) {
    auto it = effects_.find(file);
    if (it != effects_.end())
        return it->second;
    Mix_Chunk* chunk = nullptr;
    const std::vector<std::uint8_t> bytes = readSound(file);
    if (!bytes.empty()) {
        // The chunk is decoded in full, so the bytes may go afterwards.
        SDL_RWops* rw = SDL_RWFromConstMem(bytes.data(), static_cast<int>(bytes.size()));
        chunk = rw ? mix_->loadChunk(rw, 1) : nullptr;
        if (!chunk && reported_.insert(file).second) {
            log("cannot decode sound \"%s\": %s", file.c_str(), Mix_GetError());
        }
    }
    // A failure is stored as null too, so a bad file is not read again at each play. The map owns
    // the chunks until the destructor.
    effects_.emplace(file, chunk);
    return chunk;
}

// Returns 0 when nothing was started, otherwise a running number from 1 that is not the mixer's
// channel.
unsigned SdlAudio::playEffect(const std::string& file, bool loop, float /*pitch*/, float pan,
                              float gain) {
    if (!device_)
        return soundExists(file) ? nextEffectId_++ : 0;
    Mix_Chunk* chunk = effect(file);
    if (!chunk)
        return 0;
    // The first -1 takes any free channel and the last sets no time limit. Loops here count extra
    // repeats, so 0 plays once, unlike the music's 1.
    const int channel = mix_->playChannelTimed(-1, chunk, loop ? -1 : 0, -1);
    if (channel < 0)
        return 0;  // every channel busy
    // A channel keeps its volume from the effect before, so it is set for each play.
    mix_->volume(channel,
                 static_cast<int>(std::lround(std::clamp(gain, 0.0f, 1.0f) * MIX_MAX_VOLUME)));
    // Panning only turns down the far side: 0.5 gives left 128 and right 255, and -1 gives 255 and
    // 0.
    const float p = std::clamp(pan, -1.0f, 1.0f);
    const auto left = static_cast<Uint8>(std::lround(255 * std::min(1.0f, 1.0f - p)));
    const auto right = static_cast<Uint8>(std::lround(255 * std::min(1.0f, 1.0f + p)));
    mix_->setPanning(channel, left, right);  // 255/255 (no pan) removes the panning
    return nextEffectId_++;
}

}  // namespace engine
