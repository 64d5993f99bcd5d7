// Feeds files to a fuzz target's entry point without libFuzzer, so that the ordinary build can
// replay the inputs that once crashed a target:
//   replay_scene_loader FILE_OR_FOLDER...
// A folder stands for every regular file in it. Exit 0 when every input ran; a crash ends the
// program as it would end the game. A path that cannot be read is an error (exit 2).

#include <algorithm>
#include <cstdint>
#include <filesystem>
#include <fstream>
#include <iostream>
#include <iterator>
#include <optional>
#include <vector>

#include "fuzz/fuzz_target.hpp"

namespace {

namespace fs = std::filesystem;

std::optional<std::vector<std::uint8_t>> readBytes(const fs::path& path) {
    std::ifstream in(path, std::ios::binary);
    if (!in) return std::nullopt;
    std::vector<std::uint8_t> bytes{std::istreambuf_iterator<char>(in), std::istreambuf_iterator<char>()};
    if (in.bad()) return std::nullopt;
    return bytes;
}

// The files an argument names, in a stable order; nothing when it names neither.
std::optional<std::vector<fs::path>> inputsOf(const fs::path& argument) {
    std::error_code ec;
    if (fs::is_regular_file(argument, ec)) return std::vector<fs::path>{argument};
    if (!fs::is_directory(argument, ec)) return std::nullopt;
    std::vector<fs::path> files;
    for (const auto& entry : fs::directory_iterator(argument, ec)) {
        if (entry.is_regular_file(ec)) files.push_back(entry.path());
    }
    if (ec) return std::nullopt;
    std::sort(files.begin(), files.end());
    return files;
}

}  // namespace

int main(int argc, char** argv) {
    if (argc < 2) {
        std::cerr << "usage: " << argv[0] << " FILE_OR_FOLDER...\n";
        return 2;
    }
    int replayed = 0;
    for (int i = 1; i < argc; ++i) {
        const auto files = inputsOf(argv[i]);
        if (!files) {
            std::cerr << argv[0] << ": " << argv[i] << ": no such file or folder\n";
            return 2;
        }
        for (const fs::path& file : *files) {
            const auto bytes = readBytes(file);
            if (!bytes) {
                std::cerr << argv[0] << ": " << file.string() << ": cannot be read\n";
                return 2;
            }
            std::cout << "replaying " << file.string() << " (" << bytes->size() << " bytes)" << std::endl;
            // An empty vector's data() may be null; libFuzzer hands a valid pointer even then.
            const std::uint8_t none = 0;
            LLVMFuzzerTestOneInput(bytes->empty() ? &none : bytes->data(), bytes->size());
            ++replayed;
        }
    }
    std::cout << "replayed " << replayed << " input" << (replayed == 1 ? "" : "s") << ", no crash\n";
    return 0;
}
