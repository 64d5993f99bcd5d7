#pragma once
// The file operations behind the preference file. They report failures as text, for the caller
// to fold into its one warning, and never log or throw for a failed operation themselves.

#include <cstddef>
#include <filesystem>
#include <optional>
#include <string>
#include <string_view>

namespace rf {

struct FileContents {
    enum class Status { Read, Missing, Failed, TooLarge };
    Status status = Status::Missing;
    std::string bytes;
    std::string error;  // for Failed
};
// Missing means nothing at all is at `path`. Only a regular file is read: anything else there (a
// folder, a FIFO, a device) or a path through a regular file is a failure, found without opening
// it, so that a FIFO cannot block. A file of more than `maxBytes` is TooLarge and is not read.
[[nodiscard]] FileContents readWholeFile(const std::filesystem::path& path, std::size_t maxBytes);

// Replaces `path` by `contents` so that a crash at any moment leaves either the old file or the
// new one, never a mix: the bytes go to a temporary file in the same folder, reach the disk
// (fsync), then take the final name by rename. Creates missing folders. Leaves no temporary file
// behind, whatever fails. Returns the reason it failed, or nothing.
[[nodiscard]] std::optional<std::string> writeFileAtomically(const std::filesystem::path& path,
                                                             std::string_view contents);

// Removes the temporary files that writeFileAtomically leaves beside `path` when the process is
// killed before its rename; returns how many went. Run it before any save of this process.
std::size_t removeStaleTemporaries(const std::filesystem::path& path);

struct MovedAside {
    std::optional<std::filesystem::path> newPath;
    std::string error;  // when there is no newPath
};
// Renames `path` to "<path>.<label>-<UTC time>", adding "-2", "-3"... when that name is taken.
[[nodiscard]] MovedAside moveAside(const std::filesystem::path& path, std::string_view label);

}  // namespace rf
