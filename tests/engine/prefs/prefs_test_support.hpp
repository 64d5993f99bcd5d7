/*
 * Gives each test a directory of its own and raw access to the bytes in it, so that damaged files
 * can be planted and contents compared exactly. A TempFolder deletes its directory when it goes
 * out of scope, so declare it before the stores that use it. A WarningLog likewise works by
 * lifetime and misses what was logged before it was built.
 */
#pragma once
// Helpers for the preference tests: a scratch folder and a log of the warnings written.

#include <stdlib.h>

#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <iterator>
#include <set>
#include <stdexcept>
#include <string>
#include <vector>

#include "engine/core/log.hpp"

namespace rf::testing {

// A new empty folder under the tests' data folder, removed with everything in it.
class TempFolder {
public:
    TempFolder() {
        const char* dataDir = std::getenv("RINGFENCE_DATA_DIR");
        const std::filesystem::path base = dataDir != nullptr && *dataDir != '\0'
                                               ? std::filesystem::path(dataDir)
                                               : std::filesystem::temp_directory_path();
        std::filesystem::create_directories(base);
        std::string pattern = (base / "prefs-test-XXXXXX").string();
        // mkdtemp replaces the six X's in the buffer itself, so pattern holds the real name
        // afterwards.
        if (::mkdtemp(pattern.data()) == nullptr) throw std::runtime_error("mkdtemp failed");
        path_ = pattern;
    }
    TempFolder(const TempFolder&) = delete;
    TempFolder& operator=(const TempFolder&) = delete;
    ~TempFolder() {
        std::error_code ec;
        // The error_code form does not throw on a file system error; an exception leaving a
        // destructor would end the test program.
        std::filesystem::remove_all(path_, ec);
    }

    [[nodiscard]] const std::filesystem::path& path() const { return path_; }
    [[nodiscard]] std::filesystem::path operator/(const std::string& name) const { return path_ / name; }

    // The names of everything directly inside.
    [[nodiscard]] std::set<std::string> names() const { return namesIn(path_); }
    [[nodiscard]] static std::set<std::string> namesIn(const std::filesystem::path& folder) {
        std::set<std::string> result;
        for (const auto& entry : std::filesystem::directory_iterator(folder)) {
            result.insert(entry.path().filename().string());
        }
        return result;
    }

private:
    std::filesystem::path path_;
};

// Replaces earlier contents. The stream closes on return, so a store built next sees the bytes;
// the parent folder must already exist.
inline void writeBytes(const std::filesystem::path& path, const std::string& bytes) {
    std::ofstream out(path, std::ios::binary);
    out << bytes;
}

inline std::string readBytes(const std::filesystem::path& path) {
    // A file that cannot be opened reads as an empty string, the same as an empty file.
    std::ifstream in(path, std::ios::binary);
    return {std::istreambuf_iterator<char>(in), std::istreambuf_iterator<char>()};
}

// Collects the warnings written while it exists.
class WarningLog {
public:
    [[nodiscard]] const std::vector<std::string>& messages() const { return messages_; }

private:
    std::vector<std::string> messages_;
    // Declared after messages_ so that it is destroyed first; otherwise a late warning could reach
    // a vector that is already gone.
    log::Capture capture_{[this](log::Level level, std::string_view message) {
        if (level == log::Level::Warn) messages_.emplace_back(message);
    }};
};

}  // namespace rf::testing
