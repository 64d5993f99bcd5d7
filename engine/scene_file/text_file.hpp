#pragma once

#include <filesystem>
#include <optional>
#include <string>

namespace rf {

// The whole file, or nothing and why not ("no such file", "is a folder", ...).
[[nodiscard]] std::optional<std::string> readTextFile(const std::filesystem::path& path, std::string& whyNot);

}  // namespace rf
