#include "tools/sim/json.h"

#include <charconv>
#include <cmath>
#include <cstdio>

namespace sim {

void SpacedWriter::Separate() {
    if (level_stack_.Empty()) {
        hasRoot_ = true;
        return;
    }
    Level* level = level_stack_.template Top<Level>();
    if (level->valueCount > 0) {
        // In an object values alternate: a key, then its value after the colon.
        const bool afterKey = !level->inArray && level->valueCount % 2 == 1;
        os_->Put(afterKey ? ':' : ',');
        os_->Put(' ');
    }
    ++level->valueCount;
}

bool SpacedWriter::PlainKey(const char* s, size_t length) {
    Separate();
    rapidjson::PutReserve(*os_, length + 2);
    rapidjson::PutUnsafe(*os_, '"');
    for (size_t i = 0; i < length; ++i)
        rapidjson::PutUnsafe(*os_, s[i]);
    rapidjson::PutUnsafe(*os_, '"');
    return true;
}

Json& Json::value(float f) {
    if (!std::isfinite(f))
        return null();
    // Whole numbers below a billion are their digits in "%.9g" (but -0 keeps its sign).
    if (std::fabs(f) < 1e9f && f == std::trunc(f) && !(f == 0 && std::signbit(f))) {
        writer_.Int(static_cast<int>(f));
        return *this;
    }
    // Exactly printf's "%.9g", without its cost where the library converts floating point
    // (the browser build's does not).
    char text[32];
#if defined(__cpp_lib_to_chars)
    const auto r = std::to_chars(text, text + sizeof text, static_cast<double>(f),
                                 std::chars_format::general, 9);
    writer_.Number(text, static_cast<size_t>(r.ptr - text));
#else
    const int n = std::snprintf(text, sizeof text, "%.9g", static_cast<double>(f));
    writer_.Number(text, static_cast<size_t>(n));
#endif
    return *this;
}

}  // namespace sim
