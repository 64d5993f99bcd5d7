/*
 * Reads a text file through readRegularFile() and turns each way it can fail into a one-line
 * reason in whyNot, which is left untouched on success.
 */
#include "engine/scene_file/text_file.hpp"

#include <cerrno>
#include <cstring>
#include <utility>

#include "engine/files/regular_file.hpp"

namespace rf {

std::optional<std::string> readTextFile(const std::filesystem::path& path, std::string& whyNot,
                                        const TextFileLimit& limit) {
    FileContents file = readRegularFile(path, limit.maxBytes);
    switch (file.status) {
        // A member of a local is not moved implicitly; without std::move the whole text would be
        // copied.
        case FileContents::Status::Read: return std::move(file.bytes);
        case FileContents::Status::Missing: whyNot = std::string("cannot read: ") + std::strerror(ENOENT); break;
        case FileContents::Status::Failed: whyNot = "cannot read: " + file.error; break;
        case FileContents::Status::TooLarge:
            whyNot = "cannot read: larger than " + sizeText(limit.maxBytes) + ", the most " +
                     std::string(limit.kind) + " may hold";
            break;
    }
    return std::nullopt;
}

}  // namespace rf
