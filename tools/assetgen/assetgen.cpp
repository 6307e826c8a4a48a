#include "assetgen/assetgen.h"

#include <cairo.h>
#include <fontconfig/fontconfig.h>

#include <fstream>
#include <map>
#include <system_error>

#include "assetgen/canvas.h"
#include "assetgen/jobs.h"
#include "assetgen/synth.h"
#include "assetgen/words.h"
#include "state/picture_list.h"

namespace kirno::assetgen {

namespace {

bool RenderPicture(const pictures::Picture& picture, const DrawFn& draw,
                   const std::filesystem::path& path, std::string& error) {
    cairo_surface_t* surface =
        cairo_image_surface_create(CAIRO_FORMAT_ARGB32, picture.width, picture.height);
    if (cairo_surface_status(surface) != CAIRO_STATUS_SUCCESS) {
        error = picture.file + ": " + cairo_status_to_string(cairo_surface_status(surface));
        cairo_surface_destroy(surface);
        return false;
    }
    cairo_t* cr = cairo_create(surface);
    // Text is drawn as filled outlines; unhinted metrics keep layout independent of the
    // font configuration's hinting settings.
    cairo_font_options_t* options = cairo_font_options_create();
    cairo_font_options_set_hint_style(options, CAIRO_HINT_STYLE_NONE);
    cairo_font_options_set_hint_metrics(options, CAIRO_HINT_METRICS_OFF);
    cairo_font_options_set_antialias(options, CAIRO_ANTIALIAS_GRAY);
    cairo_set_font_options(cr, options);
    cairo_font_options_destroy(options);
    cairo_set_antialias(cr, CAIRO_ANTIALIAS_GRAY);

    draw(cr, picture.width, picture.height);

    bool ok = true;
    if (cairo_status(cr) != CAIRO_STATUS_SUCCESS) {
        error = picture.file + ": drawing failed: " + cairo_status_to_string(cairo_status(cr));
        ok = false;
    }
    cairo_destroy(cr);
    if (ok) {
        ok = WritePng(surface, path.string(), error);
    }
    cairo_surface_destroy(surface);
    return ok;
}

bool WriteFile(const std::filesystem::path& path, const std::vector<unsigned char>& bytes,
               std::string& error) {
    std::ofstream out(path, std::ios::binary | std::ios::trunc);
    out.write(reinterpret_cast<const char*>(bytes.data()),
              static_cast<std::streamsize>(bytes.size()));
    out.close();
    if (!out) {
        error = "cannot write " + path.string();
        return false;
    }
    return true;
}

bool WriteEverything(const std::filesystem::path& outDir, std::string& error) {
    std::error_code ec;
    std::filesystem::create_directories(outDir, ec);
    if (ec) {
        error = "cannot create " + outDir.string() + ": " + ec.message();
        return false;
    }
    if (const std::vector<std::string> mismatches = DrawingMismatches(); !mismatches.empty()) {
        error = mismatches.front();
        return false;
    }
    std::map<std::string, DrawFn> drawings;
    for (Drawing& d : Drawings()) {
        drawings.emplace(d.name, std::move(d.draw));
    }
    // The default pictures, noting the ones with words, then those again in each other
    // language, into its folder.
    std::vector<const pictures::Picture*> worded;
    for (const pictures::Picture& picture : pictures::AllPictures()) {
        TakeWordsShown();
        if (!RenderPicture(picture, drawings.at(picture.file), outDir / picture.file, error)) {
            return false;
        }
        if (TakeWordsShown())
            worded.push_back(&picture);
    }
    for (const PictureLanguage& language : OtherLanguages()) {
        const DrawingIn drawingIn(language);
        if (!drawingIn.ok()) {
            error = drawingIn.error();
            return false;
        }
        const std::filesystem::path folder = outDir / language.folder;
        std::filesystem::create_directories(folder, ec);
        if (ec) {
            error = "cannot create " + folder.string() + ": " + ec.message();
            return false;
        }
        for (const pictures::Picture* picture : worded) {
            if (!RenderPicture(*picture, drawings.at(picture->file), folder / picture->file,
                               error)) {
                return false;
            }
        }
    }
    for (const SoundJob& job : SoundJobs()) {
        std::vector<unsigned char> mp3;
        if (!EncodeMp3(job.synthesise(), job.kbps, job.rate, mp3, error)) {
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

std::vector<std::string> DrawingMismatches() {
    std::vector<std::string> mismatches;
    std::map<std::string, int> drawn;
    for (const Drawing& d : Drawings()) {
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

std::vector<float> SoundSamples(const std::string& name) {
    for (const SoundJob& job : SoundJobs()) {
        if (job.name == name) {
            return job.synthesise();
        }
    }
    return {};
}

bool GenerateAll(const std::filesystem::path& outDir, std::string& error) {
    const bool ok = WriteEverything(outDir, error);
    // Drop the font caches Cairo and fontconfig keep for the text; nothing else in this process
    // draws, and leaving them makes the leak checker of sanitised builds fail the run.
    cairo_debug_reset_static_data();
    FcFini();
    return ok;
}

}  // namespace kirno::assetgen
