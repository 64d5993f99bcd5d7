/*
 * Prints messages to stderr as "[warning] text", dropping those below a threshold that starts at
 * Info. The threshold is atomic, so one thread may change it while others print.
 */
#include <atomic>
#include <cstdio>

#include "engine/core/log_console.hpp"

namespace rf::log {
namespace {

std::atomic<Level> threshold{Level::Info};

// spdlog's names, so that both builds print the same lines.
const char* nameOf(Level level) {
    switch (level) {
        case Level::Debug: return "debug";
        case Level::Info: return "info";
        case Level::Warn: return "warning";
        case Level::Error: return "error";
    }
    return "info";
}

}  // namespace

void printToConsole(Level level, std::string_view message) {
    if (level < threshold.load()) return;
    // A string_view need not end in a null character, so its length goes along as the precision.
    std::fprintf(stderr, "[%s] %.*s\n", nameOf(level), static_cast<int>(message.size()), message.data());
}

void setConsoleThreshold(Level level) { threshold.store(level); }

}  // namespace rf::log
