#pragma once

#include <filesystem>

namespace rf {

// The folder where the game keeps its files on this device ($XDG_DATA_HOME/ringfence/Ringfence/
// on Linux), created if missing; empty when the system has none to give.
[[nodiscard]] std::filesystem::path userDataFolder();

}  // namespace rf
