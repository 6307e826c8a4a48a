// The game's native library as SDL's activity uses it: loaded once into the process, its
// SDL_main called again each time the app is started while the process lives on. Each run
// must start clean: it shows what the desktop program shows when started afresh with the same
// options. The library is the Android project's, built on this machine with its Android
// branches taken (android/app/jni with KIRNO_ANDROID_HOST_CHECK).
#include <dlfcn.h>
#include <gtest/gtest.h>
#include <stb/stb_image.h>
#include <unistd.h>

#include <cstdlib>
#include <string>
#include <vector>

#include "support/pictures.h"

namespace {

using SdlMain = int (*)(int, char**);

// The picture of a PNG file as RGBA bytes; empty when it cannot be read.
std::vector<unsigned char> pixels(const std::string& path, int& width, int& height) {
    int channels = 0;
    unsigned char* data = stbi_load(path.c_str(), &width, &height, &channels, 4);
    if (!data)
        return {};
    std::vector<unsigned char> rgba(data, data + static_cast<size_t>(width) * height * 4);
    stbi_image_free(data);
    return rgba;
}

int runDesktop(const std::vector<std::string>& options) {
    std::string command = KIRNO_PROGRAM;
    for (const std::string& o : options)
        command += " '" + o + "'";
    return std::system(command.c_str());
}

TEST(AndroidLibrary, EachCallOfSdlMainStartsClean) {
    void* library = dlopen(KIRNO_ANDROID_LIBRARY, RTLD_NOW | RTLD_LOCAL);
    ASSERT_NE(library, nullptr) << dlerror();
    auto sdlMain = reinterpret_cast<SdlMain>(dlsym(library, "SDL_main"));
    ASSERT_NE(sdlMain, nullptr) << "the library SDL's activity loads has no SDL_main";

    // The assets are read by their names relative to the package's root, here the build's
    // resource folder.
    testing_support::TempDir dir;
    char* cwd = getcwd(nullptr, 0);
    ASSERT_EQ(chdir(KIRNO_BUILD_RESOURCES), 0);
    // A won level, then the title screen after it, then the same win again. (The level select
    // differs: the desktop program's has the way to the player's own levels, which the Android
    // build has no editor for.)
    const std::vector<std::vector<std::string>> runs = {
        {"--level", "1", "--tap", "10:240,230", "--frames", "150"},
        {"--frames", "6"},
        {"--level", "1", "--tap", "10:240,230", "--frames", "150"},
    };
    for (size_t i = 0; i < runs.size(); ++i) {
        SCOPED_TRACE("run " + std::to_string(i + 1));
        const std::string shot = dir.file("run" + std::to_string(i) + ".png");
        const std::string fresh = dir.file("fresh" + std::to_string(i) + ".png");
        std::vector<std::string> options = runs[i];
        options.insert(options.end(), {"--screenshot", shot});
        // What SDL's activity passes: the program's name, then the arguments.
        std::vector<std::string> args = {"app_process"};
        args.insert(args.end(), options.begin(), options.end());
        std::vector<char*> argv;
        for (std::string& a : args)
            argv.push_back(a.data());
        argv.push_back(nullptr);
        ASSERT_EQ(sdlMain(static_cast<int>(args.size()), argv.data()), 0);

        options.back() = fresh;
        ASSERT_EQ(runDesktop(options), 0);
        int w1 = 0, h1 = 0, w2 = 0, h2 = 0;
        const auto ran = pixels(shot, w1, h1);
        const auto started = pixels(fresh, w2, h2);
        ASSERT_FALSE(ran.empty());
        ASSERT_EQ(w1, w2);
        ASSERT_EQ(h1, h2);
        size_t differing = 0;
        for (size_t p = 0; p < ran.size(); ++p)
            differing += std::abs(ran[p] - started[p]) > 2;
        EXPECT_EQ(differing, 0u) << "the run's picture differs from a fresh program's";
    }
    ASSERT_EQ(chdir(cwd), 0);
    std::free(cwd);
    dlclose(library);
}

}  // namespace
