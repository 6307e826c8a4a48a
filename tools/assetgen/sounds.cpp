// Every sound the game plays, one function each: soft-edged tones, bells and filtered noise,
// all brought to the same loudness (the music a little under the effects).
#include <cstdint>
#include <utility>
#include <vector>

#include "assetgen/jobs.h"
#include "assetgen/synth.h"

namespace kirno::assetgen {
namespace {

// Loudness targets in dB (see Loudness): every effect alike, the jingles a touch softer since
// they last longer, the music under both so effects stay clear over it.
constexpr double kEffectLoudness = -14.0;
constexpr double kJingleLoudness = -15.0;
constexpr double kMusicLoudness = -19.0;

// Button click: a short, round tick with a soft body under it.
Samples Click() {
    Samples s = Silence(0.08);
    AddTone(s, Tone{.length = 0.006,
                    .startHz = 1900.0,
                    .endHz = 1300.0,
                    .gain = 0.5,
                    .attack = 0.0008,
                    .release = 0.025,
                    .cutoffHz = 6000.0});
    AddTone(s, Tone{.length = 0.01,
                    .startHz = 700.0,
                    .endHz = 520.0,
                    .gain = 0.6,
                    .wave = Wave::kWarm,
                    .attack = 0.001,
                    .release = 0.04});
    Finish(s, kEffectLoudness);
    return s;
}

// A walker bumping into something: a soft, woody bonk over a low thud.
Samples Bump() {
    Samples s = Silence(0.26);
    AddTone(s, Tone{.length = 0.04,
                    .startHz = 300.0,
                    .endHz = 150.0,
                    .gain = 0.7,
                    .wave = Wave::kWarm,
                    .attack = 0.002,
                    .release = 0.09,
                    .cutoffHz = 1800.0});
    AddTone(s, Tone{.length = 0.02,
                    .startHz = 640.0,
                    .endHz = 520.0,
                    .gain = 0.45,
                    .wave = Wave::kSoftTriangle,
                    .attack = 0.001,
                    .release = 0.07,
                    .cutoffHz = 3000.0});
    AddNoise(s, Noise{.length = 0.05,
                      .gain = 0.3,
                      .attack = 0.001,
                      .decay = 60.0,
                      .lowHz = 300.0,
                      .highHz = 2000.0,
                      .seed = 0x1234567u});
    Finish(s, kEffectLoudness);
    return s;
}

// Teleport: an airy rising sweep with a quick run of bells sparkling over it.
Samples Teleport() {
    Samples s = Silence(0.75);
    AddTone(s, Tone{.length = 0.42,
                    .startHz = 360.0,
                    .endHz = 1250.0,
                    .gain = 0.35,
                    .wave = Wave::kSoftTriangle,
                    .attack = 0.06,
                    .release = 0.15,
                    .vibratoHz = 9.0,
                    .vibratoDepth = 0.025,
                    .cutoffHz = 4000.0});
    AddTone(s, Tone{.start = 0.02,
                    .length = 0.42,
                    .startHz = 366.0,
                    .endHz = 1270.0,
                    .gain = 0.2,
                    .wave = Wave::kSoftTriangle,
                    .attack = 0.06,
                    .release = 0.15,
                    .vibratoHz = 7.0,
                    .vibratoDepth = 0.02,
                    .cutoffHz = 4000.0});
    const int run[] = {76, 80, 83, 88, 92};
    for (int i = 0; i < 5; ++i) {
        const double hz = MidiHz(run[i]);
        AddTone(s, Tone{.start = 0.08 + 0.07 * i,
                        .length = 0.02,
                        .startHz = hz,
                        .endHz = hz,
                        .gain = 0.16,
                        .attack = 0.002,
                        .release = 0.22,
                        .decay = 6.0,
                        .fmRatio = 3.5,
                        .fmIndex = 1.2,
                        .fmDecay = 12.0});
    }
    AddNoise(s, Noise{.length = 0.55,
                      .gain = 0.08,
                      .attack = 0.2,
                      .decay = 3.0,
                      .lowHz = 1500.0,
                      .highHz = 6000.0,
                      .seed = 0x7e1e907u});
    Finish(s, kEffectLoudness);
    return s;
}

// Firing the two bullets: a cannon's round pop, a puff of air and a short falling "pew".
Samples Shot() {
    Samples s = Silence(0.26);
    AddTone(s, Tone{.length = 0.03,
                    .startHz = 380.0,
                    .endHz = 110.0,
                    .gain = 0.7,
                    .wave = Wave::kWarm,
                    .attack = 0.001,
                    .release = 0.1,
                    .cutoffHz = 2000.0});
    AddNoise(s, Noise{.length = 0.09,
                      .gain = 0.6,
                      .attack = 0.001,
                      .decay = 35.0,
                      .lowHz = 300.0,
                      .highHz = 2800.0,
                      .seed = 0x2468aceu});
    AddTone(s, Tone{.start = 0.005,
                    .length = 0.08,
                    .startHz = 1100.0,
                    .endHz = 420.0,
                    .gain = 0.3,
                    .wave = Wave::kSoftSquare,
                    .attack = 0.002,
                    .release = 0.06,
                    .cutoffHz = 3500.0});
    Finish(s, kEffectLoudness);
    return s;
}

// A bullet striking: a short crunch over a falling knock, with a little ring after it.
Samples BulletHit() {
    Samples s = Silence(0.28);
    AddTone(s, Tone{.start = 0.006,
                    .length = 0.02,
                    .startHz = 930.0,
                    .endHz = 900.0,
                    .gain = 0.22,
                    .attack = 0.002,
                    .release = 0.18,
                    .decay = 10.0,
                    .fmRatio = 1.41,
                    .fmIndex = 0.8,
                    .fmDecay = 20.0});
    AddNoise(s, Noise{.length = 0.12,
                      .gain = 0.5,
                      .attack = 0.002,
                      .decay = 22.0,
                      .lowHz = 400.0,
                      .highHz = 3200.0,
                      .seed = 0x13579bdu});
    AddTone(s, Tone{.start = 0.004,
                    .length = 0.03,
                    .startHz = 700.0,
                    .endHz = 300.0,
                    .gain = 0.35,
                    .wave = Wave::kSoftTriangle,
                    .attack = 0.001,
                    .release = 0.08});
    AddTone(s, Tone{.start = 0.01,
                    .length = 0.03,
                    .startHz = 220.0,
                    .endHz = 110.0,
                    .gain = 0.18,
                    .attack = 0.001,
                    .release = 0.06});
    Finish(s, kEffectLoudness);
    return s;
}

// The jumping shooter's spring: a boing that bends up and wobbles out.
Samples Spring() {
    Samples s = Silence(0.5);
    AddTone(s, Tone{.length = 0.32,
                    .startHz = 160.0,
                    .endHz = 470.0,
                    .gain = 0.6,
                    .wave = Wave::kWarm,
                    .attack = 0.003,
                    .release = 0.14,
                    .decay = 3.5,
                    .vibratoHz = 17.0,
                    .vibratoDepth = 0.09,
                    .cutoffHz = 2500.0});
    AddTone(s, Tone{.length = 0.015,
                    .startHz = 900.0,
                    .endHz = 700.0,
                    .gain = 0.15,
                    .attack = 0.001,
                    .release = 0.03});
    Finish(s, kEffectLoudness);
    return s;
}

// The spring piece's launch: a quick low twang rising fast, with a metal ping on top.
Samples Launch() {
    Samples s = Silence(0.45);
    AddTone(s, Tone{.length = 0.22,
                    .startHz = 110.0,
                    .endHz = 620.0,
                    .gain = 0.6,
                    .wave = Wave::kWarm,
                    .attack = 0.002,
                    .release = 0.12,
                    .decay = 4.0,
                    .vibratoHz = 24.0,
                    .vibratoDepth = 0.06,
                    .cutoffHz = 3000.0});
    AddTone(s, Tone{.length = 0.05,
                    .startHz = 1500.0,
                    .endHz = 1300.0,
                    .gain = 0.12,
                    .attack = 0.001,
                    .release = 0.04});
    Finish(s, kEffectLoudness);
    return s;
}

// The bomb's blast: a deep falling boom, a dull crack on top and a rumble dying away.
Samples Explosion() {
    Samples s = Silence(1.2);
    AddTone(s, Tone{.length = 0.12,
                    .startHz = 95.0,
                    .endHz = 38.0,
                    .gain = 0.6,
                    .attack = 0.003,
                    .release = 0.45});
    AddNoise(s, Noise{.length = 0.06,
                      .gain = 0.5,
                      .attack = 0.001,
                      .decay = 30.0,
                      .lowHz = 300.0,
                      .highHz = 2500.0,
                      .seed = 0x5eed123u});
    AddNoise(s, Noise{.length = 1.15,
                      .gain = 1.0,
                      .attack = 0.004,
                      .decay = 3.8,
                      .lowHz = 40.0,
                      .highHz = 700.0,
                      .seed = 0xb0a5e11u});
    AddNoise(s, Noise{.start = 0.02,
                      .length = 0.7,
                      .gain = 1.0,
                      .attack = 0.03,
                      .decay = 5.0,
                      .lowHz = 300.0,
                      .highHz = 1800.0,
                      .seed = 0xc0ffee1u});
    Finish(s, kEffectLoudness);
    return s;
}

// The dodging enemy's hop: a quick rising "hup" with a softer fifth above.
Samples EnemyHop() {
    Samples s = Silence(0.24);
    AddTone(s, Tone{.length = 0.1,
                    .startHz = 300.0,
                    .endHz = 640.0,
                    .gain = 0.55,
                    .wave = Wave::kSoftTriangle,
                    .attack = 0.004,
                    .release = 0.08,
                    .cutoffHz = 3000.0});
    AddTone(s, Tone{.start = 0.01,
                    .length = 0.09,
                    .startHz = 450.0,
                    .endHz = 960.0,
                    .gain = 0.18,
                    .wave = Wave::kSine,
                    .attack = 0.004,
                    .release = 0.07});
    Finish(s, kEffectLoudness);
    return s;
}

// A bell-like note for the jingles.
Tone Bell(double start, int midi, double length, double gain) {
    const double hz = MidiHz(midi);
    return Tone{.start = start,
                .length = length,
                .startHz = hz,
                .endHz = hz,
                .gain = gain,
                .wave = Wave::kWarm,
                .attack = 0.004,
                .release = 0.25,
                .decay = 2.5,
                .fmRatio = 2.0,
                .fmIndex = 0.8,
                .fmDecay = 6.0,
                .cutoffHz = 5000.0};
}

// Win jingle: a bright run up the C major chord, then the whole chord ringing out.
Samples WinJingle() {
    Samples s = Silence(1.5);
    const int run[] = {72, 76, 79, 84};
    for (int i = 0; i < 4; ++i) {
        AddTone(s, Bell(0.11 * i, run[i], 0.1, 0.45));
    }
    for (int note : {72, 76, 79, 84, 88}) {
        Tone t = Bell(0.46, note, 0.55, note == 88 ? 0.22 : 0.3);
        t.decay = 1.6;
        t.release = 0.4;
        AddTone(s, t);
    }
    for (int note : {48, 55}) {
        const double hz = MidiHz(note);
        AddTone(s, Tone{.start = 0.46,
                        .length = 0.5,
                        .startHz = hz,
                        .endHz = hz,
                        .gain = 0.3,
                        .wave = Wave::kSoftTriangle,
                        .attack = 0.01,
                        .release = 0.4,
                        .decay = 1.5});
    }
    Finish(s, kJingleLoudness);
    return s;
}

// Lose jingle: a sad little brass phrase. Three notes stepping down by semitones, each with a
// brassy bite that softens and a sag in pitch, then a long last note that droops a whole tone
// with a growing wobble, and a soft bump as it lands.
Samples LoseJingle() {
    Samples s = Silence(2.1);
    const int notes[] = {67, 66, 65, 64};
    for (int i = 0; i < 4; ++i) {
        const double hz = MidiHz(notes[i]);
        const bool last = i == 3;
        const double start = 0.32 * i;
        const double length = last ? 0.75 : 0.22;
        const double sag = last ? 0.89 : 0.985;
        // The body: a warm tone whose frequency modulation dies away, bright then round.
        AddTone(s, Tone{.start = start,
                        .length = length,
                        .startHz = hz,
                        .endHz = hz * sag,
                        .gain = 0.45,
                        .wave = Wave::kWarm,
                        .attack = 0.025,
                        .release = last ? 0.3 : 0.07,
                        .decay = last ? 0.8 : 1.5,
                        .vibratoHz = last ? 6.0 : 0.0,
                        .vibratoDepth = last ? 0.018 : 0.0,
                        .fmRatio = 1.0,
                        .fmIndex = 2.2,
                        .fmDecay = last ? 3.0 : 9.0,
                        .cutoffHz = 2200.0});
        // An octave below, hollow, for weight.
        AddTone(s, Tone{.start = start,
                        .length = length,
                        .startHz = hz / 2.0,
                        .endHz = hz / 2.0 * sag,
                        .gain = 0.22,
                        .wave = Wave::kSoftSquare,
                        .attack = 0.03,
                        .release = last ? 0.3 : 0.07,
                        .decay = 1.0,
                        .vibratoHz = last ? 6.0 : 0.0,
                        .vibratoDepth = last ? 0.018 : 0.0,
                        .cutoffHz = 900.0});
        // A breath of air at the start of each note.
        AddNoise(s, Noise{.start = start,
                          .length = 0.06,
                          .gain = 0.05,
                          .attack = 0.01,
                          .decay = 30.0,
                          .lowHz = 800.0,
                          .highHz = 3000.0,
                          .seed = 0xa11ce0u + static_cast<std::uint32_t>(i)});
    }
    // The landing: a low, soft bump under the end of the last note.
    AddTone(s, Tone{.start = 1.2,
                    .length = 0.05,
                    .startHz = 110.0,
                    .endHz = 45.0,
                    .gain = 0.35,
                    .wave = Wave::kWarm,
                    .attack = 0.003,
                    .release = 0.2,
                    .cutoffHz = 800.0});
    Finish(s, kJingleLoudness);
    return s;
}

struct Note {
    double beat;
    double beats;
    int midi;
};

enum class Drum { kKick, kSnare, kHat, kCrash };

struct Hit {
    double beat;
    Drum drum;
};

struct Arrangement {
    double bpm = 120.0;
    int beats = 16;
    // A loop's note tails run on at its start, so it joins without a gap; a piece that plays
    // once ends where it ends.
    bool loop = true;
    std::vector<Note> lead;
    std::vector<Note> bass;
    // Chord tones played as a soft, plucked accompaniment.
    std::vector<Note> chords;
    // Sparse high notes over the rest, struck like small bells.
    std::vector<Note> bells;
    std::vector<Hit> drums;
};

// Plays every note with one instrument: `voice` gives the sound, each note its start, pitch
// and length (`heldFor` of the note's beats sounds).
void PlayNotes(Samples& s, const std::vector<Note>& notes, double beat, Tone voice, double heldFor,
               bool wrap) {
    for (const Note& n : notes) {
        voice.start = n.beat * beat;
        voice.length = n.beats * beat * heldFor;
        voice.startHz = voice.endHz = MidiHz(n.midi);
        AddTone(s, voice, wrap);
    }
}

void PlayDrums(Samples& s, const std::vector<Hit>& hits, double beat, bool wrap) {
    for (const Hit& hit : hits) {
        const double at = hit.beat * beat;
        // Each hit's noise is seeded by its beat, so no two snares are quite alike.
        const auto n = static_cast<std::uint32_t>(hit.beat);
        switch (hit.drum) {
            case Drum::kKick:
                AddTone(s,
                        Tone{.start = at,
                             .length = 0.03,
                             .startHz = 130.0,
                             .endHz = 48.0,
                             .gain = 0.5,
                             .attack = 0.002,
                             .release = 0.12},
                        wrap);
                break;
            case Drum::kSnare:
                AddNoise(s,
                         Noise{.start = at,
                               .length = 0.14,
                               .gain = 0.16,
                               .attack = 0.002,
                               .decay = 22.0,
                               .lowHz = 600.0,
                               .highHz = 3500.0,
                               .seed = 0x5a4e0u + n},
                         wrap);
                break;
            case Drum::kHat:
                AddNoise(s,
                         Noise{.start = at,
                               .length = 0.04,
                               .gain = 0.06,
                               .attack = 0.001,
                               .decay = 60.0,
                               .lowHz = 5000.0,
                               .highHz = 9000.0,
                               .seed = 0x51ab5eedu + n},
                         wrap);
                break;
            case Drum::kCrash:
                AddNoise(s,
                         Noise{.start = at,
                               .length = 1.2,
                               .gain = 0.07,
                               .attack = 0.002,
                               .decay = 3.0,
                               .lowHz = 3500.0,
                               .highHz = 9500.0,
                               .seed = 0xc7a5401u + n},
                         wrap);
                break;
        }
    }
}

// Lead, bass, plucked chords, bells and drums, brought to the music's loudness.
Samples RenderMusic(const Arrangement& a) {
    const double beat = 60.0 / a.bpm;
    Samples s = Silence(a.beats * beat);
    PlayNotes(s, a.lead, beat,
              Tone{.gain = 0.26,
                   .wave = Wave::kSoftSquare,
                   .attack = 0.01,
                   .release = 0.09,
                   .decay = 1.0,
                   .vibratoHz = 5.0,
                   .vibratoDepth = 0.004,
                   .cutoffHz = 2800.0},
              0.8, a.loop);
    PlayNotes(s, a.bass, beat,
              Tone{.gain = 0.34,
                   .wave = Wave::kWarm,
                   .attack = 0.006,
                   .release = 0.06,
                   .decay = 2.0,
                   .cutoffHz = 900.0},
              0.75, a.loop);
    PlayNotes(s, a.chords, beat,
              Tone{.gain = 0.09,
                   .wave = Wave::kSoftTriangle,
                   .attack = 0.004,
                   .release = 0.12,
                   .decay = 4.0,
                   .fmRatio = 2.0,
                   .fmIndex = 0.6,
                   .fmDecay = 10.0,
                   .cutoffHz = 3500.0},
              0.5, a.loop);
    PlayNotes(s, a.bells, beat,
              Tone{.gain = 0.12,
                   .wave = Wave::kWarm,
                   .attack = 0.003,
                   .release = 0.5,
                   .decay = 2.0,
                   .fmRatio = 3.5,
                   .fmIndex = 1.0,
                   .fmDecay = 5.0,
                   .cutoffHz = 6000.0},
              0.9, a.loop);
    PlayDrums(s, a.drums, beat, a.loop);
    Finish(s, kMusicLoudness, !a.loop);
    return s;
}

// The notes of a phrase moved to start at `offset` beats and `transpose` semitones.
void Place(std::vector<Note>& out, const std::vector<Note>& phrase, double offset,
           int transpose = 0) {
    for (const Note& n : phrase) {
        out.push_back({n.beat + offset, n.beats, n.midi + transpose});
    }
}

// The drum kit's steady beat over [from, to): kick on beats 1 and 3 of each bar, a brushed snare
// on 2 and 4, hi-hats on the half beats, the off-beats pushed late by `swing` (a fraction of a
// half beat).
void Groove(std::vector<Hit>& out, int from, int to, double swing = 0.0) {
    for (int b = from; b < to; ++b) {
        out.push_back({static_cast<double>(b), b % 2 == 0 ? Drum::kKick : Drum::kSnare});
        out.push_back({b + 0.5 + 0.5 * swing, Drum::kHat});
    }
}

// Chord tones for one bar (four beats) as two plucks per beat: the root position triad on
// midi root, arpeggiated up and down.
void ArpeggioBar(std::vector<Note>& out, double firstBeat, int root, bool minor) {
    const int third = root + (minor ? 3 : 4);
    const int fifth = root + 7;
    const int pattern[] = {root, fifth, third + 12, fifth, root + 12, fifth, third + 12, fifth};
    for (int i = 0; i < 8; ++i) {
        out.push_back({firstBeat + 0.5 * i, 0.5, pattern[i]});
    }
}

// Title music: a bright, unhurried tune in C major over C, A minor, F and G, a 16-beat loop at
// 116.
Samples TitleMusic() {
    Arrangement a;
    a.bpm = 116.0;
    a.beats = 16;
    a.lead = {
        {0, 1, 76},    {1, 0.5, 74},    {1.5, 0.5, 76}, {2, 1, 79},  {3, 1, 76},
        {4, 1.5, 72},  {5.5, 0.5, 74},  {6, 1, 76},     {7, 1, 72},  {8, 1, 77},
        {9, 0.5, 76},  {9.5, 0.5, 77},  {10, 1, 81},    {11, 1, 77}, {12, 1, 79},
        {13, 0.5, 77}, {13.5, 0.5, 76}, {14, 2, 74},
    };
    const int roots[] = {48, 45, 41, 43};
    const bool minor[] = {false, true, false, false};
    for (int bar = 0; bar < 4; ++bar) {
        const int r = roots[bar];
        a.bass.push_back({bar * 4.0, 1.0, r});
        a.bass.push_back({bar * 4.0 + 1.5, 0.5, r});
        a.bass.push_back({bar * 4.0 + 2.0, 1.0, r + 7});
        a.bass.push_back({bar * 4.0 + 3.0, 1.0, r + 12});
        ArpeggioBar(a.chords, bar * 4.0, r + 12, minor[bar]);
    }
    Groove(a.drums, 0, a.beats, 0.15);
    return RenderMusic(a);
}

// Play-field music: a busier, bouncing piece in A minor at 138 that plays once, 115 beats
// (50 s, as long as the longest level allows). Four-bar sections: an intro of chords and bass
// with the drums coming in, the tune, a second tune, a quiet spell of bells, both tunes again
// with bells over the first, and a last A minor chord ringing out.
Samples PlayMusic() {
    const std::vector<Note> tuneA = {
        {0, 0.5, 69},  {0.5, 0.5, 72},  {1, 0.5, 76},  {1.5, 0.5, 74},  {2, 1, 72},
        {3, 0.5, 71},  {3.5, 0.5, 72},  {4, 0.5, 74},  {4.5, 0.5, 72},  {5, 1, 69},
        {6, 0.5, 72},  {6.5, 0.5, 77},  {7, 1, 76},    {8, 0.5, 76},    {8.5, 0.5, 79},
        {9, 0.5, 84},  {9.5, 0.5, 79},  {10, 1, 76},   {11, 0.5, 74},   {11.5, 0.5, 76},
        {12, 0.5, 79}, {12.5, 0.5, 77}, {13, 0.5, 76}, {13.5, 0.5, 74}, {14, 1.5, 71},
    };
    // Over F, G, E minor and A minor, climbing and then settling back.
    const std::vector<Note> tuneB = {
        {0, 1, 72},    {1, 0.5, 74},    {1.5, 0.5, 72}, {2, 1, 69},      {3, 1, 72},
        {4, 1, 74},    {5, 0.5, 76},    {5.5, 0.5, 74}, {6, 1, 71},      {7, 1, 67},
        {8, 1, 71},    {9, 0.5, 72},    {9.5, 0.5, 74}, {10, 1, 76},     {11, 1, 79},
        {12, 1.5, 76}, {13.5, 0.5, 74}, {14, 0.5, 72},  {14.5, 0.5, 71}, {15, 1, 69},
    };
    const std::vector<Note> bellsQuiet = {
        {0, 2, 81}, {2, 2, 76}, {4, 2, 77}, {6, 2, 72}, {8, 2, 79}, {10, 2, 76}, {12, 4, 74},
    };
    const std::vector<Note> bellsOverA = {
        {0, 2, 88},
        {4, 2, 89},
        {8, 2, 91},
        {12, 2, 86},
    };
    struct Bar {
        int root;
        bool minor;
    };
    const Bar barsA[] = {{45, true}, {41, false}, {48, false}, {43, false}};
    const Bar barsB[] = {{41, false}, {43, false}, {40, true}, {45, true}};

    Arrangement a;
    a.bpm = 138.0;
    a.beats = 115;
    a.loop = false;
    // The sections, by their first beat: which chords, which tune, how the drums play.
    enum class Part { kIntro, kTune, kQuiet };
    struct Section {
        int first;
        const Bar* bars;
        const std::vector<Note>* tune;
        Part part;
        const std::vector<Note>* bells;
    };
    const Section sections[] = {
        {0, barsA, nullptr, Part::kIntro, nullptr},
        {16, barsA, &tuneA, Part::kTune, nullptr},
        {32, barsB, &tuneB, Part::kTune, nullptr},
        {48, barsA, nullptr, Part::kQuiet, &bellsQuiet},
        {64, barsA, &tuneA, Part::kTune, &bellsOverA},
        {80, barsB, &tuneB, Part::kTune, nullptr},
        {96, barsA, &tuneA, Part::kTune, &bellsOverA},
    };
    for (const Section& section : sections) {
        for (int bar = 0; bar < 4; ++bar) {
            const double first = section.first + bar * 4.0;
            const int r = section.bars[bar].root;
            ArpeggioBar(a.chords, first, r + 12, section.bars[bar].minor);
            if (section.part == Part::kQuiet) {
                // Long bass notes under the bells, the kick once a bar, hi-hats on the beats.
                a.bass.push_back({first, 4.0, r});
                a.drums.push_back({first, Drum::kKick});
                for (int b = 0; b < 4; ++b) {
                    a.drums.push_back({first + b + 0.5, Drum::kHat});
                }
                continue;
            }
            for (int i = 0; i < 8; ++i) {
                const int note = (i % 4 == 2) ? r + 7 : (i == 7 ? r + 12 : r);
                a.bass.push_back({first + 0.5 * i, 0.5, note});
            }
        }
        if (section.tune) {
            Place(a.lead, *section.tune, section.first);
        }
        if (section.bells) {
            Place(a.bells, *section.bells, section.first);
        }
        const int end = section.first + 16;
        switch (section.part) {
            case Part::kIntro:
                // Hi-hats alone for two bars, then the whole kit.
                for (int b = 0; b < 8; ++b) {
                    a.drums.push_back({b + 0.5, Drum::kHat});
                }
                Groove(a.drums, section.first + 8, end);
                break;
            case Part::kTune:
                a.drums.push_back({static_cast<double>(section.first), Drum::kCrash});
                Groove(a.drums, section.first, end);
                break;
            case Part::kQuiet:
                break;
        }
        // A snare roll into the next section.
        a.drums.push_back({end - 0.75, Drum::kSnare});
        a.drums.push_back({end - 0.25, Drum::kSnare});
    }
    // The end: the A minor chord struck together and left to ring over the last three beats.
    const double last = 112.0;
    a.drums.push_back({last, Drum::kKick});
    a.drums.push_back({last, Drum::kCrash});
    a.bass.push_back({last, 3.0, 33});
    a.bass.push_back({last, 3.0, 45});
    for (int note : {69, 72, 76, 81}) {
        a.bells.push_back({last, 1.6, note});
    }
    a.lead.push_back({last, 2.0, 81});
    return RenderMusic(a);
}

}  // namespace

std::vector<SoundJob> SoundJobs() {
    return {
        {"anniu.mp3", Click},       {"pengzhuang.mp3", Bump},       {"chuansong.mp3", Teleport},
        {"fashezidan.mp3", Shot},   {"zidanpeng.mp3", BulletHit},   {"tanhuang.mp3", Spring},
        {"baozha.mp3", Explosion},  {"direntiao.mp3", EnemyHop},    {"shengli.mp3", WinJingle},
        {"shibai.mp3", LoseJingle}, {"startmusic.mp3", TitleMusic}, {"game.mp3", PlayMusic},
        {"launch.mp3", Launch},
    };
}

}  // namespace kirno::assetgen
