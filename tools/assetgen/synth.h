// A tiny additive synthesiser for the placeholder sounds, and the MP3 encoder.
#pragma once

#include <cstdint>
#include <string>
#include <vector>

#include "assetgen/jobs.h"

namespace kirno::assetgen {

constexpr int kSampleRate = 44100;

enum class Wave {
    kSine,
    kSoftSquare,    // odd harmonics 1, 3, 5 at 1/n: hollow but not buzzy
    kSoftTriangle,  // odd harmonics 1, 3, 5 at 1/n^2: close to a flute
};

// One tone: the pitch glides exponentially from startHz to endHz, an optional vibrato wobbles
// it, and a linear attack and an exponential-ish release shape its loudness.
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
};

// Silence of the given length.
Samples Silence(double seconds);

// Mixes a tone into the buffer. With wrap set, a tail that runs past the end continues at the
// start, so a music loop joins without a gap.
void AddTone(Samples& out, const Tone& tone, bool wrap = false);

// Mixes low-passed noise from a fixed-seed generator: loudness falls from gain by decay per
// second after a short attack; cutoff sets the brightness (0 dull .. 1 bright).
void AddNoise(Samples& out, double start, double length, double gain, double decay, double cutoff,
              std::uint32_t seed);

// Scales the buffer so its loudest sample has magnitude peak, and fades the last few
// milliseconds to zero so the sound ends without a click.
void Finish(Samples& out, double peak, bool fadeOut = true);

double MidiHz(int note);

// Encodes mono 44.1 kHz samples as a constant-bit-rate MP3 with no tags. The encoder has no
// clock or random input, so equal samples give equal bytes.
bool EncodeMp3(const Samples& samples, int kbps, std::vector<unsigned char>& mp3,
               std::string& error);

}  // namespace kirno::assetgen
