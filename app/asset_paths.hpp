#pragma once

#include <filesystem>

namespace rf::app {

// The assets folder: $RINGFENCE_ASSETS when set, else assets/ in the source tree the program was
// built from.
[[nodiscard]] std::filesystem::path assetsFolder();
[[nodiscard]] std::filesystem::path defaultScenePath();

}  // namespace rf::app
