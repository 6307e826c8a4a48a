// kirno-lint: checks level files and says what is wrong and where.
#include <iostream>

#include "tools/lint/lint.h"

int main(int argc, char** argv) {
    std::string error;
    const auto options = lint::ParseOptions({argv + 1, argv + argc}, error);
    if (!options) {
        std::cerr << "kirno-lint: " << error << "\n" << lint::Usage();
        return 2;
    }
    if (options->help) {
        std::cout << lint::Usage();
        return 0;
    }
    return lint::Run(*options, std::cout);
}
