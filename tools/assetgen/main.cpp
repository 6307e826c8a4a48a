// kirno-assetgen [--fonts DIR] [--icons DIR] OUTDIR: writes every picture and sound the game loads
// into OUTDIR, and the program's icon theme into the --icons folder.
#include <cstdio>
#include <filesystem>
#include <string>
#include <string_view>

#include "assetgen/assetgen.h"
#include "assetgen/fonts.h"

namespace {

// The stream is a parameter because --help prints to stdout, while a usage error prints to stderr
// and leaves stdout empty.
void PrintUsage(std::FILE* to) {
    std::fprintf(to,
                 "usage: kirno-assetgen [--fonts DIR] [--icons DIR] OUTDIR\n"
                 "  draws every picture and synthesises every sound the game loads into OUTDIR\n"
                 "  --fonts DIR   find the font files in DIR (default %s)\n"
                 "  --icons DIR   also draw the program's icon into DIR as the hicolor icon\n"
                 "                theme holds it: PNG in each size, and SVG\n"
                 "  --help        show this text\n"
                 "font files, under the font folder:\n",
                 kirno::assetgen::DefaultFontDir().c_str());
    for (const kirno::assetgen::FontFile& font : kirno::assetgen::FontFiles()) {
        std::fprintf(to, "  %s (%s %s, from %s)\n", font.path, font.family, font.style,
                     font.package);
    }
}

}  // namespace

// Exits with 0 on success or --help, 1 when generating fails and 2 for a bad command line.
// Arguments are handled left to right, so an unexpected one before --help still ends with 2.
int main(int argc, char** argv) {
    std::filesystem::path fonts = kirno::assetgen::DefaultFontDir();
    std::string out;
    std::string icons;
    for (int i = 1; i < argc; ++i) {
        const std::string_view arg = argv[i];
        if (arg == "--help") {
            PrintUsage(stdout);
            return 0;
        }
        // Without a following value, a last --fonts or --icons fails this test, starts with a dash
        // and so ends up in the unexpected argument branch. A second OUTDIR lands there too,
        // because out is already filled.
        if (arg == "--fonts" && i + 1 < argc) {
            fonts = argv[++i];
        } else if (arg == "--icons" && i + 1 < argc) {
            icons = argv[++i];
        } else if (!arg.starts_with("-") && out.empty()) {
            out = arg;
        } else {
            std::fprintf(stderr, "kirno-assetgen: unexpected argument '%s'\n", argv[i]);
            PrintUsage(stderr);
            return 2;
        }
    }
    if (out.empty()) {
        PrintUsage(stderr);
        return 2;
    }
    std::string error;
    // The icon theme is written only if asked for and only after GenerateAll succeeds, so error
    // holds the message of the one step that failed.
    if (!kirno::assetgen::GenerateAll(out, fonts, error) ||
        (!icons.empty() && !kirno::assetgen::WriteIconTheme(icons, error))) {
        std::fprintf(stderr, "kirno-assetgen: %s\n", error.c_str());
        return 1;
    }
    return 0;
}
