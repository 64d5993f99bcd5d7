#pragma once
// Replacing a file so that a crash at any moment leaves either the old file or the new one, never a
// mix, also while other processes (a second window, a headless run) use the same folder.

#include <cstddef>
#include <filesystem>
#include <optional>
#include <string>
#include <string_view>

namespace rf {

// The bytes go to a temporary file in the same folder ("<name>.tmp-XXXXXX"), reach the disk
// (fsync), then take the final name by rename. The temporary file is locked (flock) from its
// creation until it is renamed, which tells removeStaleTemporaries of another process that it is in
// flight. Creates missing folders. Leaves no temporary file behind, whatever fails. Returns the
// reason it failed, or nothing.
[[nodiscard]] std::optional<std::string> writeFileAtomically(const std::filesystem::path& path,
                                                             std::string_view contents);

// Removes the temporary files that writeFileAtomically leaves beside `path` when its process is
// killed before the rename; returns how many went. One that a live process holds locked is in
// flight, and stays.
std::size_t removeStaleTemporaries(const std::filesystem::path& path);

}  // namespace rf
