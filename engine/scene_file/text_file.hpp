#pragma once

#include <cstddef>
#include <filesystem>
#include <optional>
#include <string>
#include <string_view>

namespace rf {

// The most a kind of text file may weigh, and its name for the message. Anything near the limit is
// not such a file (or /dev/zero behind a link), and reading it would only fill the memory.
struct TextFileLimit {
    std::size_t maxBytes;
    std::string_view kind;  // "a scene file"
};
// The game's scene is some 70 KB.
inline constexpr TextFileLimit kSceneFileLimit{std::size_t{16} << 20, "a scene file"};

// The whole file, or nothing and why not ("cannot read: No such file or directory", "cannot read:
// it is a FIFO, not a regular file", "cannot read: larger than 16 MB, the most a scene file may
// hold"). Only a regular file is opened (see engine/files/regular_file.hpp).
[[nodiscard]] std::optional<std::string> readTextFile(const std::filesystem::path& path, std::string& whyNot,
                                                      const TextFileLimit& limit = kSceneFileLimit);

}  // namespace rf
