/*
 * Prints log messages to stderr through one shared spdlog logger, translating the engine's levels
 * to spdlog's on the way.
 */
#include <spdlog/sinks/stdout_color_sinks.h>
#include <spdlog/spdlog.h>

#include <memory>

#include "engine/core/log_console.hpp"

namespace rf::log {
namespace {

// Built once, on first use, as stderr_color_mt throws when a name is registered twice.
std::shared_ptr<spdlog::logger>& consoleLogger() {
    static std::shared_ptr<spdlog::logger> logger = [] {
        auto made = spdlog::stderr_color_mt("ringfence");
        made->set_pattern("[%l] %v");
        made->set_level(spdlog::level::info);
        return made;
    }();
    return logger;
}

spdlog::level::level_enum toSpd(Level level) {
    switch (level) {
        case Level::Debug: return spdlog::level::debug;
        case Level::Info: return spdlog::level::info;
        case Level::Warn: return spdlog::level::warn;
        case Level::Error: return spdlog::level::err;
    }
    return spdlog::level::info;
}

}  // namespace

// The message goes in as an argument, not as the format, so braces in it print unchanged.
void printToConsole(Level level, std::string_view message) { consoleLogger()->log(toSpd(level), "{}", message); }

void setConsoleThreshold(Level level) { consoleLogger()->set_level(toSpd(level)); }

}  // namespace rf::log
