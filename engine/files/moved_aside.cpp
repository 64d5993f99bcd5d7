/*
 * Renames an entry to the first free name built from its path, a label and the current UTC time.
 */
#include "engine/files/moved_aside.hpp"

#include <cerrno>
#include <chrono>
#include <cstdio>
#include <ctime>
#include <system_error>
#include <utility>

namespace rf {
namespace fs = std::filesystem;
namespace {

std::string utcStamp() {
    const std::time_t now = std::chrono::system_clock::to_time_t(std::chrono::system_clock::now());
    std::tm utc{};
    ::gmtime_r(&now, &utc);
    char text[32] = {};
    std::strftime(text, sizeof text, "%Y%m%dT%H%M%SZ", &utc);
    return text;
}

}  // namespace

MovedAside moveAside(const fs::path& path, std::string_view label) {
    const std::string base = path.string() + "." + std::string(label) + "-" + utcStamp();
    for (int attempt = 1; attempt <= 1000; ++attempt) {
        fs::path candidate = attempt == 1 ? base : base + "-" + std::to_string(attempt);
        std::error_code ec;
        // The status is that of the entry itself, so a dangling link also counts as taken. Without
        // this check rename would silently replace whatever held the name.
        if (fs::exists(fs::symlink_status(candidate, ec))) continue;
        if (std::rename(path.c_str(), candidate.c_str()) != 0) {
            return {std::nullopt, std::error_code(errno, std::generic_category()).message()};
        }
        // An empty error goes with a new path.
        return {std::move(candidate), {}};
    }
    return {std::nullopt, "every name for it is taken"};
}

}  // namespace rf
