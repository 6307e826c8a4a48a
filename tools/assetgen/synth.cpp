/*
 * Builds mono sounds in memory and encodes them as MP3. A caller takes a silent buffer of fixed
 * length, mixes tones and noise into it, levels the whole and hands it to the encoder; the buffer
 * is the only state these steps share. Mixing adds to what is there and does not clip, so layers
 * may overlap and pass 1.0 on the way. Levelling measures the full mix, so it belongs after the
 * last layer.
 */
#include "assetgen/synth.h"

#include <lame.h>

#include <algorithm>
#include <cmath>
#include <numbers>

namespace kirno::assetgen {

namespace {

// Sums at most three sines per shape, so the highest partial is three or five times the pitch and
// high notes alias less than with hard-cornered waves.
double Waveform(Wave wave, double phase) {
    switch (wave) {
        case Wave::kSine:
            return std::sin(phase);
        case Wave::kWarm:
            return 0.8 *
                   (std::sin(phase) + 0.35 * std::sin(2.0 * phase) + 0.12 * std::sin(3.0 * phase));
        case Wave::kSoftSquare:
            return 0.75 *
                   (std::sin(phase) + std::sin(3.0 * phase) / 3.0 + std::sin(5.0 * phase) / 5.0);
        case Wave::kSoftTriangle:
            return std::sin(phase) - std::sin(3.0 * phase) / 9.0 + std::sin(5.0 * phase) / 25.0;
    }
    return 0.0;
}

// Negative times become 0, which keeps the cast to an unsigned index valid.
std::size_t SampleAt(double seconds) {
    return static_cast<std::size_t>(std::llround(std::max(0.0, seconds) * kSampleRate));
}

// The coefficient of a one-pole low-pass with its corner at hz.
double OnePole(double hz) {
    return 1.0 - std::exp(-2.0 * std::numbers::pi * hz / kSampleRate);
}

// Adds value at index first + i, wrapping round the buffer or dropping what falls past it.
// Returns false once a sample falls past the end without wrap.
bool MixAt(Samples& out, std::size_t at, double value, bool wrap) {
    if (at >= out.size()) {
        if (!wrap) {
            return false;
        }
        // The modulo lets a tail longer than the buffer go round more than once: index 250 in 100
        // samples lands on 50. It needs a non-empty buffer, hence the early returns in AddTone and
        // AddNoise.
        at %= out.size();
    }
    out[at] += static_cast<float>(value);
    return true;
}

}  // namespace

Samples Silence(double seconds) {
    return Samples(SampleAt(seconds), 0.0f);
}

// Runs one oscillator through glide, vibrato, envelope, frequency modulation and low-pass,
// sounding for length plus release. Length and both pitches must be above zero: the one is a
// divisor, the others go through a logarithm.
void AddTone(Samples& out, const Tone& tone, bool wrap) {
    if (out.empty()) {
        return;
    }
    const std::size_t first = SampleAt(tone.start);
    const std::size_t count = SampleAt(tone.length + tone.release);
    // The glide is even in musical intervals, not in Hz: from 300 to 150 Hz it passes 212 Hz
    // halfway, not 225. Past length the pitch stays at endHz.
    const double glide = std::log(tone.endHz / tone.startHz);
    const double smooth = tone.cutoffHz > 0.0 ? OnePole(tone.cutoffHz) : 1.0;
    double phase = 0.0;
    double filtered = 0.0;
    for (std::size_t i = 0; i < count; ++i) {
        const double t = static_cast<double>(i) / kSampleRate;
        const double along = std::min(t / tone.length, 1.0);
        double hz = tone.startHz * std::exp(glide * along);
        if (tone.vibratoHz > 0.0) {
            hz *= 1.0 + tone.vibratoDepth * std::sin(2.0 * std::numbers::pi * tone.vibratoHz * t);
        }
        // Phase is summed step by step, so a changing pitch bends the wave without a jump.
        phase += 2.0 * std::numbers::pi * hz / kSampleRate;
        double level = tone.gain * std::exp(-tone.decay * t);
        if (t < tone.attack) {
            level *= t / tone.attack;
        }
        // The squared curve flattens out as it reaches zero, which avoids a click. With no
        // release, count ends before t passes length, so the division is not reached.
        if (t > tone.length) {
            const double r = (t - tone.length) / tone.release;
            level *= (1.0 - r) * (1.0 - r);
        }
        double shift = 0.0;
        if (tone.fmRatio > 0.0) {
            // The modulator follows the carrier's own phase, so the ratio between them holds
            // through glide and vibrato.
            shift = tone.fmIndex * std::exp(-tone.fmDecay * t) * std::sin(tone.fmRatio * phase);
        }
        // The filter comes after the envelope and so rounds its corners too; a smooth of 1.0
        // passes the input unchanged.
        filtered += smooth * (level * Waveform(tone.wave, phase + shift) - filtered);
        if (!MixAt(out, first + i, filtered, wrap)) {
            break;
        }
    }
}

void AddNoise(Samples& out, const Noise& noise, bool wrap) {
    if (out.empty()) {
        return;
    }
    // Xorshift never leaves a state of zero, so a zero seed is replaced.
    std::uint32_t state = noise.seed != 0 ? noise.seed : 0x9e3779b9u;
    const std::size_t first = SampleAt(noise.start);
    const std::size_t count = SampleAt(noise.length);
    const double lowPass = noise.highHz > 0.0 ? OnePole(noise.highHz) : 1.0;
    const double highPass =
        noise.lowHz > 0.0 ? std::exp(-2.0 * std::numbers::pi * noise.lowHz / kSampleRate) : 0.0;
    // The band is made first and scaled to a fixed level, so gain means the same loudness
    // whatever the band's width.
    std::vector<double> band(count, 0.0);
    double low = 0.0;
    double lower = 0.0;
    double high = 0.0;
    double previous = 0.0;
    double power = 0.0;
    for (std::size_t i = 0; i < count; ++i) {
        // xorshift32: fixed seed, same sequence on every run.
        state ^= state << 13;
        state ^= state >> 17;
        state ^= state << 5;
        const double white = static_cast<double>(state) / 2147483648.0 - 1.0;
        // Two low-pass stages in series cut the top more steeply than one would.
        low += lowPass * (white - low);
        lower += lowPass * (low - lower);
        if (noise.lowHz > 0.0) {
            high = highPass * (high + lower - previous);
            previous = lower;
            band[i] = high;
        } else {
            band[i] = lower;
        }
        power += band[i] * band[i];
    }
    const double rms = count > 0 ? std::sqrt(power / static_cast<double>(count)) : 0.0;
    // A band with an rms of 0.07 is scaled by 5; an empty or silent one gets 0 instead of a
    // division by zero.
    const double scale = rms > 0.0 ? 0.35 / rms : 0.0;
    // Fades the band out over the last few milliseconds so a burst never ends on a step.
    const double tail = std::min(0.01, noise.length / 4.0);
    for (std::size_t i = 0; i < count; ++i) {
        const double t = static_cast<double>(i) / kSampleRate;
        double level = noise.gain * scale * std::exp(-noise.decay * t);
        if (t < noise.attack) {
            level *= t / noise.attack;
        }
        const double left = noise.length - t;
        if (left < tail) {
            level *= left / tail;
        }
        if (!MixAt(out, first + i, level * band[i], wrap)) {
            break;
        }
    }
}

// Weights the samples by a rough model of hearing, less bass and more treble, and returns the
// level of the loudest 0.2 s window, so silence around a sound does not lower its reading.
double Loudness(const Samples& samples) {
    const double highPass = std::exp(-2.0 * std::numbers::pi * 100.0 / kSampleRate);
    const double shelf = OnePole(2000.0);
    // Running totals: energy[i] covers the first i samples, so each window's sum is one
    // subtraction.
    std::vector<double> energy(samples.size() + 1, 0.0);
    double high = 0.0;
    double previous = 0.0;
    double low = 0.0;
    for (std::size_t i = 0; i < samples.size(); ++i) {
        high = highPass * (high + samples[i] - previous);
        previous = samples[i];
        low += shelf * (high - low);
        // What lies above the shelf's corner counts 1.58 times, about 4 dB more.
        const double weighted = high + 0.58 * (high - low);
        energy[i + 1] = energy[i] + weighted * weighted;
    }
    const std::size_t window = SampleAt(0.2);
    const std::size_t shortest = SampleAt(0.1);
    // This floor keeps the logarithm finite: silence reads as -120 dB.
    double loudest = 1e-12;
    for (std::size_t from = 0; from < samples.size(); from += SampleAt(0.01)) {
        const std::size_t to = std::min(samples.size(), from + window);
        // Sounds under 0.1 s are averaged as if they lasted 0.1 s, so one of 0.08 s reads about 1
        // dB lower than its own mean.
        const double mean =
            (energy[to] - energy[from]) / static_cast<double>(std::max(to - from, shortest));
        loudest = std::max(loudest, mean);
        if (to == samples.size()) {
            break;
        }
    }
    return 10.0 * std::log10(loudest);
}

// Applies one gain to the whole buffer, which keeps the balance between layers. A loop passes
// false for fadeOut, since a fade would leave a dip at the join.
void Finish(Samples& out, double loudnessDb, bool fadeOut) {
    float loudest = 0.0f;
    for (float s : out) {
        loudest = std::max(loudest, std::abs(s));
    }
    if (loudest > 0.0f) {
        double scale = std::pow(10.0, (loudnessDb - Loudness(out)) / 20.0);
        // The peak limit wins over the loudness target. Measured at -20 dB for a target of -14,
        // the scale is 2.0, but a peak of 0.6 holds it to 1.58.
        scale = std::min(scale, 0.95 / loudest);
        for (float& s : out) {
            s = static_cast<float>(s * scale);
        }
    }
    if (fadeOut) {
        const std::size_t fade = std::min(out.size(), SampleAt(0.004));
        for (std::size_t i = 0; i < fade; ++i) {
            out[out.size() - 1 - i] *= static_cast<float>(i) / static_cast<float>(fade);
        }
    }
}

// Note 69 is 440 Hz and 12 semitones double the pitch, so 81 gives 880 Hz.
double MidiHz(int note) {
    return 440.0 * std::pow(2.0, (note - 69) / 12.0);
}

// On failure returns false with error set, and mp3 may hold part of a stream. Each exit after
// lame_init succeeds must close the encoder.
bool EncodeMp3(const Samples& samples, int kbps, int rate, std::vector<unsigned char>& mp3,
               std::string& error) {
    lame_global_flags* lame = lame_init();
    if (lame == nullptr) {
        error = "lame_init failed";
        return false;
    }
    // The settings must be in place before lame_init_params, which derives the encoder's setup
    // from them.
    lame_set_in_samplerate(lame, kSampleRate);
    lame_set_out_samplerate(lame, rate);
    lame_set_num_channels(lame, 1);
    lame_set_mode(lame, MONO);
    lame_set_VBR(lame, vbr_off);
    lame_set_brate(lame, kbps);
    lame_set_quality(lame, 2);
    // A LAME info frame first and no ID3 tags. The info frame tells the decoder how many
    // samples of encoder delay and padding to drop, so a sound starts at once and a music loop
    // joins without a gap.
    lame_set_bWriteVbrTag(lame, 1);
    // The final copy to the start of mp3 relies on this: a tag in front would move the blank frame
    // away from byte 0.
    lame_set_write_id3tag_automatic(lame, 0);
    if (lame_init_params(lame) < 0) {
        lame_close(lame);
        error = "lame_init_params failed";
        return false;
    }

    std::vector<short> pcm(samples.size());
    for (std::size_t i = 0; i < samples.size(); ++i) {
        const double s = std::clamp(static_cast<double>(samples[i]), -1.0, 1.0);
        pcm[i] = static_cast<short>(std::lround(s * 32767.0));
    }

    // LAME's documented worst case for one call: 1.25 * samples + 7200 bytes.
    constexpr int kChunk = 8192;
    std::vector<unsigned char> buffer(kChunk + kChunk / 4 + 7200);
    mp3.clear();
    for (std::size_t done = 0; done < pcm.size(); done += kChunk) {
        const int n = static_cast<int>(std::min<std::size_t>(kChunk, pcm.size() - done));
        const int written = lame_encode_buffer(lame, pcm.data() + done, pcm.data() + done, n,
                                               buffer.data(), static_cast<int>(buffer.size()));
        if (written < 0) {
            lame_close(lame);
            error = "lame_encode_buffer failed (" + std::to_string(written) + ")";
            return false;
        }
        // A call may yield 0 bytes while LAME gathers a full frame; the flush brings out the rest.
        mp3.insert(mp3.end(), buffer.begin(), buffer.begin() + written);
    }
    const int flushed = lame_encode_flush(lame, buffer.data(), static_cast<int>(buffer.size()));
    if (flushed < 0) {
        lame_close(lame);
        error = "lame_encode_flush failed (" + std::to_string(flushed) + ")";
        return false;
    }
    mp3.insert(mp3.end(), buffer.begin(), buffer.begin() + flushed);
    // The encoder began the stream with a blank frame of the info frame's size; the info frame
    // with the final counts goes in its place.
    const std::size_t tagSize = lame_get_lametag_frame(lame, buffer.data(), buffer.size());
    lame_close(lame);
    // LAME returns 0 when it has no frame to give and the needed size when the buffer is too
    // small; the last check keeps the copy inside mp3.
    if (tagSize == 0 || tagSize > buffer.size() || tagSize > mp3.size()) {
        error = "lame_get_lametag_frame failed";
        return false;
    }
    std::copy(buffer.begin(), buffer.begin() + static_cast<std::ptrdiff_t>(tagSize), mp3.begin());
    return true;
}

}  // namespace kirno::assetgen
