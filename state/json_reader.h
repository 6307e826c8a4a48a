// The one reader of JSON text for the game and its tools: level files, the editor's files and
// the linter all parse through it, so every one of them survives the same hostile input.
#pragma once

#include <cstddef>
#include <string>
#include <string_view>

#include "state/json_document.h"

namespace kirno_json {

struct ReadResult {
    enum class Fault {
        None,
        TooLarge,  // longer than the caller's limit: not parsed at all
        NulByte,   // no JSON text holds a raw NUL
        Syntax,    // not one well-formed JSON value in UTF-8; `code` and `offset` say where
    };
    Fault fault = Fault::None;
    rapidjson::ParseErrorCode code = rapidjson::kParseErrorNone;
    std::size_t offset = 0;  // byte offset of a syntax error
    explicit operator bool() const { return fault == Fault::None; }
    // A syntax error as "Invalid value. (line 3)".
    std::string syntaxError(std::string_view text) const;
};

// Parses `text` into `doc` as one JSON value, refusing a text longer than `maxBytes` before
// looking at it. The parse is iterative, so nesting of any depth costs heap in proportion to
// the text and never the stack; strings must be valid UTF-8; every number is stored as null
// (the values of the project's files are strings, and the number parser's exponent arithmetic
// overflows on inputs like 1E-2147483636). The document's values free without recursion: code
// that reads them must not recurse on their nesting either.
ReadResult Read(std::string_view text, Document& doc, std::size_t maxBytes);

}  // namespace kirno_json
