// Internal: the drawings and sound jobs behind GenerateAll and SoundList.
#pragma once

#include <cairo.h>

#include <functional>
#include <string>
#include <vector>

namespace kirno::assetgen {

// Draws one picture onto a cleared (fully transparent) surface of the picture's listed size.
using DrawFn = std::function<void(cairo_t* cr, double width, double height)>;

// The drawing of one picture of the picture list, by its file name.
struct Drawing {
    std::string name;
    DrawFn draw;
};

// Mono samples at kSampleRate, nominally within [-1, 1].
using Samples = std::vector<float>;

struct SoundJob {
    std::string name;
    std::function<Samples()> synthesise;
    // The MP3's bit rate (mono) and sample rate; the samples are made at 44.1 kHz and the
    // encoder resamples them to a lower rate.
    int kbps = 64;
    int rate = 44100;
};

std::vector<Drawing> Drawings();
std::vector<SoundJob> SoundJobs();

}  // namespace kirno::assetgen
