// One-line state reports in JSON, written through RapidJSON's writer with a space after every
// comma and colon, and floats as printf's "%.9g" gives them (the traces compare byte for byte).
#pragma once

#include <rapidjson/stringbuffer.h>
#include <rapidjson/writer.h>

#include <string>

#include "state/json_document.h"

namespace sim {

// The buffer and the writer's own stack use the allocator whose stack is safe from its first
// push (see state/json_document.h).
using JsonBuffer = rapidjson::GenericStringBuffer<rapidjson::UTF8<>, kirno_json::StackAllocator>;

// RapidJSON's writer with ", " between values and ": " after keys.
class SpacedWriter : public rapidjson::Writer<JsonBuffer, rapidjson::UTF8<>, rapidjson::UTF8<>,
                                              kirno_json::StackAllocator> {
    using Base = rapidjson::Writer<JsonBuffer, rapidjson::UTF8<>, rapidjson::UTF8<>,
                                   kirno_json::StackAllocator>;

  public:
    explicit SpacedWriter(JsonBuffer& out) : Base(out) {}

    bool Null() {
        Separate();
        return EndValue(WriteNull());
    }
    bool Bool(bool b) {
        Separate();
        return EndValue(WriteBool(b));
    }
    bool Int(int n) {
        Separate();
        return EndValue(WriteInt(n));
    }
    bool Int64(int64_t n) {
        Separate();
        return EndValue(WriteInt64(n));
    }
    bool String(const char* s, rapidjson::SizeType length) {
        Separate();
        return EndValue(WriteString(s, length));
    }
    bool Key(const char* s, rapidjson::SizeType length) { return String(s, length); }
    // A key known to need no escaping (the report's own names), copied as it is.
    bool PlainKey(const char* s, size_t length);
    // A number already formatted.
    bool Number(const char* text, size_t length) {
        Separate();
        return EndValue(WriteRawValue(text, length));
    }
    bool StartObject() { return Start(false) && WriteStartObject(); }
    bool EndObject() { return End() && EndValue(WriteEndObject()); }
    bool StartArray() { return Start(true) && WriteStartArray(); }
    bool EndArray() { return End() && EndValue(WriteEndArray()); }

  private:
    void Separate();
    bool Start(bool array) {
        Separate();
        new (level_stack_.template Push<Level>()) Level(array);
        return true;
    }
    bool End() {
        level_stack_.template Pop<Level>(1);
        return true;
    }
};

class Json {
  public:
    Json() : writer_(buffer_) {}
    Json& beginObject() {
        writer_.StartObject();
        return *this;
    }
    Json& endObject() {
        writer_.EndObject();
        return *this;
    }
    Json& beginArray() {
        writer_.StartArray();
        return *this;
    }
    Json& endArray() {
        writer_.EndArray();
        return *this;
    }
    Json& key(const std::string& k) {
        writer_.Key(k.data(), static_cast<rapidjson::SizeType>(k.size()));
        return *this;
    }
    // The report's own names: letters only, nothing to escape.
    Json& key(const char* k) {
        writer_.PlainKey(k, std::char_traits<char>::length(k));
        return *this;
    }
    Json& value(const std::string& s) {
        writer_.String(s.data(), static_cast<rapidjson::SizeType>(s.size()));
        return *this;
    }
    Json& value(const char* s) {
        writer_.String(s, static_cast<rapidjson::SizeType>(std::char_traits<char>::length(s)));
        return *this;
    }
    Json& value(bool b) {
        writer_.Bool(b);
        return *this;
    }
    Json& value(int n) {
        writer_.Int(n);
        return *this;
    }
    Json& value(long n) {
        writer_.Int64(n);
        return *this;
    }
    Json& value(float f);
    Json& null() {
        writer_.Null();
        return *this;
    }
    std::string str() const { return {buffer_.GetString(), buffer_.GetSize()}; }

  private:
    JsonBuffer buffer_;
    SpacedWriter writer_;
};

}  // namespace sim
