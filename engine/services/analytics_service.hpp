#pragma once
// The analytics service: no network, only a local log of events in the user data folder, one JSON
// object per line ("analytics.jsonl"):
//
//   {"event":"initialised","time":0.0166667}
//
// `time` is the game time from the clock given at construction (0 without one). An empty folder
// means no file at all: events are counted and dropped.
//
// The log is bounded, since it grows with every run: an event that would take analytics.jsonl
// past the size limit first moves it to analytics.jsonl.1 (replacing the one before) and starts
// a fresh analytics.jsonl, so the two together stay within twice the limit.
//
// The log follows the preference file's rules for what is at its path: only a regular file is
// opened (a FIFO, a device or a folder there is kept aside as "analytics.jsonl.corrupt-<UTC time>"
// at initialise(), with a warning, and a fresh log begins); a symbolic link is followed, and the
// file it points to is appended to and rotated beside itself.

#include <cstdint>
#include <filesystem>
#include <functional>
#include <string_view>

namespace rf {

class AnalyticsService {
public:
    using Clock = std::function<double()>;
    static constexpr std::string_view kFileName = "analytics.jsonl";
    static constexpr std::string_view kOlderFileName = "analytics.jsonl.1";
    static constexpr std::uintmax_t kMaxLogSize = 1024 * 1024;  // 1 MB

    // `maxLogSize` is there for the tests, which rotate small logs.
    explicit AnalyticsService(std::filesystem::path dataFolder = {}, Clock clock = {},
                              std::uintmax_t maxLogSize = kMaxLogSize);

    // Opens the log (creating the folder) and records "initialised". True the first time; a later
    // call changes nothing and returns false. Throws std::runtime_error when the log cannot be
    // written or rotated (a failed rotation leaves both files as they were); the service then
    // stays uninitialised, so a later call may try again.
    bool initialise();
    [[nodiscard]] bool initialised() const { return initialised_; }

    // Appends one event; ignored (false) before initialise(). Throws like initialise().
    bool record(std::string_view event);
    [[nodiscard]] std::uint64_t eventCount() const { return events_; }

    // The log file; empty when there is no data folder.
    [[nodiscard]] const std::filesystem::path& logPath() const { return logPath_; }

private:
    void append(std::string_view event);
    void keepAsideWhatIsNoFile() const;
    void rotateBefore(const std::filesystem::path& file, std::uintmax_t incomingBytes) const;

    std::filesystem::path logPath_;
    Clock clock_;
    std::uintmax_t maxLogSize_;
    bool initialised_ = false;
    std::uint64_t events_ = 0;
};

}  // namespace rf
