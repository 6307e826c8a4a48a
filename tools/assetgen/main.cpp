// kirno-assetgen OUTDIR: writes every picture and sound the game loads into OUTDIR.
#include <cstdio>
#include <string>

#include "assetgen/assetgen.h"

int main(int argc, char** argv) {
    if (argc != 2) {
        std::fprintf(stderr, "usage: %s OUTDIR\n", argc > 0 ? argv[0] : "kirno-assetgen");
        return 2;
    }
    std::string error;
    if (!kirno::assetgen::GenerateAll(argv[1], error)) {
        std::fprintf(stderr, "kirno-assetgen: %s\n", error.c_str());
        return 1;
    }
    return 0;
}
