#include "level_five_run.hpp"

#include <filesystem>
#include <fstream>

namespace rf::bench {
namespace {

const std::filesystem::path& tapScript() {
    static const std::filesystem::path path = [] {
        const auto file = std::filesystem::temp_directory_path() / "ringfence-bench-tap.jsonl";
        std::ofstream(file) << R"({"t": 1.0, "type": "tap", "x": 540.0, "y": 1170.0})" << '\n';
        return file;
    }();
    return path;
}

}  // namespace

std::unique_ptr<app::HeadlessSession> levelFiveAt(double seconds) {
    app::Options options;
    options.command = app::Command::Sim;
    options.level = 5;
    options.input = tapScript().string();
    options.seconds = 1e6;
    options.secondsGiven = true;
    auto session = std::make_unique<app::HeadlessSession>(options);
    session->runUntil(seconds);
    return session;
}

}  // namespace rf::bench
