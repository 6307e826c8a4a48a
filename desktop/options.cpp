/*
 * Turns the program's arguments into an Options value and supplies the matching usage text. A
 * table pairs each option's names with a flag for taking a value and a handler, and launch::parse
 * applies it together with the shared options. Handlers write into the same Options object and
 * return "" to accept a value or a message to refuse it. Once all arguments are read, combinations
 * that ask for two different starts are refused, whatever their order.
 */
#include "desktop/options.h"

namespace desktop {

// This text is separate from the table in parseOptions, so an option added or changed there needs
// its lines changed here too.
std::string usage() {
    return "usage: kirno [options]\n" + launch::usageLines() +
           "  --screenshot FILE   no window: run the frames (1 unless --frames says), then\n"
           "                      write the picture to FILE (PNG); saves stay in memory\n"
           "                      unless --store is given\n"
           "  --demo N            play level N's recorded three-star plan; saves stay in\n"
           "                      memory unless --store is given\n"
           "  --edit [N|FILE]     open the level editor on level N (your own copy of it\n"
           "                      when you saved one), on a level file (guankaN.json\n"
           "                      with mapN.json beside it, or an exported level), which\n"
           "                      save writes back, or with neither on an empty field\n"
           "  --play CODE|LINK    play the level of a share link: its code, or the whole\n"
           "                      page address holding #play=CODE\n"
           "  --letterbox         keep the picture's shape, with black bars, and let the\n"
           "                      window take any shape (otherwise the picture stretches\n"
           "                      and a window resized by hand keeps its 16:9 shape)\n"
           "  --help              show this text\n";
}

std::optional<Options> parseOptions(const std::vector<std::string>& args, std::string& error) {
    Options o;
    // The handlers capture `o` by reference, so the table must not outlive this call.
    const std::vector<launch::ProgramOption> own = {
        {{"--screenshot"},
         true,
         [&o](const std::string& v) -> std::string {
             if (v.empty())
                 return "expected a file";
             o.screenshot = v;
             return {};
         }},
        {{"--demo"},
         true,
         [&o](const std::string& v) -> std::string {
             if (!launch::parseLevelNumber(v, o.demo))
                 return launch::kLevelNumberExpected;
             return {};
         }},
        {{"--edit"},
         true,
         [&o](const std::string& v) -> std::string {
             int level = 0;
             const auto [end, ec] = std::from_chars(v.data(), v.data() + v.size(), level);
             // The number must fill the whole value: "7" is a level, while "7.json" stops at the
             // dot and counts as a file. A number too big for int also counts as a file name.
             if (ec == std::errc() && end == v.data() + v.size()) {
                 // A bare number is never tried as a file, so "0" is refused here; a file named
                 // "7" can be given as "./7".
                 if (level < 1 || level > launch::kLevelCount)
                     return "expected a level number from 1 to " +
                            std::to_string(launch::kLevelCount) + " or a level file";
                 o.editLevel = level;
             } else if (v.empty()) {
                 o.editEmpty = true;
             } else {
                 o.editFile = v;
             }
             return {};
         }},
        {{"--play"},
         true,
         [&o](const std::string& v) -> std::string {
             if (v.empty())
                 return "expected a share link or its code";
             o.playLink = v;
             return {};
         }},
        {{"--letterbox"},
         false,
         [&o](const std::string&) -> std::string {
             o.letterbox = true;
             return {};
         }},
        {{"--help", "-h"},
         false,
         [&o](const std::string&) -> std::string {
             o.help = true;
             return {};
         }},
    };
    // --edit alone, or followed by another option, opens an empty field.
    std::vector<std::string> given;
    // An option that takes a value needs one, so an empty string is put in: "--edit --letterbox"
    // becomes "--edit", "", "--letterbox", and the handler reads "" as the empty field.
    for (size_t i = 0; i < args.size(); ++i) {
        given.push_back(args[i]);
        if (args[i] == "--edit" && (i + 1 == args.size() || args[i + 1].rfind("--", 0) == 0))
            given.emplace_back();
    }
    if (!launch::parse(given, own, o, error))
        return std::nullopt;
    // run starts a single level and prefers the demo's, so --level would otherwise be dropped
    // silently.
    if (o.demo > 0 && o.level > 0) {
        error = "--demo starts its own level; leave out --level";
        return std::nullopt;
    }
    if (o.edit() && (o.demo > 0 || o.level > 0)) {
        error = "--edit opens the editor; leave out --level and --demo";
        return std::nullopt;
    }
    // The opener in main looks at the link before the editor options and returns, so --edit would
    // have no effect beside --play.
    if (!o.playLink.empty() && (o.demo > 0 || o.level > 0 || o.edit())) {
        error = "--play plays the link's level; leave out --level, --demo and --edit";
        return std::nullopt;
    }
    return o;
}

}  // namespace desktop
