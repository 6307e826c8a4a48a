/*
 * Formats a line into a string of exactly the needed size, then hands it to a single sink, trying
 * the narrowest scope first.
 */
#include "engine/log.h"

#include <cstdarg>
#include <cstdio>
#include <string>
#include <vector>

#include "engine/engine.h"

namespace engine {
namespace {

LogSink& sink() {
    // Created on first use, so logging works even while other files' static objects are being
    // constructed.
    static LogSink s;
    return s;
}

LogSink& threadSink() {
    thread_local LogSink s;
    return s;
}

}  // namespace

void log(const char* format, ...) {
    va_list args;
    va_start(args, format);
    va_list copy;
    // Measuring uses up an argument list, so it works on a copy and leaves args for the real
    // formatting.
    va_copy(copy, args);
    const int n = std::vsnprintf(nullptr, 0, format, copy);
    va_end(copy);
    std::string line(n > 0 ? static_cast<size_t>(n) : 0, '\0');
    if (n > 0) {
        // For "ab", n is 2 and the limit 3: the terminator lands on the string's own.
        std::vsnprintf(line.data(), line.size() + 1, format, args);
    }
    va_end(args);
    Engine* engine = Engine::current();
    if (engine && engine->logSink) {
        engine->logSink(line);
    } else if (threadSink()) {
        threadSink()(line);
    } else if (sink()) {
        sink()(line);
    } else {
        std::fprintf(stderr, "%s\n", line.c_str());
    }
}

LogSink setLogSink(LogSink s) {
    LogSink old = std::move(sink());
    sink() = std::move(s);
    return old;
}

LogSink setThreadLogSink(LogSink s) {
    LogSink old = std::move(threadSink());
    threadSink() = std::move(s);
    return old;
}

}  // namespace engine
