/*
 * Builds each path anew from the environment on every call, with an empty variable counting as
 * unset; the scene paths go through assetsFolder(), so RINGFENCE_ASSETS moves them together, while
 * the sounds have their own variable.
 */
#include "app/asset_paths.hpp"

#include <cstdlib>

namespace rf::app {

std::filesystem::path assetsFolder() {
    if (const char* env = std::getenv("RINGFENCE_ASSETS"); env != nullptr && *env != '\0') return env;
    return std::filesystem::path(RINGFENCE_SOURCE_DIR) / "assets";
}

std::filesystem::path defaultScenePath() { return assetsFolder() / "scenes" / "game.json"; }
std::filesystem::path hapticsScenePath() { return assetsFolder() / "scenes" / "haptics.json"; }
std::filesystem::path hapticsClipsScenePath() { return assetsFolder() / "scenes" / "haptics_clips.json"; }

std::filesystem::path soundsFolder() {
    if (const char* env = std::getenv("RINGFENCE_SOUNDS"); env != nullptr && *env != '\0') return env;
    return RINGFENCE_SOUNDS_DIR;
}

}  // namespace rf::app
