// Reads a program's command line against the table of its options. Every program of the game
// (kirno, kirno-sim, kirno-solve, kirno-lint) declares its options as such a table and words its
// refusals its own way, so each keeps the messages its users and scripts know.
#pragma once

#include <charconv>
#include <functional>
#include <string>
#include <string_view>
#include <vector>

namespace cli {

// One option of a program.
struct Option {
    std::vector<std::string> names;  // "--level", then any other spellings
    bool takesValue = false;
    // Takes the value ("" for an option without one). Returns "" when it is good, otherwise
    // what is wrong with it, which the program's badValue wording puts into its message.
    std::function<std::string(const std::string& value)> apply;
};

// How a program words the refusals; each returns the whole one-line message. Only the refusals
// a program can meet need wording: one that reads every other argument itself never meets
// `unknown`, one whose options take any value never meets `badValue`.
struct Wording {
    // An argument that names no option.
    std::function<std::string(const std::string& argument)> unknown;
    // An option that takes a value came last.
    std::function<std::string(const std::string& option)> missingValue;
    // An option's apply refused its value, saying `problem`.
    std::function<std::string(const std::string& option, const std::string& value,
                              const std::string& problem)>
        badValue;
};

// Takes an argument that is not an option (for programs that read such arguments). Returns ""
// when it is good, otherwise the whole message.
using Operand = std::function<std::string(const std::string& argument)>;

// Reads the arguments after the program name from left to right: an argument that names an
// option (the first in the table that does) gives it the next argument as its value when it
// takes one; any other argument goes to `operand`, or is refused as unknown when that is empty.
// Stops at the first refusal: returns false with `error` set to the message.
bool parse(const std::vector<std::string>& args, const std::vector<Option>& options,
           const Operand& operand, const Wording& wording, std::string& error);

// Reads `text` as a whole decimal integer: an optional '-', then digits, nothing before or
// after. False when it is not one or does not fit in T.
template <class T>
bool parseNumber(std::string_view text, T& out) {
    const char* end = text.data() + text.size();
    const auto [ptr, ec] = std::from_chars(text.data(), end, out);
    return !text.empty() && ec == std::errc() && ptr == end;
}

}  // namespace cli
