/*
 * Passes each log message to the console and to the sinks of the captures alive at that moment.
 * One registry, created on first use, holds the sinks under ids; its mutex guards registration,
 * removal and the copying of the list.
 */
#include "engine/core/log.hpp"

#include <mutex>
#include <utility>
#include <vector>

#include "engine/core/log_console.hpp"

namespace rf::log {
namespace {

struct Registry {
    std::mutex mutex;
    std::vector<std::pair<int, Capture::Sink>> sinks;
    int nextId = 1;
};

Registry& registry() {
    static Registry r;
    return r;
}

}  // namespace

void write(Level level, std::string_view message) {
    Registry& r = registry();
    printToConsole(level, message);
    // Sinks run from a copy, after the lock is released: the mutex is not recursive, so a sink
    // that logs or creates a Capture would otherwise deadlock.
    std::vector<Capture::Sink> sinks;
    {
        std::lock_guard lock(r.mutex);
        for (const auto& entry : r.sinks) sinks.push_back(entry.second);
    }
    for (const auto& sink : sinks) sink(level, message);
}

void console(Level level, std::string_view message) { printToConsole(level, message); }

void setConsoleLevel(Level level) { setConsoleThreshold(level); }

Capture::Capture(Sink sink) {
    Registry& r = registry();
    std::lock_guard lock(r.mutex);
    id_ = r.nextId++;
    r.sinks.emplace_back(id_, std::move(sink));
}

Capture::~Capture() {
    Registry& r = registry();
    std::lock_guard lock(r.mutex);
    std::erase_if(r.sinks, [this](const auto& entry) { return entry.first == id_; });
}

}  // namespace rf::log
