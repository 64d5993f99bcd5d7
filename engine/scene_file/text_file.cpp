/*
 * Reads a file whole into a string, giving a reason in place of the text when it cannot.
 */
#include "engine/scene_file/text_file.hpp"

#include <cerrno>
#include <cstring>
#include <fstream>
#include <sstream>
#include <system_error>

namespace rf {

std::optional<std::string> readTextFile(const std::filesystem::path& path, std::string& whyNot) {
    std::error_code error;
    if (std::filesystem::is_directory(path, error)) {
        whyNot = "cannot read: it is a folder";
        return std::nullopt;
    }
    // Binary mode keeps line endings and byte counts as they are on disk.
    std::ifstream in(path, std::ios::binary);
    if (!in) {
        whyNot = std::string("cannot read: ") + std::strerror(errno);
        return std::nullopt;
    }
    std::ostringstream text;
    // An empty file sets failbit on `text` only, and the result is an empty string.
    text << in.rdbuf();
    if (in.bad()) {
        whyNot = "cannot read: read error";
        return std::nullopt;
    }
    return std::move(text).str();
}

}  // namespace rf
