/*
 * Walks the arguments once, matching each by exact spelling, so "--level=3" does not match an
 * option named "--level". Values go straight to the option's apply, and whatever was applied
 * before a refusal stays applied.
 */
#include "tools/launch_options/command_line.h"

#include <algorithm>

namespace cli {

bool parse(const std::vector<std::string>& args, const std::vector<Option>& options,
           const Operand& operand, const Wording& wording, std::string& error) {
    for (size_t i = 0; i < args.size(); ++i) {
        const std::string& arg = args[i];
        const auto option = std::find_if(options.begin(), options.end(), [&arg](const Option& o) {
            return std::find(o.names.begin(), o.names.end(), arg) != o.names.end();
        });
        if (option == options.end()) {
            const std::string refusal = operand ? operand(arg) : wording.unknown(arg);
            if (!refusal.empty()) {
                error = refusal;
                return false;
            }
            continue;
        }
        std::string value;
        if (option->takesValue) {
            if (i + 1 >= args.size()) {
                error = wording.missingValue(arg);
                return false;
            }
            // The value is taken whatever it looks like: after an option that takes one, even
            // another option's name is read as its value.
            value = args[++i];
        }
        if (const std::string problem = option->apply(value); !problem.empty()) {
            error = wording.badValue(arg, value, problem);
            return false;
        }
    }
    return true;
}

}  // namespace cli
