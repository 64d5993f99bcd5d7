/*
 * Sends each message to a console logger on stderr and then to the registered captures. Both live
 * in one registry, made on first use. The console level filters the console alone; captures
 * receive messages of every level.
 */
#include "engine/core/log.hpp"

#include <spdlog/sinks/stdout_color_sinks.h>
#include <spdlog/spdlog.h>

#include <mutex>
#include <utility>
#include <vector>

namespace rf::log {
namespace {

struct Registry {
    std::mutex mutex;
    std::vector<std::pair<int, Capture::Sink>> sinks;
    int nextId = 1;
    std::shared_ptr<spdlog::logger> console;

    Registry() {
        console = spdlog::stderr_color_mt("ringfence");
        console->set_pattern("[%l] %v");
        console->set_level(spdlog::level::info);
    }
};

Registry& registry() {
    // A local static is built once even when threads race here, and is ready for logging during
    // static initialisation.
    static Registry r;
    return r;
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

void write(Level level, std::string_view message) {
    Registry& r = registry();
    // The message goes in as an argument, so braces in it are printed and not read as a format.
    r.console->log(toSpd(level), "{}", message);
    // Sinks are copied under the lock and called after its release, so a sink may itself log or
    // add a capture without deadlocking.
    std::vector<Capture::Sink> sinks;
    {
        std::lock_guard lock(r.mutex);
        for (const auto& entry : r.sinks) sinks.push_back(entry.second);
    }
    for (const auto& sink : sinks) sink(level, message);
}

void console(Level level, std::string_view message) { registry().console->log(toSpd(level), "{}", message); }

void setConsoleLevel(Level level) { registry().console->set_level(toSpd(level)); }

Capture::Capture(Sink sink) {
    Registry& r = registry();
    std::lock_guard lock(r.mutex);
    id_ = r.nextId++;
    r.sinks.emplace_back(id_, std::move(sink));
}

Capture::~Capture() {
    Registry& r = registry();
    std::lock_guard lock(r.mutex);
    // Matched by id because std::function objects cannot be compared with each other.
    std::erase_if(r.sinks, [this](const auto& entry) { return entry.first == id_; });
}

}  // namespace rf::log
