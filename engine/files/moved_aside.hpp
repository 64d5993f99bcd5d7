#pragma once
// Keeping a file that cannot be used under another name, so that nothing the game writes next
// can destroy it.

#include <filesystem>
#include <optional>
#include <string>
#include <string_view>

namespace rf {

struct MovedAside {
    std::optional<std::filesystem::path> newPath;
    std::string error;  // when there is no newPath
};
// Renames `path` (a link itself, not what it points to) to "<path>.<label>-<UTC time>", adding
// "-2", "-3"... when that name is taken.
[[nodiscard]] MovedAside moveAside(const std::filesystem::path& path, std::string_view label);

}  // namespace rf
