// A small JSON writer for one-line state reports.
#pragma once

#include <string>
#include <vector>

namespace sim {

class Json {
public:
    Json& beginObject() { return open('{'); }
    Json& endObject() { return close('}'); }
    Json& beginArray() { return open('['); }
    Json& endArray() { return close(']'); }
    Json& key(const std::string& k);
    Json& value(const std::string& s);
    Json& value(const char* s) { return value(std::string(s)); }
    Json& value(bool b) { return raw(b ? "true" : "false"); }
    Json& value(int n) { return raw(std::to_string(n)); }
    Json& value(long n) { return raw(std::to_string(n)); }
    Json& value(float f);
    Json& null() { return raw("null"); }
    const std::string& str() const { return out_; }

private:
    Json& open(char c);
    Json& close(char c);
    Json& raw(const std::string& text);
    void separate();

    std::string out_;
    std::vector<bool> first_;  // per open container: no element written yet
    bool afterKey_ = false;
};

}  // namespace sim
