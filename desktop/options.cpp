#include "desktop/options.h"

namespace desktop {

std::string usage() {
    return "usage: kirno [options]\n" + launch::usageLines() +
           "  --screenshot FILE   no window: run the frames (1 unless --frames says), then\n"
           "                      write the picture to FILE (PNG); saves stay in memory\n"
           "                      unless --store is given\n"
           "  --help              show this text\n";
}

std::optional<Options> parseOptions(const std::vector<std::string>& args, std::string& error) {
    Options o;
    const std::vector<launch::ProgramOption> own = {
        {{"--screenshot"},
         true,
         [&o](const std::string& v) -> std::string {
             if (v.empty())
                 return "expected a file";
             o.screenshot = v;
             return {};
         }},
        {{"--help", "-h"},
         false,
         [&o](const std::string&) -> std::string {
             o.help = true;
             return {};
         }},
    };
    if (!launch::parse(args, own, o, error))
        return std::nullopt;
    return o;
}

}  // namespace desktop
