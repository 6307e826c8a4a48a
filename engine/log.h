// The debug log: plain lines without levels, routed to a replaceable sink.
#pragma once

#include <functional>
#include <string_view>

namespace engine {

using LogSink = std::function<void(std::string_view line)>;

// Writes one printf-style line to the first sink set of: the sink of the engine this thread
// works for (Engine::logSink), this thread's sink, the process's sink; stderr when none is.
void log(const char* format, ...) __attribute__((format(printf, 1, 2)));

// Replaces the process's sink; an empty function restores stderr. Returns the previous sink.
// Not to be changed while other threads log.
LogSink setLogSink(LogSink sink);
// Replaces this thread's sink; an empty function falls back to the process's. Returns the
// previous one.
LogSink setThreadLogSink(LogSink sink);

}  // namespace engine
