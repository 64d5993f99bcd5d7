#include "engine/services/analytics_service.hpp"

#include <stdexcept>
#include <string>
#include <system_error>
#include <utility>

#include "engine/core/log.hpp"
#include "engine/core/trace.hpp"
#include "engine/files/followed_link.hpp"
#include "engine/files/moved_aside.hpp"
#include "engine/files/regular_file.hpp"

namespace rf {
AnalyticsService::AnalyticsService(std::filesystem::path dataFolder, Clock clock, std::uintmax_t maxLogSize)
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
            throw std::runtime_error("analytics: cannot create folder " + logPath_.parent_path().string() + ": " +
                                     error.message());
        }
    }
    keepAsideWhatIsNoFile();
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
        const std::string line = "{\"event\":" + Trace::quote(event) + ",\"time\":" + Trace::number(time) + "}\n";
        const std::filesystem::path file = followLinks(logPath_);
        rotateBefore(file, line.size());
        if (const auto error = appendToRegularFile(file, line)) {
            throw std::runtime_error("analytics: cannot write " + logPath_.string() + ": " + *error);
        }
    }
    ++events_;
}

// As with the preference file: a FIFO or a device there (or a link to one) is never opened, so it
// can neither hold up start-up nor take the events; it goes aside and a fresh log begins.
void AnalyticsService::keepAsideWhatIsNoFile() const {
    if (logPath_.empty()) return;
    const auto what = notARegularFile(followLinks(logPath_));
    if (!what) return;
    const MovedAside moved = moveAside(logPath_, "corrupt");
    if (!moved.newPath) {
        throw std::runtime_error("analytics: " + logPath_.string() + ": " + *what +
                                 ", and it cannot be moved aside (" + moved.error + ")");
    }
    log::warn("analytics log \"", logPath_.string(), "\": ", *what, "; kept it as \"", moved.newPath->string(),
              "\" and starting a fresh log");
}

// Checked at every write rather than counted, so a log left over the limit by an earlier run is
// rotated too. A line longer than the limit still goes in, alone in a fresh file. Through a link,
// the file it points to is the one rotated (beside itself), and the link stays.
void AnalyticsService::rotateBefore(const std::filesystem::path& file, std::uintmax_t incomingBytes) const {
    std::error_code error;
    const std::uintmax_t size = std::filesystem::file_size(file, error);
    if (error || size == 0) return;  // no log yet: nothing to move aside
    if (size + incomingBytes <= maxLogSize_) return;
    std::filesystem::path older = file;
    older += ".1";
    std::filesystem::rename(file, older, error);
    if (error) {
        throw std::runtime_error("analytics: cannot move " + file.string() + " to " + older.string() + ": " +
                                 error.message());
    }
}

}  // namespace rf
