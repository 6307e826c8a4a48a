// Every sound the game plays, one function each: short, soft-edged tones and filtered noise.
#include <utility>
#include <vector>

#include "assetgen/jobs.h"
#include "assetgen/synth.h"

namespace kirno::assetgen {
namespace {

// Button click: a short high blip.
Samples Click() {
    Samples s = Silence(0.06);
    AddTone(s, Tone{.length = 0.012,
                    .startHz = 1500.0,
                    .endHz = 1100.0,
                    .gain = 0.6,
                    .attack = 0.001,
                    .release = 0.03});
    AddTone(s, Tone{.length = 0.01,
                    .startHz = 3000.0,
                    .endHz = 2200.0,
                    .gain = 0.15,
                    .attack = 0.001,
                    .release = 0.02});
    Finish(s, 0.55);
    return s;
}

// A walker bumping into something: a low thud.
Samples Bump() {
    Samples s = Silence(0.22);
    AddTone(s, Tone{.length = 0.05,
                    .startHz = 160.0,
                    .endHz = 70.0,
                    .gain = 0.8,
                    .attack = 0.002,
                    .release = 0.12});
    AddNoise(s, 0.0, 0.08, 0.4, 40.0, 0.08, 0x1234567u);
    Finish(s, 0.75);
    return s;
}

// Teleport: two rising, shimmering sweeps.
Samples Teleport() {
    Samples s = Silence(0.6);
    AddTone(s, Tone{.length = 0.45,
                    .startHz = 300.0,
                    .endHz = 1400.0,
                    .gain = 0.4,
                    .wave = Wave::kSoftTriangle,
                    .attack = 0.03,
                    .release = 0.12,
                    .vibratoHz = 12.0,
                    .vibratoDepth = 0.03});
    AddTone(s, Tone{.start = 0.05,
                    .length = 0.4,
                    .startHz = 450.0,
                    .endHz = 2100.0,
                    .gain = 0.2,
                    .attack = 0.03,
                    .release = 0.1,
                    .vibratoHz = 12.0,
                    .vibratoDepth = 0.03});
    Finish(s, 0.6);
    return s;
}

// Firing a bullet: a quick falling zap with a puff of noise.
Samples Shot() {
    Samples s = Silence(0.2);
    AddTone(s, Tone{.length = 0.09,
                    .startHz = 900.0,
                    .endHz = 260.0,
                    .gain = 0.6,
                    .wave = Wave::kSoftSquare,
                    .attack = 0.002,
                    .release = 0.08});
    AddNoise(s, 0.0, 0.05, 0.25, 60.0, 0.3, 0x2468aceu);
    Finish(s, 0.6);
    return s;
}

// A bullet striking: a short crunch over a falling knock.
Samples BulletHit() {
    Samples s = Silence(0.2);
    AddNoise(s, 0.0, 0.15, 0.8, 30.0, 0.15, 0x13579bdu);
    AddTone(s,
            Tone{.length = 0.04, .startHz = 420.0, .endHz = 180.0, .gain = 0.5, .release = 0.08});
    Finish(s, 0.7);
    return s;
}

// The jumping shooter's spring: a rising boing with a wide wobble.
Samples Spring() {
    Samples s = Silence(0.45);
    AddTone(s, Tone{.length = 0.3,
                    .startHz = 180.0,
                    .endHz = 520.0,
                    .gain = 0.6,
                    .attack = 0.003,
                    .release = 0.12,
                    .decay = 4.0,
                    .vibratoHz = 16.0,
                    .vibratoDepth = 0.12});
    Finish(s, 0.65);
    return s;
}

// The bomb's blast: dark rumbling noise, a brighter crack on top and a deep falling boom.
Samples Explosion() {
    Samples s = Silence(0.9);
    AddNoise(s, 0.0, 0.9, 1.0, 5.0, 0.06, 0xb0a5e11u);
    AddNoise(s, 0.0, 0.3, 0.5, 15.0, 0.25, 0x5eed123u);
    AddTone(s, Tone{.length = 0.25, .startHz = 90.0, .endHz = 40.0, .gain = 0.7, .release = 0.4});
    Finish(s, 0.8);
    return s;
}

// The dodging enemy's hop: a small rising blip.
Samples EnemyHop() {
    Samples s = Silence(0.22);
    AddTone(s, Tone{.length = 0.12,
                    .startHz = 260.0,
                    .endHz = 620.0,
                    .gain = 0.55,
                    .wave = Wave::kSoftTriangle,
                    .release = 0.08});
    Finish(s, 0.6);
    return s;
}

// Win jingle: a rising C major arpeggio ending on a held chord.
Samples WinJingle() {
    Samples s = Silence(1.3);
    const int arpeggio[] = {72, 76, 79};
    for (int i = 0; i < 3; ++i) {
        const double hz = MidiHz(arpeggio[i]);
        AddTone(s, Tone{.start = 0.12 * i,
                        .length = 0.1,
                        .startHz = hz,
                        .endHz = hz,
                        .gain = 0.45,
                        .wave = Wave::kSoftSquare,
                        .release = 0.08});
    }
    for (int note : {84, 76, 79}) {
        const double hz = MidiHz(note);
        AddTone(s, Tone{.start = 0.36,
                        .length = 0.5,
                        .startHz = hz,
                        .endHz = hz,
                        .gain = note == 84 ? 0.45 : 0.2,
                        .wave = Wave::kSoftSquare,
                        .release = 0.3,
                        .decay = 1.5});
    }
    Finish(s, 0.6);
    return s;
}

// Lose jingle: four notes stepping down by semitones, each sagging a little.
Samples LoseJingle() {
    Samples s = Silence(1.5);
    const int notes[] = {67, 66, 65, 64};
    for (int i = 0; i < 4; ++i) {
        const double hz = MidiHz(notes[i]);
        const bool last = i == 3;
        AddTone(s, Tone{.start = 0.3 * i,
                        .length = last ? 0.5 : 0.26,
                        .startHz = hz,
                        .endHz = hz * 0.97,
                        .gain = 0.5,
                        .wave = Wave::kSoftTriangle,
                        .attack = 0.01,
                        .release = last ? 0.2 : 0.05,
                        .vibratoHz = last ? 5.0 : 0.0,
                        .vibratoDepth = 0.01});
    }
    Finish(s, 0.6);
    return s;
}

struct Note {
    double beat;
    double beats;
    int midi;
};

// A loop of the given number of beats: lead, bass, a soft kick on every beat and a tick on the
// off-beats. Note tails wrap round to the start so the loop joins seamlessly.
Samples MusicLoop(double bpm, int beats, const std::vector<Note>& lead,
                  const std::vector<Note>& bass) {
    const double beat = 60.0 / bpm;
    Samples s = Silence(beats * beat);
    for (const Note& n : lead) {
        const double hz = MidiHz(n.midi);
        AddTone(s,
                Tone{.start = n.beat * beat,
                     .length = n.beats * beat * 0.85,
                     .startHz = hz,
                     .endHz = hz,
                     .gain = 0.28,
                     .wave = Wave::kSoftSquare,
                     .attack = 0.01,
                     .release = 0.08,
                     .decay = 1.2},
                true);
    }
    for (const Note& n : bass) {
        const double hz = MidiHz(n.midi);
        AddTone(s,
                Tone{.start = n.beat * beat,
                     .length = n.beats * beat * 0.9,
                     .startHz = hz,
                     .endHz = hz,
                     .gain = 0.35,
                     .wave = Wave::kSoftTriangle,
                     .attack = 0.01,
                     .release = 0.06},
                true);
    }
    for (int b = 0; b < beats; ++b) {
        AddTone(s, Tone{.start = b * beat,
                        .length = 0.06,
                        .startHz = 120.0,
                        .endHz = 45.0,
                        .gain = 0.45,
                        .attack = 0.002,
                        .release = 0.05});
        AddNoise(s, (b + 0.5) * beat, 0.03, 0.08, 80.0, 0.7, 0x51ab5eedu + b);
    }
    Finish(s, 0.5, false);
    return s;
}

// Title music: a bright, unhurried tune in C major, 16 beats.
Samples TitleMusic() {
    const std::vector<Note> lead = {
        {0, 1, 72}, {1, 1, 76}, {2, 1, 79},  {3, 1, 76},  {4, 1, 77},  {5, 1, 81},  {6, 2, 79},
        {8, 1, 76}, {9, 1, 79}, {10, 1, 84}, {11, 1, 79}, {12, 1, 77}, {13, 1, 74}, {14, 2, 72},
    };
    const std::vector<Note> bass = {
        {0, 1, 48},  {1, 1, 55},  {2, 1, 48},  {3, 1, 55},  {4, 1, 41},
        {5, 1, 48},  {6, 1, 43},  {7, 1, 50},  {8, 1, 45},  {9, 1, 52},
        {10, 1, 48}, {11, 1, 55}, {12, 1, 43}, {13, 1, 50}, {14, 2, 48},
    };
    return MusicLoop(150.0, 16, lead, bass);
}

// Play-field music: a busier tune in A minor, 16 beats at a quicker tempo.
Samples PlayMusic() {
    const std::vector<Note> lead = {
        {0, 0.5, 69},    {0.5, 0.5, 72}, {1, 1, 76},     {2, 0.5, 72}, {2.5, 0.5, 69},
        {3, 1, 72},      {4, 0.5, 74},   {4.5, 0.5, 77}, {5, 1, 76},   {6, 1, 72},
        {7, 1, 74},      {8, 0.5, 71},   {8.5, 0.5, 74}, {9, 1, 79},   {10, 0.5, 74},
        {10.5, 0.5, 71}, {11, 1, 74},    {12, 1, 76},    {13, 1, 72},  {14, 2, 69},
    };
    const std::vector<Note> bass = {
        {0, 1, 45},  {1, 1, 52},  {2, 1, 45},  {3, 1, 52},  {4, 1, 50},  {5, 1, 57},
        {6, 1, 50},  {7, 1, 57},  {8, 1, 43},  {9, 1, 50},  {10, 1, 43}, {11, 1, 50},
        {12, 1, 45}, {13, 1, 52}, {14, 1, 45}, {15, 1, 40},
    };
    return MusicLoop(168.0, 16, lead, bass);
}

}  // namespace

std::vector<SoundJob> SoundJobs() {
    return {
        {"anniu.mp3", Click},       {"pengzhuang.mp3", Bump},       {"chuansong.mp3", Teleport},
        {"fashezidan.mp3", Shot},   {"zidanpeng.mp3", BulletHit},   {"tanhuang.mp3", Spring},
        {"baozha.mp3", Explosion},  {"direntiao.mp3", EnemyHop},    {"shengli.mp3", WinJingle},
        {"shibai.mp3", LoseJingle}, {"startmusic.mp3", TitleMusic}, {"game.mp3", PlayMusic},
    };
}

}  // namespace kirno::assetgen
