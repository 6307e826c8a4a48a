// kirno-solve: searches touch plans that win a level and prints them as kirno-sim options.
#include <iostream>

#include "tools/solve/report.h"

int main(int argc, char** argv) {
    std::string error;
    const auto options = solve::ParseOptions({argv + 1, argv + argc}, error);
    if (!options) {
        std::cerr << "kirno-solve: " << error << "\n" << solve::Usage();
        return 2;
    }
    if (options->help) {
        std::cout << solve::Usage();
        return 0;
    }
    return solve::Run(*options, std::cout);
}
