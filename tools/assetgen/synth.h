// A small additive and FM synthesiser for the game's sounds, loudness matching, and the MP3
// encoder. Everything is plain arithmetic on fixed inputs, so equal code gives equal samples.
#pragma once

#include <cstdint>
#include <string>
#include <vector>

#include "assetgen/jobs.h"

namespace kirno::assetgen {

constexpr int kSampleRate = 44100;

enum class Wave {
    kSine,
    kWarm,          // sine with a soft second and third harmonic: round, like a muted organ
    kSoftSquare,    // odd harmonics 1, 3, 5 at 1/n: hollow but not buzzy
    kSoftTriangle,  // odd harmonics 1, 3, 5 at 1/n^2: close to a flute
};

// One tone: the pitch glides exponentially from startHz to endHz, an optional vibrato wobbles
// it, an optional frequency modulation adds a bell-like shimmer that dies away, and a linear
// attack, an exponential decay and a smooth release shape its loudness. A one-pole low-pass
// softens it when cutoffHz is set.
struct Tone {
    double start = 0.0;  // seconds into the buffer
    double length = 0.1;
    double startHz = 440.0;
    double endHz = 440.0;
    double gain = 0.5;
    Wave wave = Wave::kSine;
    double attack = 0.005;
    double release = 0.05;
    double decay = 0.0;  // per-second exponential fall during the note, 0 holds it level
    double vibratoHz = 0.0;
    double vibratoDepth = 0.0;  // fraction of the pitch
    double fmRatio = 0.0;       // modulator frequency as a multiple of the pitch; 0 for none
    double fmIndex = 0.0;       // modulation depth at the start of the note
    double fmDecay = 0.0;       // per-second exponential fall of the modulation depth
    double cutoffHz = 0.0;      // low-pass corner; 0 leaves the tone unfiltered
};

// Filtered noise from a fixed-seed generator: a band between lowHz and highHz (each 0 for
// none), a short attack, then an exponential decay per second.
struct Noise {
    double start = 0.0;
    double length = 0.1;
    double gain = 0.5;
    double attack = 0.004;
    double decay = 0.0;
    double lowHz = 0.0;   // high-pass corner
    double highHz = 0.0;  // low-pass corner (two poles)
    std::uint32_t seed = 1;
};

// Silence of the given length.
Samples Silence(double seconds);

// Mixes a tone into the buffer. With wrap set, a tail that runs past the end continues at the
// start, so a music loop joins without a gap.
void AddTone(Samples& out, const Tone& tone, bool wrap = false);

// Mixes noise into the buffer, wrapping like AddTone when asked.
void AddNoise(Samples& out, const Noise& noise, bool wrap = false);

// The sound's loudness in dB: the loudest 200 ms (at least 100 ms for shorter sounds) of the
// signal after a rough hearing weighting (bass below 100 Hz cut, presence above 2 kHz lifted).
double Loudness(const Samples& samples);

// Scales the buffer to the given loudness, lowering it further if a peak would pass 0.95, and
// fades the last few milliseconds to zero so the sound ends without a click.
void Finish(Samples& out, double loudnessDb, bool fadeOut = true);

double MidiHz(int note);

// Encodes mono 44.1 kHz samples as a constant-bit-rate MP3 at `rate` (44100, or 32000 for a
// lower bit rate whose frames still hold the info frame) that opens with a LAME info frame
// (the sample count, for gapless decoding) and has no ID3 tags. The encoder has no clock or
// random input, so equal samples give equal bytes.
bool EncodeMp3(const Samples& samples, int kbps, int rate, std::vector<unsigned char>& mp3,
               std::string& error);

}  // namespace kirno::assetgen
