// kirno-sim: runs the game headless, frame by frame, and prints its state as JSON lines.
#include <iostream>

#include "engine/file_store.h"
#include "engine/posix/posix_files.h"
#include "tools/sim/sim.h"

// Exit codes are 2 for a command line or store file that is refused, 0 for the help text, and
// otherwise whatever Run returns.
int main(int argc, char** argv) {
    std::string error;
    auto options = sim::ParseOptions({argv + 1, argv + argc}, error);
    if (!options) {
        std::cerr << "kirno-sim: " << error << "\n" << sim::Usage();
        return 2;
    }
    // Handled before the store check, so --help works even next to an unusable --store value.
    if (options->help) {
        std::cout << sim::Usage();
        return 0;
    }
    // Checked before Run builds a Session, so a refused file is reported before the game launches.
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
