// `ringfence play` as a player starts it, timed from outside: from just before the fork and exec
// to the first frame's buffer swap, which the program reports (--first-frame-only) on the
// monotonic clock that both processes read. SDL's offscreen video driver stands in for a display,
// as in the window tests; the sound is the machine's own driver (not the tests' dummy one), so
// that opening the device counts as it does for a player.
#include <benchmark/benchmark.h>
#include <fcntl.h>
#include <spawn.h>
#include <sys/wait.h>
#include <unistd.h>

#include <algorithm>
#include <chrono>
#include <cstdlib>
#include <cstring>
#include <filesystem>
#include <optional>
#include <string>
#include <vector>

#include "support/budget_table.hpp"

extern char** environ;

namespace rf::bench {
namespace {

constexpr double kFirstFrameOnScreenBudgetMs = 100.0;
constexpr int kRuns = 5;

using Clock = std::chrono::steady_clock;

// The bench's environment with the window's and the sound's settings replaced.
std::vector<std::string> windowEnvironment(const std::filesystem::path& dataDir) {
    std::vector<std::string> env;
    for (char** e = environ; *e != nullptr; ++e) {
        const std::string entry = *e;
        const std::string name = entry.substr(0, entry.find('='));
        if (name == "SDL_VIDEODRIVER" || name == "SDL_AUDIODRIVER" || name == "DISPLAY" ||
            name == "RINGFENCE_DATA_DIR") {
            continue;
        }
        env.push_back(entry);
    }
    env.emplace_back("SDL_VIDEODRIVER=offscreen");
    env.emplace_back("DISPLAY=:0");  // play looks for a display before it opens the window
    env.push_back("RINGFENCE_DATA_DIR=" + dataDir.string());  // not the player's folder
    return env;
}

// Milliseconds from the spawn to the first frame on screen; nothing when the run failed.
std::optional<double> firstFrameMs(const std::vector<std::string>& env) {
    int out[2];
    if (::pipe(out) != 0) return std::nullopt;
    posix_spawn_file_actions_t actions;
    posix_spawn_file_actions_init(&actions);
    posix_spawn_file_actions_adddup2(&actions, out[1], STDOUT_FILENO);
    posix_spawn_file_actions_addclose(&actions, out[0]);
    posix_spawn_file_actions_addopen(&actions, STDERR_FILENO, "/dev/null", O_WRONLY, 0);
    std::string program = RINGFENCE_BINARY_DIR "/app/ringfence";
    std::string play = "play";
    std::string once = "--first-frame-only";
    std::vector<char*> argv{program.data(), play.data(), once.data(), nullptr};
    std::vector<std::string> envCopy = env;
    std::vector<char*> envp;
    for (std::string& entry : envCopy) envp.push_back(entry.data());
    envp.push_back(nullptr);

    const Clock::time_point start = Clock::now();
    pid_t pid = 0;
    const int spawned = ::posix_spawn(&pid, program.c_str(), &actions, nullptr, argv.data(), envp.data());
    posix_spawn_file_actions_destroy(&actions);
    ::close(out[1]);
    std::string said;
    char buffer[512];
    for (ssize_t n; spawned == 0 && (n = ::read(out[0], buffer, sizeof buffer)) > 0;) {
        said.append(buffer, static_cast<std::size_t>(n));
    }
    ::close(out[0]);
    if (spawned != 0) return std::nullopt;
    int status = 0;
    ::waitpid(pid, &status, 0);
    const std::string mark = "first frame on screen at ";
    const std::size_t at = said.find(mark);
    if (!WIFEXITED(status) || WEXITSTATUS(status) != 0 || at == std::string::npos) return std::nullopt;
    const double swapMs = std::strtod(said.c_str() + at + mark.size(), nullptr);
    return swapMs - std::chrono::duration<double, std::milli>(start.time_since_epoch()).count();
}

void BM_WindowProcessFirstFrame(benchmark::State& state) {
    const auto dataDir = std::filesystem::temp_directory_path() /
                         ("ringfence-bench-window-" + std::to_string(::getpid()));
    const std::vector<std::string> env = windowEnvironment(dataDir);
    std::vector<double> ms;
    for (auto _ : state) {
        for (int run = 0; run < kRuns; ++run) {
            const std::optional<double> first = firstFrameMs(env);
            if (!first) {
                std::filesystem::remove_all(dataDir);
                state.SkipWithError("the window run failed (ringfence play --first-frame-only)");
                return;
            }
            ms.push_back(*first);
        }
    }
    std::filesystem::remove_all(dataDir);
    std::sort(ms.begin(), ms.end());
    const double median = ms[ms.size() / 2];
    state.counters["median_ms"] = median;
    state.counters["min_ms"] = ms.front();
    state.counters["max_ms"] = ms.back();
    recordFigure("window process: exec to first frame on screen", median, kFirstFrameOnScreenBudgetMs, "ms");
}
BENCHMARK(BM_WindowProcessFirstFrame)->Iterations(1)->Unit(benchmark::kMillisecond);

}  // namespace
}  // namespace rf::bench
