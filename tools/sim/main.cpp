// kirno-sim: runs the game headless, frame by frame, and prints its state as JSON lines.
#include <iostream>

#include "engine/file_store.h"
#include "engine/posix/posix_files.h"
#include "tools/sim/sim.h"

// Messages go to the error stream, so standard output holds nothing but JSON lines. A refused
// option or store file ends with status 2 before a session is made.
int main(int argc, char** argv) {
    std::string error;
    auto options = sim::ParseOptions({argv + 1, argv + argc}, error);
    if (!options) {
        std::cerr << "kirno-sim: " << error << "\n"
                  << "usage: kirno-sim [--resources DIR] [--set KEY=INT] [--store FILE] "
                     "[--level N] [--frames N] [--tap F:X,Y] [--down F:X,Y] [--up F:X,Y] "
                     "[--key F:CODE] [--trace]\n";
        return 2;
    }
    // Checked before a game is launched on the file; an empty problem text lets the run go on.
    if (!options->storeFile.empty()) {
        if (const std::string problem =
                engine::saveFileProblem(options->storeFile, engine::posixFiles());
            !problem.empty()) {
            std::cerr << "kirno-sim: bad value \"" << options->storeFile
                      << "\" for --store: " << problem << "\n";
            return 2;
        }
    }
    return sim::Run(*options, std::cout);
}
