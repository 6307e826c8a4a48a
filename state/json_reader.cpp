/*
 * Turns JSON text into a document whose numbers are all null. Read turns away text that is too
 * long or holds a NUL before the parser starts, then sends the parser's events through a filtering
 * handler into the document. The outcome goes into ReadResult, whose syntaxError needs the same
 * text again to turn the byte offset into a line.
 */
#include "state/json_reader.h"

#include <rapidjson/encodedstream.h>
#include <rapidjson/error/en.h>
#include <rapidjson/memorystream.h>

#include <algorithm>
#include <cstdint>

namespace kirno_json {
namespace {

constexpr unsigned kParseFlags = rapidjson::kParseIterativeFlag |
                                 rapidjson::kParseNumbersAsStringsFlag |
                                 rapidjson::kParseValidateEncodingFlag;

// Passes the parse events on to the document, but stores every number as null: kept as its
// text, a number would look like a string value.
struct NumbersAsNull {
    Document& doc;

    bool Null() { return doc.Null(); }
    bool Bool(bool b) { return doc.Bool(b); }
    // The number flag makes numbers arrive through RawNumber; the typed number members complete
    // the handler interface the reader is compiled against.
    bool Int(int) { return doc.Null(); }
    bool Uint(unsigned) { return doc.Null(); }
    bool Int64(std::int64_t) { return doc.Null(); }
    bool Uint64(std::uint64_t) { return doc.Null(); }
    bool Double(double) { return doc.Null(); }
    bool RawNumber(const char*, rapidjson::SizeType, bool) { return doc.Null(); }
    bool String(const char* s, rapidjson::SizeType n, bool copy) { return doc.String(s, n, copy); }
    bool StartObject() { return doc.StartObject(); }
    bool Key(const char* s, rapidjson::SizeType n, bool copy) { return doc.Key(s, n, copy); }
    bool EndObject(rapidjson::SizeType n) { return doc.EndObject(n); }
    bool StartArray() { return doc.StartArray(); }
    bool EndArray(rapidjson::SizeType n) { return doc.EndArray(n); }
};

}  // namespace

std::string ReadResult::syntaxError(std::string_view text) const {
    const auto end = text.begin() + static_cast<std::ptrdiff_t>(std::min(offset, text.size()));
    const auto line = 1 + std::count(text.begin(), end, '\n');
    return std::string(rapidjson::GetParseError_En(code)) + " (line " + std::to_string(line) + ")";
}

ReadResult Read(std::string_view text, Document& doc, std::size_t maxBytes) {
    ReadResult result;
    if (text.size() > maxBytes) {
        result.fault = ReadResult::Fault::TooLarge;
        return result;
    }
    // The memory stream would take a NUL for the end of the input.
    if (text.find('\0') != std::string_view::npos) {
        result.fault = ReadResult::Fault::NulByte;
        return result;
    }
    auto generator = [&](Document& target) {
        rapidjson::MemoryStream bytes(text.data(), text.size());
        // This stream skips a UTF-8 byte order mark, so a file that starts with one still parses.
        rapidjson::EncodedInputStream<rapidjson::UTF8<>, rapidjson::MemoryStream> input(bytes);
        Reader reader;
        NumbersAsNull handler{target};
        const rapidjson::ParseResult parsed = reader.Parse<kParseFlags>(input, handler);
        if (parsed.IsError()) {
            result.fault = ReadResult::Fault::Syntax;
            result.code = parsed.Code();
            result.offset = parsed.Offset();
        }
        // Populate takes over the built value only on true. After a syntax error, as after the
        // early returns above, doc keeps what it held before, so callers must check the result
        // first.
        return !parsed.IsError();
    };
    doc.Populate(generator);
    return result;
}

}  // namespace kirno_json
