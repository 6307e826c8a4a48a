// kirno: the game in a desktop window.
#include <SDL_main.h>  // on Android this entry becomes SDL_main, which SDL's activity calls

#include <iostream>

#include "app/app_delegate.h"
#include "desktop/options.h"
#include "desktop/runner.h"
#include "engine/file_store.h"
#include "engine/posix/posix_files.h"

int main(int argc, char** argv) {
    std::string error;
    const auto options = desktop::parseOptions({argv + 1, argv + argc}, error);
    if (!options) {
        std::cerr << "kirno: " << error << "\n" << desktop::usage();
        return 2;
    }
    if (options->help) {
        std::cout << desktop::usage();
        return 0;
    }
    if (!options->storeFile.empty()) {
        if (const std::string problem =
                engine::saveFileProblem(options->storeFile, engine::posixFiles());
            !problem.empty()) {
            std::cerr << "kirno: bad value \"" << options->storeFile
                      << "\" for --store: " << problem << "\n";
            return 2;
        }
    }
    const auto app = NativeEntry();
    return desktop::run(*options, *app, StartLevel);
}
