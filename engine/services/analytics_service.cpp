/*
 * Appends events as JSON lines to a log that is opened anew for each write, moving a full log
 * aside first. Initialising creates the folder and writes the first event through the same private
 * append that later records use. Without a log path, that append only counts.
 */
#include "engine/services/analytics_service.hpp"

#include <fstream>
#include <stdexcept>
#include <string>
#include <system_error>
#include <utility>

#include "engine/core/log.hpp"
#include "engine/core/trace.hpp"

namespace rf {
AnalyticsService::AnalyticsService(std::filesystem::path dataFolder, Clock clock,
                                   std::uintmax_t maxLogSize)
    : logPath_(dataFolder.empty() ? std::filesystem::path{} : dataFolder / kFileName),
      clock_(std::move(clock)),
      maxLogSize_(maxLogSize) {}

bool AnalyticsService::initialise() {
    if (initialised_) {
        log::debug("analytics service already initialised");
        return false;
    }
    if (!logPath_.empty()) {
        std::error_code error;
        std::filesystem::create_directories(logPath_.parent_path(), error);
        if (error) {
            throw std::runtime_error("analytics: cannot create folder " +
                                     logPath_.parent_path().string() + ": " + error.message());
        }
    }
    // Calls append() directly, since record() refuses events until the flag is set. The flag
    // follows the write, so an exception here leaves the service uninitialised.
    append("initialised");
    initialised_ = true;
    log::info("analytics service initialised",
              logPath_.empty() ? std::string(" (no log file)") : ", log " + logPath_.string());
    return true;
}

bool AnalyticsService::record(std::string_view event) {
    if (!initialised_) return false;
    append(event);
    return true;
}

void AnalyticsService::append(std::string_view event) {
    if (!logPath_.empty()) {
        const double time = clock_ ? clock_() : 0.0;
        // The line is complete before rotation is considered, so the size tested includes the
        // quoting and the newline.
        const std::string line =
            "{\"event\":" + Trace::quote(event) + ",\"time\":" + Trace::number(time) + "}\n";
        rotateBefore(line.size());
        std::ofstream out(logPath_, std::ios::app);
        out << line;
        out.flush();
        if (!out) throw std::runtime_error("analytics: cannot write " + logPath_.string());
    }
    // Reached only if the write succeeded or there is no file, so failed events are not counted.
    ++events_;
}

// Checked at every write rather than counted, so a log left over the limit by an earlier run is
// rotated too. A line longer than the limit still goes in, alone in a fresh file.
void AnalyticsService::rotateBefore(std::uintmax_t incomingBytes) const {
    std::error_code error;
    const std::uintmax_t size = std::filesystem::file_size(logPath_, error);
    if (error || size == 0) return;  // no log yet: nothing to move aside
    // A log may fill the limit exactly: with a limit of 100 and 90 bytes present, a 10-byte line
    // stays and an 11-byte line rotates.
    if (size + incomingBytes <= maxLogSize_) return;
    const std::filesystem::path older = logPath_.parent_path() / kOlderFileName;
    std::filesystem::rename(logPath_, older, error);
    if (error) {
        throw std::runtime_error("analytics: cannot move " + logPath_.string() + " to " +
                                 older.string() + ": " + error.message());
    }
}

}  // namespace rf
