#include "tools/sim/json.h"

#include <cmath>
#include <cstdio>

namespace sim {

void Json::separate() {
    if (afterKey_) {
        afterKey_ = false;
        return;
    }
    if (!first_.empty()) {
        if (!first_.back()) out_ += ", ";
        first_.back() = false;
    }
}

Json& Json::open(char c) {
    separate();
    out_ += c;
    first_.push_back(true);
    return *this;
}

Json& Json::close(char c) {
    out_ += c;
    if (!first_.empty()) first_.pop_back();
    return *this;
}

Json& Json::raw(const std::string& text) {
    separate();
    out_ += text;
    return *this;
}

Json& Json::key(const std::string& k) {
    value(k);
    out_ += ": ";
    afterKey_ = true;
    return *this;
}

Json& Json::value(const std::string& s) {
    separate();
    out_ += '"';
    for (unsigned char c : s) {
        switch (c) {
            case '"': out_ += "\\\""; break;
            case '\\': out_ += "\\\\"; break;
            case '\n': out_ += "\\n"; break;
            case '\t': out_ += "\\t"; break;
            default:
                if (c < 0x20) {
                    char buf[8];
                    std::snprintf(buf, sizeof buf, "\\u%04x", c);
                    out_ += buf;
                } else {
                    out_ += static_cast<char>(c);
                }
        }
    }
    out_ += '"';
    return *this;
}

Json& Json::value(float f) {
    if (!std::isfinite(f)) return null();
    char buf[32];
    std::snprintf(buf, sizeof buf, "%.9g", static_cast<double>(f));
    return raw(buf);
}

}  // namespace sim
