/*
 * Works out the preference file's path from an explicit path or the environment, returning at the
 * first usable source. It only builds the path and never looks at the disk.
 */
#include "engine/prefs/prefs_path.hpp"

#include <cstdlib>
#include <string_view>

#include "engine/core/log.hpp"

namespace rf {
namespace fs = std::filesystem;
namespace {

constexpr std::string_view kFileName = "prefs.json";

std::optional<fs::path> folderFromEnv(const char* name) {
    const char* value = std::getenv(name);
    // Without the empty check, an empty HOME would yield the relative path
    // .local/share/ringfence/prefs.json.
    if (value == nullptr || *value == '\0') return std::nullopt;
    return fs::path(value);
}

}  // namespace

fs::path resolvePrefsPath(const std::optional<fs::path>& explicitPath) {
    if (explicitPath && !explicitPath->empty()) return *explicitPath;
    if (const auto dataDir = folderFromEnv("RINGFENCE_DATA_DIR")) return *dataDir / kFileName;
    // A relative value falls through to HOME rather than ending the search.
    if (const auto xdg = folderFromEnv("XDG_DATA_HOME"); xdg && xdg->is_absolute()) {
        return *xdg / "ringfence" / kFileName;
    }
    if (const auto home = folderFromEnv("HOME")) {
        return *home / ".local" / "share" / "ringfence" / kFileName;
    }
    log::warn(
        "no RINGFENCE_DATA_DIR, XDG_DATA_HOME or HOME is set; keeping preferences in the "
        "working folder as ",
        kFileName);
    return fs::path(kFileName);
}

}  // namespace rf
