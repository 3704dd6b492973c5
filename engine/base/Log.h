#pragma once

#include <functional>
#include <string>

namespace engine {

/// Writes one printf-style line to the engine log (standard error, and the sink if set).
void log(const char* format, ...) __attribute__((format(printf, 1, 2)));

/// Receives every log line after formatting; pass an empty function to stop. Tests use it to
/// read what was logged.
void setLogSink(std::function<void(const std::string&)> sink);

/// Further receivers of every line, beside the sink (a running driver script watches the log
/// this way). Called on whichever thread logs, under the log's lock: keep them short. Returns
/// an id for removeLogListener.
int addLogListener(std::function<void(const std::string&)> listener);
void removeLogListener(int id);

/// When false, lines go only to the sink (quiet tests). True by default.
void setLogToStderr(bool enabled);

/// Logs a failed assertion the engine's way ("Assert failed: %s" then the place) and goes on.
void assertFailed(const char* message, const char* file, const char* function, int line);

}  // namespace engine

/// Checks a condition; on failure logs it and continues (never aborts).
#define WQ_ASSERT(cond, msg)                                                      \
    do {                                                                          \
        if (!(cond)) ::engine::assertFailed((msg), __FILE__, __func__, __LINE__); \
    } while (0)
