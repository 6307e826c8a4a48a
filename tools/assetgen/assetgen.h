// Public interface of the asset generator: the lists of pictures and sounds the game loads,
// and the function that writes them all into a folder.
#pragma once

#include <filesystem>
#include <string>
#include <vector>

namespace kirno::assetgen {

// One generated picture: its file name and its size in pixels (one pixel per design point).
struct PictureInfo {
    std::string name;
    int width = 0;
    int height = 0;
};

// Every picture the generator writes, in the order it writes them.
std::vector<PictureInfo> PictureList();

// Every sound file name the generator writes, in the order it writes them.
std::vector<std::string> SoundList();

// The samples of the named sound before encoding (mono, 44.1 kHz, within [-1, 1]); empty for a
// name not in SoundList().
std::vector<float> SoundSamples(const std::string& name);

// Draws every picture (PNG) and synthesises every sound (MP3) into outDir, creating the folder
// when it is missing. The output depends on nothing but this code, so two runs give identical
// bytes. Returns false and fills error on the first failure.
bool GenerateAll(const std::filesystem::path& outDir, std::string& error);

}  // namespace kirno::assetgen
