#pragma once

#include <filesystem>

namespace rf::app {

// The assets folder: $RINGFENCE_ASSETS when set, else assets/ in the source tree the program was
// built from.
[[nodiscard]] std::filesystem::path assetsFolder();
[[nodiscard]] std::filesystem::path defaultScenePath();
// The debug scenes at build numbers 1 and 2: buttons that play rumble patterns, and back.
[[nodiscard]] std::filesystem::path hapticsScenePath();
[[nodiscard]] std::filesystem::path hapticsClipsScenePath();
// The game's sound files: $RINGFENCE_SOUNDS when set, else the ones the build synthesized.
[[nodiscard]] std::filesystem::path soundsFolder();

}  // namespace rf::app
