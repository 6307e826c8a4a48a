// Internal: the work lists behind PictureList, SoundList and GenerateAll.
#pragma once

#include <cairo.h>

#include <functional>
#include <string>
#include <vector>

namespace kirno::assetgen {

// Draws one picture onto a cleared (fully transparent) surface of the job's size.
using DrawFn = std::function<void(cairo_t* cr, double width, double height)>;

struct PictureJob {
    std::string name;
    int width = 0;
    int height = 0;
    DrawFn draw;
};

// Mono samples at kSampleRate, nominally within [-1, 1].
using Samples = std::vector<float>;

struct SoundJob {
    std::string name;
    std::function<Samples()> synthesise;
};

std::vector<PictureJob> PictureJobs();
std::vector<SoundJob> SoundJobs();

}  // namespace kirno::assetgen
