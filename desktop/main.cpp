// kirno: the game in a desktop window.
#include <SDL.h>
#include <SDL_main.h>  // on Android this entry becomes SDL_main, which SDL's activity calls

#include <filesystem>
#include <iostream>
#include <memory>
#include <optional>
#include <string_view>

#include "app/app_delegate.h"
#include "desktop/options.h"
#include "desktop/runner.h"
#include "engine/file_store.h"
#include "engine/log.h"
#include "engine/posix/posix_files.h"
#include "state/dan_li.h"
#if !defined(__ANDROID__)
#include "editor/editor_layer.h"
#include "editor/own_levels_layer.h"
#include "engine/sdl/sdl_backend.h"
#endif

// Turns the command line into one run of the game. Options are parsed and checked first, then the
// app is made, and callbacks built around it go to desktop::run, whose result is the exit status.
// Bad arguments, an unusable --store file and, off Android, an undecodable --play link end with
// status 2 before run is reached. Inside run the order is givePlans, then start when a level is
// asked for, then afterLaunch. The callbacks hold references to locals of main, so those locals
// must stay declared here, where they outlast run.
int main(int argc, char** argv) {
#if defined(__ANDROID__)
    // Android sends a program's stderr nowhere: the game's log lines go to the system log
    // instead, where `adb logcat -s SDL/APP` shows them.
    engine::setLogSink(
        [](std::string_view line) { SDL_Log("%.*s", static_cast<int>(line.size()), line.data()); });
#endif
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
    // Only a named save file is checked. With an empty storeFile, run picks the user's data folder
    // itself, except for a screenshot or a demo.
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
    // The recorded plans are the solutions the lose dialog offers; they hold only taps.
    const desktop::PlansGiver givePlans = [&app](const auto& plans) {
        // Inputs are appended to what the level already holds, so this relies on being called once
        // per launch, as run does.
        for (const auto& [level, inputs] : plans) {
            DemoPlan& plan = app->state()->solutions[level];
            for (const desktop::PlannedInput& in : inputs)
                plan.push_back({in.frame, in.x, in.y});
        }
    };
    // A demo's level plays its solution by itself.
    const desktop::LevelStarter start = [demo = options->demo > 0](int number) {
        return demo ? StartDemo(number) : StartLevel(number);
    };
#if !defined(__ANDROID__)
    // Decoded before run, so a bad link fails with no window opened. It stays empty without
    // --play, which afterLaunch tests.
    std::optional<editor::Level> linked;
    if (!options->playLink.empty()) {
        std::string why;
        linked = editor::LevelFromLink(options->playLink, why);
        if (!linked) {
            std::cerr << "kirno: bad value \"" << options->playLink << "\" for --play: " << why
                      << "\n";
            return 2;
        }
    }
    // The player's own levels, beside the save file; export and import go through files in
    // the working folder.
    editor::FolderShelf shelf(engine::userDataFile("kirno", "levels"), engine::posixFiles());
    // Made absolute once, so messages show the full path and a later change of working folder does
    // not move it.
    const std::string exchange = std::filesystem::absolute("kirno-level.json").string();
    auto ownLevels = std::make_shared<editor::OwnLevelsHost>();
    ownLevels->shelf = &shelf;
    // A factory: each call builds a fresh host. FileHost remembers the last export per host, so
    // import in a new host starts again from the exchange file.
    ownLevels->editorHost = [&shelf, exchange] {
        editor::EditorHost host = editor::FileHost(shelf, exchange, [](const std::string& link) {
            return SDL_SetClipboardText(link.c_str()) == 0;
        });
        // Out of the editor, the player's levels.
        host.leave = editor::ShowOwnLevels;
        return host;
    };
    ownLevels->paste = [](std::string& why) -> std::optional<std::string> {
        if (!SDL_HasClipboardText()) {
            why = "the clipboard holds no text";
            return std::nullopt;
        }
        // SDL hands over a buffer the caller must release with SDL_free, so the text is copied
        // into a string first.
        char* text = SDL_GetClipboardText();
        std::string value = text ? text : "";
        SDL_free(text);
        return value;
    };
    ownLevels->shared = linked;
    const desktop::EditorOpener afterLaunch = [&](std::string& why) {
        editor::AddOwnLevelsScreen(ownLevels);
        if (linked) {
            editor::PlayOwnLevel(*linked, "");
            engine::director().applyPendingScene();
            return true;
        }
        // With neither --play nor --edit, the scene from the launch or from start stays as it is.
        if (!options->edit())
            return true;
        editor::EditorHost host = ownLevels->editorHost();
        // A level number wins over the empty field, and that over a file. Since edit() is true
        // here, the last branch has a non-empty editFile.
        if (options->editLevel > 0)
            return editor::EditorLayer::OpenAtStart(options->editLevel, std::move(host), why);
        editor::Opening opening;
        if (options->editEmpty) {
            opening.opened = "a new level on an empty field, with level 1's time";
        } else {
            if (!editor::LoadLevelPath(options->editFile, opening.level, opening.name, why))
                return false;
            opening.target = {editor::SaveTarget::Kind::File, {}, options->editFile};
            opening.opened = "level " + std::to_string(opening.level.number) + " from " +
                             options->editFile + "; save writes it back";
        }
        return editor::EditorLayer::OpenAtStart(std::move(opening), std::move(host), why);
    };
    return desktop::run(*options, *app, start, afterLaunch, givePlans);
#else
    return desktop::run(*options, *app, start, {}, givePlans);
#endif
}
