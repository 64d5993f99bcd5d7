#include "level_five_run.hpp"

#include <filesystem>
#include <fstream>
#include <string>

#include <unistd.h>

namespace rf::bench {
namespace {

// The input script the runs share: one tap on Play at 1 s. Per process, since two checkouts'
// benches may run at once; removed when the bench ends.
class TapScript {
public:
    TapScript()
        : path_(std::filesystem::temp_directory_path() /
                ("ringfence-bench-tap-" + std::to_string(::getpid()) + ".jsonl")) {
        std::ofstream(path_) << R"({"t": 1.0, "type": "tap", "x": 540.0, "y": 1170.0})" << '\n';
    }
    ~TapScript() {
        std::error_code ignored;
        std::filesystem::remove(path_, ignored);
    }
    TapScript(const TapScript&) = delete;
    TapScript& operator=(const TapScript&) = delete;
    [[nodiscard]] const std::filesystem::path& path() const { return path_; }

private:
    std::filesystem::path path_;
};

const std::filesystem::path& tapScript() {
    static const TapScript script;
    return script.path();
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
