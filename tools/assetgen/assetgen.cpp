/*
 * Writes the generated pictures and sounds to disk as PNG, SVG and MP3 files. GenerateAll opens
 * the fonts, then WriteEverything checks the drawings against the picture list, renders each
 * listed picture and encodes each sound job. WriteIconTheme is a separate way in, which renders
 * one drawing at several sizes and as vectors, without a font set. Both paths go through Draw,
 * which sets the same Cairo options for image and vector surfaces. Failures travel up as false
 * with a message in error, and the first one stops the run, leaving files already written in
 * place.
 */
#include "assetgen/assetgen.h"

#include <cairo-svg.h>
#include <cairo.h>

#include <fstream>
#include <map>
#include <system_error>

#include "assetgen/canvas.h"
#include "assetgen/fonts.h"
#include "assetgen/jobs.h"
#include "assetgen/pictures.h"
#include "assetgen/synth.h"
#include "state/picture_list.h"

namespace kirno::assetgen {

namespace {

// Effects and music alike: mono 64 kbit/s keeps every file small and sounds clean enough.
constexpr int kMp3Kbps = 64;

// The icon theme's sizes (the hicolor theme's own, from a panel's 16 to a launcher's 512).
constexpr int kIconThemeSizes[] = {16, 24, 32, 48, 64, 128, 256, 512};

// Draws onto surface (made for the picture's width and height) as every picture is drawn.
bool Draw(cairo_surface_t* surface, const DrawFn& draw, double width, double height,
          const FontSet* fonts, const std::string& name, std::string& error) {
    // Cairo reports a failed surface through its status and not with a null pointer, so this test
    // also catches an SVG file that could not be opened.
    if (cairo_surface_status(surface) != CAIRO_STATUS_SUCCESS) {
        error = name + ": " + cairo_status_to_string(cairo_surface_status(surface));
        return false;
    }
    cairo_t* cr = cairo_create(surface);
    if (fonts != nullptr) {
        fonts->AttachTo(cr);
    }
    // Text is drawn as filled outlines; unhinted metrics keep the layout the same whatever
    // hinting a machine prefers.
    cairo_font_options_t* options = cairo_font_options_create();
    cairo_font_options_set_hint_style(options, CAIRO_HINT_STYLE_NONE);
    cairo_font_options_set_hint_metrics(options, CAIRO_HINT_METRICS_OFF);
    cairo_font_options_set_antialias(options, CAIRO_ANTIALIAS_GRAY);
    cairo_set_font_options(cr, options);
    // The context keeps its own copy of the options, so they can be freed before the drawing
    // starts.
    cairo_font_options_destroy(options);
    cairo_set_antialias(cr, CAIRO_ANTIALIAS_GRAY);

    draw(cr, width, height);

    bool ok = true;
    // A Cairo context keeps its first error and ignores later drawing calls, so one test at the
    // end catches a failure at any step.
    if (cairo_status(cr) != CAIRO_STATUS_SUCCESS) {
        error = name + ": drawing failed: " + cairo_status_to_string(cairo_status(cr));
        ok = false;
    }
    cairo_destroy(cr);
    return ok;
}

bool RenderPng(const DrawFn& draw, int width, int height, const FontSet* fonts,
               const std::filesystem::path& path, std::string& error) {
    cairo_surface_t* surface = cairo_image_surface_create(CAIRO_FORMAT_ARGB32, width, height);
    // The && skips the write when the drawing fails; the surface is destroyed either way.
    const bool ok = Draw(surface, draw, width, height, fonts, path.filename().string(), error) &&
                    WritePng(surface, path.string(), error);
    cairo_surface_destroy(surface);
    return ok;
}

// The same drawing as vectors: Cairo's SVG surface records the paths, gradients and clips.
bool RenderSvg(const DrawFn& draw, int width, int height, const std::filesystem::path& path,
               std::string& error) {
    cairo_surface_t* surface = cairo_svg_surface_create(path.c_str(), width, height);
    cairo_svg_surface_set_document_unit(surface, CAIRO_SVG_UNIT_PX);
    bool ok = Draw(surface, draw, width, height, nullptr, path.filename().string(), error);
    // Finishing writes out the rest of the SVG, so a write error may first show in the status read
    // below. That read has to come before the surface is destroyed.
    cairo_surface_finish(surface);
    if (ok && cairo_surface_status(surface) != CAIRO_STATUS_SUCCESS) {
        error = "cannot write " + path.string() + ": " +
                cairo_status_to_string(cairo_surface_status(surface));
        ok = false;
    }
    cairo_surface_destroy(surface);
    return ok;
}

// A folder that already exists is no error: create_directories leaves ec clear for it, so a
// repeated run passes.
bool MakeFolder(const std::filesystem::path& dir, std::string& error) {
    std::error_code ec;
    std::filesystem::create_directories(dir, ec);
    if (ec) {
        error = "cannot create " + dir.string() + ": " + ec.message();
        return false;
    }
    return true;
}

bool WriteFile(const std::filesystem::path& path, const std::vector<unsigned char>& bytes,
               std::string& error) {
    std::ofstream out(path, std::ios::binary | std::ios::trunc);
    out.write(reinterpret_cast<const char*>(bytes.data()),
              static_cast<std::streamsize>(bytes.size()));
    out.close();
    // A failure to open, to write or to flush on closing leaves the stream in a failed state, so
    // this one test after close covers all three.
    if (!out) {
        error = "cannot write " + path.string();
        return false;
    }
    return true;
}

bool WriteEverything(const std::filesystem::path& outDir, const FontSet& fonts,
                     std::string& error) {
    if (!MakeFolder(outDir, error)) {
        return false;
    }
    // Has to pass before any rendering: it ensures one drawing for each listed file, so emplace
    // below meets no duplicate name and drawings.at finds every picture. Only the first mismatch
    // is reported.
    if (const std::vector<std::string> mismatches = DrawingMismatches(); !mismatches.empty()) {
        error = mismatches.front();
        return false;
    }
    std::map<std::string, DrawFn> drawings;
    for (Drawing& d : Drawings()) {
        drawings.emplace(d.name, std::move(d.draw));
    }
    for (const pictures::Picture& picture : pictures::AllPictures()) {
        if (!RenderPng(drawings.at(picture.file), picture.width, picture.height, &fonts,
                       outDir / picture.file, error)) {
            return false;
        }
    }
    for (const SoundJob& job : SoundJobs()) {
        std::vector<unsigned char> mp3;
        if (!EncodeMp3(job.synthesise(), kMp3Kbps, mp3, error)) {
            // EncodeMp3 gets samples but no name, so the name is put in front here; WriteFile's
            // message already holds the path.
            error = job.name + ": " + error;
            return false;
        }
        if (!WriteFile(outDir / job.name, mp3, error)) {
            return false;
        }
    }
    return true;
}

}  // namespace

// Counts the drawings by name, then erases each listed name, so what remains was drawn without
// being listed. A picture listed twice is reported as having no drawing, because its second erase
// finds nothing.
std::vector<std::string> DrawingMismatches() {
    std::vector<std::string> mismatches;
    std::map<std::string, int> drawn;
    for (const Drawing& d : Drawings()) {
        // Testing for exactly 2 gives one line per name: three drawings of one picture count 1, 2,
        // 3 and are reported once.
        if (++drawn[d.name] == 2) {
            mismatches.push_back(d.name + " is drawn twice");
        }
    }
    for (const pictures::Picture& picture : pictures::AllPictures()) {
        if (drawn.erase(picture.file) == 0) {
            mismatches.push_back(picture.file + " is listed but has no drawing");
        }
    }
    for (const auto& [name, count] : drawn) {
        mismatches.push_back(name + " is drawn but not listed");
    }
    return mismatches;
}

std::vector<std::string> SoundList() {
    std::vector<std::string> list;
    for (const SoundJob& job : SoundJobs()) {
        list.push_back(job.name);
    }
    return list;
}

// Synthesises the matching job alone; the other jobs are only compared by name.
std::vector<float> SoundSamples(const std::string& name) {
    for (const SoundJob& job : SoundJobs()) {
        if (job.name == name) {
            return job.synthesise();
        }
    }
    return {};
}

std::vector<int> IconThemeSizes() {
    return {std::begin(kIconThemeSizes), std::end(kIconThemeSizes)};
}

bool WriteIconTheme(const std::filesystem::path& dir, std::string& error) {
    const std::filesystem::path theme = dir / "hicolor";
    for (int size : kIconThemeSizes) {
        const std::filesystem::path apps =
            theme / (std::to_string(size) + "x" + std::to_string(size)) / "apps";
        // The folder must exist before the PNG is written, which the order of the || ensures. Size
        // 16 gives hicolor/16x16/apps/kirno.png, and the null font set makes Draw skip AttachTo.
        if (!MakeFolder(apps, error) ||
            !RenderPng(DrawProgramIcon, size, size, nullptr, apps / "kirno.png", error)) {
            return false;
        }
    }
    const std::filesystem::path scalable = theme / "scalable" / "apps";
    return MakeFolder(scalable, error) &&
           RenderSvg(DrawProgramIcon, kIconSvgSize, kIconSvgSize, scalable / "kirno.svg", error);
}

bool GenerateAll(const std::filesystem::path& outDir, const std::filesystem::path& fontDir,
                 std::string& error) {
    // The set closes its faces and Cairo's caches of them when it goes, which leaves the leak
    // checker of sanitised builds nothing to report.
    FontSet fonts;
    // When the fonts fail to open, the && stops here, before the output folder is created.
    return fonts.Open(fontDir, error) && WriteEverything(outDir, fonts, error);
}

}  // namespace kirno::assetgen
