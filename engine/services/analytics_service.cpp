#include "engine/services/analytics_service.hpp"

#include <fstream>
#include <stdexcept>
#include <string>
#include <system_error>
#include <utility>

#include "engine/core/log.hpp"
#include "engine/core/trace.hpp"

namespace rf {
AnalyticsService::AnalyticsService(std::filesystem::path dataFolder, Clock clock)
    : logPath_(dataFolder.empty() ? std::filesystem::path{} : dataFolder / kFileName),
      clock_(std::move(clock)) {}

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
        std::ofstream out(logPath_, std::ios::app);
        const double time = clock_ ? clock_() : 0.0;
        out << "{\"event\":" << Trace::quote(event) << ",\"time\":" << Trace::number(time) << "}\n";
        out.flush();
        if (!out) throw std::runtime_error("analytics: cannot write " + logPath_.string());
    }
    ++events_;
}

}  // namespace rf
