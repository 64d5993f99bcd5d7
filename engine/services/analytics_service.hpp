#pragma once
// The analytics service: no network, only a local log of events in the user data folder, one JSON
// object per line ("analytics.jsonl"):
//
//   {"event":"initialised","time":0.0166667}
//
// `time` is the game time from the clock given at construction (0 without one). An empty folder
// means no file at all: events are counted and dropped.

#include <cstdint>
#include <filesystem>
#include <functional>
#include <string_view>

namespace rf {

class AnalyticsService {
public:
    using Clock = std::function<double()>;
    static constexpr std::string_view kFileName = "analytics.jsonl";

    explicit AnalyticsService(std::filesystem::path dataFolder = {}, Clock clock = {});

    // Opens the log (creating the folder) and records "initialised". True the first time; a later
    // call changes nothing and returns false. Throws std::runtime_error when the log cannot be
    // written; the service then stays uninitialised, so a later call may try again.
    bool initialise();
    [[nodiscard]] bool initialised() const { return initialised_; }

    // Appends one event; ignored (false) before initialise(). Throws like initialise().
    bool record(std::string_view event);
    [[nodiscard]] std::uint64_t eventCount() const { return events_; }

    // The log file; empty when there is no data folder.
    [[nodiscard]] const std::filesystem::path& logPath() const { return logPath_; }

private:
    void append(std::string_view event);

    std::filesystem::path logPath_;
    Clock clock_;
    bool initialised_ = false;
    std::uint64_t events_ = 0;
};

}  // namespace rf
