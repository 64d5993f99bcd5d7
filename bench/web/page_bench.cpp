// The page as a phone meets it, from the browser build's site (build-web/site/, which ./run bench
// makes first): each file's size raw and compressed, the download's total against its budget, and
// the slow-phone figures page_figures.mjs measures in headless chromium (CPU throttled 4×, Slow
// 4G; the frame rate on SwiftShader). Without the browser build, or without node and the browser
// tests' modules, these rows are skipped and the table says why.
#include <benchmark/benchmark.h>
#include <spawn.h>
#include <sys/wait.h>
#include <unistd.h>

#include <algorithm>
#include <cstdio>
#include <cstdlib>
#include <filesystem>
#include <map>
#include <optional>
#include <regex>
#include <sstream>
#include <string>
#include <vector>

#include "support/budget_table.hpp"

extern char** environ;

namespace rf::bench {
namespace {

namespace fs = std::filesystem;

constexpr double kDownloadBudgetMb = 1.0;                 // everything the page loads, gzipped
constexpr double kFirstFrameBudgetSeconds = 6.0;          // 4× CPU, Slow 4G
constexpr double kWorkPerFrameBudgetMs = 8.0;             // half a 60 Hz frame at 4× CPU
constexpr double kHeldFrameTimeBudgetMs = 1000.0 / 30.0;  // 30 frames a second

// kSite is built from kWebBuild while the program starts, in order of declaration, so these two
// must stay in this order.
const fs::path kWebBuild = RINGFENCE_WEB_BUILD;
const fs::path kSite = kWebBuild / "site";

// Uses the error_code overload, so a missing file gives nullopt instead of an exception and the
// caller can fall back to another size.
std::optional<std::uintmax_t> sizeOf(const fs::path& file) {
    std::error_code error;
    const std::uintmax_t size = fs::file_size(file, error);
    if (error) return std::nullopt;
    return size;
}

// "ringfence.0123456789.wasm" -> "ringfence.wasm": the rows keep their names from build to build.
std::string withoutContentName(const std::string& name) {
    // Matches a dot, exactly ten lowercase hex digits and one last extension, anchored at the end;
    // $1 puts the extension back. "index.html" has no such part and passes unchanged.
    static const std::regex hashed(R"(\.[0-9a-f]{10}(\.[A-Za-z0-9]+)$)");
    return std::regex_replace(name, hashed, "$1");
}

// On true the note is recorded and the benchmark already marked as skipped, so the caller has only
// to return. Both page benchmarks produce the same text, which recordNote() keeps once.
bool siteMissing(benchmark::State& state) {
    if (fs::is_regular_file(kSite / "index.html")) return false;
    const std::string why = "the page's rows are skipped: no browser build at " + kSite.string() +
                            " (./run bench makes it; ./run web --no-serve alone)";
    recordNote(why);
    state.SkipWithError(why.c_str());
    return true;
}

void BM_PageFiles(benchmark::State& state) {
    if (siteMissing(state)) return;
    struct Sizes {
        std::uintmax_t raw = 0, gzip = 0, brotli = 0;
    };
    std::map<std::string, Sizes> files;
    for (auto _ : state) {
        files.clear();
        for (const fs::directory_entry& entry : fs::directory_iterator(kSite)) {
            const std::string name = entry.path().filename().string();
            // The .gz and .br files are read below as sizes of the file they were made from;
            // listing them too would count the same content again. Subfolders are not entered.
            if (!entry.is_regular_file() || entry.path().extension() == ".gz" || entry.path().extension() == ".br")
                continue;
            Sizes& s = files[name];
            s.raw = entry.file_size();
            // A file without a .gz counts at its raw size, and one without a .br at its gzip
            // figure, so each file adds something to every total.
            s.gzip = sizeOf(entry.path().string() + ".gz").value_or(s.raw);
            s.brotli = sizeOf(entry.path().string() + ".br").value_or(s.gzip);
        }
    }
    Sizes total;
    std::vector<std::pair<std::string, Sizes>> largestFirst(files.begin(), files.end());
    // Rows print in the order they are first recorded, so this sort puts the heaviest downloads at
    // the top.
    std::sort(largestFirst.begin(), largestFirst.end(),
              [](const auto& a, const auto& b) { return a.second.gzip > b.second.gzip; });
    for (const auto& [name, s] : largestFirst) {
        char figure[128];
        // The raw and brotli sizes are part of the row's text, and so of the key the table
        // replaces rows by. Sizes are in units of 1000 bytes: 2500 bytes reads 2.5 kB.
        std::snprintf(figure, sizeof figure, "page %s gz (raw %.3g, br %.3g kB)", withoutContentName(name).c_str(),
                      static_cast<double>(s.raw) / 1000.0, static_cast<double>(s.brotli) / 1000.0);
        recordReference(figure, static_cast<double>(s.gzip) / 1000.0, "kB");
        total.raw += s.raw;
        total.gzip += s.gzip;
        total.brotli += s.brotli;
    }
    // Only the gzip total is held to the budget: 850,000 bytes is 0.85 MB against 1.0, within it.
    recordFigure("page download, every file gzipped", static_cast<double>(total.gzip) / 1e6, kDownloadBudgetMb,
                 "MB");
    recordReference("page download, brotli (what chromium takes)", static_cast<double>(total.brotli) / 1e6, "MB");
    recordReference("page files raw", static_cast<double>(total.raw) / 1e6, "MB");
    state.counters["gzip_MB"] = static_cast<double>(total.gzip) / 1e6;
}
BENCHMARK(BM_PageFiles)->Iterations(1)->Unit(benchmark::kMillisecond);

// Runs page_figures.mjs; its lines, figure \t value \t unit. Nothing when it could not run.
std::optional<std::string> runPageFigures(std::string& why) {
    const fs::path script = fs::path(RINGFENCE_SOURCE_DIR) / "bench" / "web" / "page_figures.mjs";
    const fs::path modules = kWebBuild / "node" / "node_modules";
    // Looked for before anything is started, so that the note can name the missing module instead
    // of a failed script.
    if (!fs::is_directory(modules / "puppeteer-core")) {
        why = "no puppeteer-core in " + modules.string() + " (./run bench installs it)";
        return std::nullopt;
    }
    int out[2];
    if (::pipe(out) != 0) {
        why = "no pipe";
        return std::nullopt;
    }
    posix_spawn_file_actions_t actions;
    posix_spawn_file_actions_init(&actions);
    // Only stdout goes into the pipe. stderr stays the bench's own, which is how the script's
    // message comes to stand above the table.
    posix_spawn_file_actions_adddup2(&actions, out[1], STDOUT_FILENO);
    posix_spawn_file_actions_addclose(&actions, out[0]);
    std::vector<std::string> env;
    for (char** e = environ; *e != nullptr; ++e) {
        // An inherited value is dropped, so that the child sees just the one added below.
        if (std::string(*e).rfind("RINGFENCE_NODE_MODULES=", 0) != 0) env.emplace_back(*e);
    }
    env.push_back("RINGFENCE_NODE_MODULES=" + modules.string());
    // These pointers reach into the strings of env, which must not change or go away before the
    // spawn. The closing null marks the end of the list.
    std::vector<char*> envp;
    for (std::string& entry : env) envp.push_back(entry.data());
    envp.push_back(nullptr);
    std::string node = "node";
    std::string scriptText = script.string();
    std::string siteText = kSite.string();
    std::vector<char*> argv{node.data(), scriptText.data(), siteText.data(), nullptr};
    pid_t pid = 0;
    // The p variant looks node up on the PATH.
    const int spawned = ::posix_spawnp(&pid, "node", &actions, nullptr, argv.data(), envp.data());
    posix_spawn_file_actions_destroy(&actions);
    ::close(out[1]);
    std::string said;
    char buffer[512];
    // Read until end of file, which comes only once every write end is closed; that is why the
    // parent closed its own first. Draining the pipe before waitpid keeps a child with much to say
    // from blocking on a full pipe while the parent waits for it.
    for (ssize_t n; spawned == 0 && (n = ::read(out[0], buffer, sizeof buffer)) > 0;) {
        said.append(buffer, static_cast<std::size_t>(n));
    }
    ::close(out[0]);
    if (spawned != 0) {
        why = "node could not be started";
        return std::nullopt;
    }
    int status = 0;
    ::waitpid(pid, &status, 0);
    // A child killed by a signal has no exit status, so WIFEXITED is asked first.
    if (!WIFEXITED(status) || WEXITSTATUS(status) != 0) {
        why = "page_figures.mjs failed (its message is above)";
        return std::nullopt;
    }
    return said;
}

void BM_PageOnASlowPhone(benchmark::State& state) {
    if (siteMissing(state)) return;
    std::optional<std::string> said;
    std::string why;
    for (auto _ : state) said = runPageFigures(why);
    if (!said) {
        const std::string note = "the slow-phone rows are skipped: " + why;
        recordNote(note);
        state.SkipWithError(note.c_str());
        return;
    }
    // The keys must equal the script's figure names to the letter: a name that differs is still
    // shown, but as a reference without a budget.
    const std::map<std::string, double> budgets{
        {"first frame, 4x CPU, Slow 4G", kFirstFrameBudgetSeconds},
        {"game work per frame, level 5, bot, 4x CPU", kWorkPerFrameBudgetMs},
        {"frame time after 5 s, SwiftShader 1170x2532", kHeldFrameTimeBudgetMs},
    };
    std::istringstream lines(*said);
    for (std::string line; std::getline(lines, line);) {
        std::istringstream fields(line);
        std::string figure, value, unit;
        // A line with fewer than three fields, or with nothing after the second tab, is passed
        // over, so other output of the script does not become a row.
        if (!std::getline(fields, figure, '\t') || !std::getline(fields, value, '\t') ||
            !std::getline(fields, unit))
            continue;
        const double measured = std::strtod(value.c_str(), nullptr);
        const auto budget = budgets.find(figure);
        if (budget != budgets.end()) {
            // The prefix is added only after the lookup, since the budgets' keys do not carry it.
            recordFigure("page: " + figure, measured, budget->second, unit);
        } else {
            recordReference("page: " + figure, measured, unit);
        }
    }
}
BENCHMARK(BM_PageOnASlowPhone)->Iterations(1)->Unit(benchmark::kMillisecond);

}  // namespace
}  // namespace rf::bench
