/*
 * Formats a printf-style text and hands it to the sink set by SetDebugOutput, or to standard error
 * when there is none. The sink is shared state behind one mutex, held only while it is copied or
 * replaced.
 */
#include "platform/exec/debug.h"

#include <cstdarg>
#include <cstdio>
#include <mutex>

namespace exec {

namespace {

std::mutex& SinkLock() {
    static auto* m = new std::mutex;
    return *m;
}

std::function<void(const std::string&)>& Sink() {
    static auto* s = new std::function<void(const std::string&)>;
    return *s;
}

std::string Format(const char* format, va_list args) {
    va_list again;
    // The first vsnprintf uses up args, so the second pass needs its own copy. For "%d" with 42, n
    // is 2: the buffer gets 3 bytes to hold the terminating zero and is then cut back to 2.
    va_copy(again, args);
    int n = std::vsnprintf(nullptr, 0, format, args);
    std::string text;
    if (n > 0) {
        text.resize(static_cast<size_t>(n) + 1);
        std::vsnprintf(text.data(), text.size(), format, again);
        text.resize(static_cast<size_t>(n));
    }
    va_end(again);
    return text;
}

}  // namespace

void DebugPrintF(const char* format, ...) {
    if (!format) return;
    va_list args;
    va_start(args, format);
    std::string text = Format(format, args);
    va_end(args);
    std::function<void(const std::string&)> sink;
    {
        std::lock_guard guard(SinkLock());
        sink = Sink();
    }
    // The sink runs unlocked, so it may itself print.
    if (sink) {
        sink(text);
        return;
    }
    std::fwrite(text.data(), 1, text.size(), stderr);
    std::fflush(stderr);
}

void SetDebugOutput(std::function<void(const std::string&)> sink) {
    std::lock_guard guard(SinkLock());
    Sink() = std::move(sink);
}

}  // namespace exec
