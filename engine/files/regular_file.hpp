#pragma once
// The rule for every file the game reads or appends to (a scene, an input script, the preference
// file, the analytics log, a font): only a regular file is opened, and that is found out before it
// is opened, because opening a FIFO waits for a writer that may never come and a device such as
// /dev/zero never ends. Each kind of file also has a size past which it is not read. A symbolic
// link counts as what it points to.
//
// Failures come back as text, for the caller to fold into its own message; nothing here logs or
// throws for a failed operation.

#include <sys/stat.h>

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
    std::string error;  // for Failed: "it is a FIFO, not a regular file", "Permission denied"...
};
// Missing means nothing at all is at `path`. Anything there but a regular file, or a path through
// a regular file, is Failed. A file of more than `maxBytes` is TooLarge and is not read (nor one
// that grows past it while it is read).
[[nodiscard]] FileContents readRegularFile(const std::filesystem::path& path, std::size_t maxBytes);

// "a folder", "a FIFO", "a device", "a socket": what stands where a regular file was expected.
[[nodiscard]] std::string kindOf(const struct stat& info);

// What is at `path` when it is there and is not a regular file ("it is a FIFO, not a regular file");
// nothing for a regular file or for nothing at all.
[[nodiscard]] std::optional<std::string> notARegularFile(const std::filesystem::path& path);

// Appends `bytes` to the regular file `path`, creating it when it is missing. Anything else at the
// path is refused unopened, so that a FIFO cannot block and a device is never written. Returns why
// it failed, or nothing.
[[nodiscard]] std::optional<std::string> appendToRegularFile(const std::filesystem::path& path,
                                                             std::string_view bytes);

// A size as people say it: "1 MB", "256 KB", "300 bytes".
[[nodiscard]] std::string sizeText(std::size_t bytes);

}  // namespace rf
