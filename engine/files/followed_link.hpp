#pragma once
// The data folder's files may be symbolic links (a player who keeps the preference file in a
// synced folder): the game reads and writes the file a link points to, and keeps the link.

#include <filesystem>

namespace rf {

// The path that `path` names once its symbolic links are followed: `path` itself when it is no
// link; otherwise the last link's target, also when nothing is there yet (a save creates it). A
// link that cannot be read, or a loop, gives `path` itself.
[[nodiscard]] std::filesystem::path followLinks(const std::filesystem::path& path);

}  // namespace rf
