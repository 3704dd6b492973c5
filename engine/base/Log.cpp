/*
 * Formats a message once and hands the same text to standard error, the sink and the listeners, in
 * that order. One mutex guards both delivery and registration. It is not recursive, so a receiver
 * must not log or change the receivers from inside its call.
 */
#include "engine/base/Log.h"

#include <cstdarg>
#include <cstdio>
#include <mutex>
#include <utility>
#include <vector>

namespace engine {
namespace {
std::mutex g_logMutex;  // socket and HTTP threads log too
std::function<void(const std::string&)> g_sink;
bool g_toStderr = true;
std::vector<std::pair<int, std::function<void(const std::string&)>>> g_listeners;
int g_nextListenerId = 1;
}  // namespace

void log(const char* format, ...) {
    va_list args;
    va_start(args, format);
    // Measuring consumes an argument list, so the first pass works on a copy and leaves args for
    // the second.
    va_list copy;
    va_copy(copy, args);
    int length = std::vsnprintf(nullptr, 0, format, copy);
    va_end(copy);
    std::string line;
    // A formatting error gives a negative length; the line then stays empty but is still
    // delivered.
    if (length > 0) {
        line.resize(static_cast<std::size_t>(length));
        // The extra byte is the string's own terminator: "abc" measures 3 and is written with room
        // for 4.
        std::vsnprintf(line.data(), line.size() + 1, format, args);
    }
    va_end(args);

    std::lock_guard<std::mutex> lock(g_logMutex);
    if (g_toStderr) std::fprintf(stderr, "%s\n", line.c_str());
    if (g_sink) g_sink(line);
    for (const auto& [id, listener] : g_listeners) listener(line);
}

int addLogListener(std::function<void(const std::string&)> listener) {
    std::lock_guard<std::mutex> lock(g_logMutex);
    const int id = g_nextListenerId++;
    g_listeners.emplace_back(id, std::move(listener));
    return id;
}

void removeLogListener(int id) {
    std::lock_guard<std::mutex> lock(g_logMutex);
    std::erase_if(g_listeners, [id](const auto& entry) { return entry.first == id; });
}

void setLogSink(std::function<void(const std::string&)> sink) {
    std::lock_guard<std::mutex> lock(g_logMutex);
    g_sink = std::move(sink);
}

void setLogToStderr(bool enabled) {
    std::lock_guard<std::mutex> lock(g_logMutex);
    g_toStderr = enabled;
}

void assertFailed(const char* message, const char* file, const char* function, int line) {
    log("Assert failed: %s", message ? message : "");
    log("%s function:%s line:%d", file, function, line);
}

}  // namespace engine
