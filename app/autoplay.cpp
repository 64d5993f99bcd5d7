/*
 * Plays the game with a bot and no window, either as one fresh runtime per level and seed or as
 * many levels in a single runtime. Both ways run the same loop: the bot's touches are queued on
 * the pointer, the engine advances one fixed step, and the newly added trace lines are searched
 * for the end of a level. Outcomes reach this code only through the in-memory trace, so that must
 * be switched on before the first frame. Separate runs become a RunOutcome, printed as a row or
 * gathered into a table; the long game counts outcomes itself and watches resident memory.
 */
#include "app/autoplay.hpp"

#include <algorithm>
#include <cstdio>
#include <filesystem>
#include <iostream>
#include <optional>

#include "app/asset_paths.hpp"
#include "app/autoplay_summary.hpp"
#include "app/game_runtime.hpp"
#include "app/level_option.hpp"
#include "app/resident_memory.hpp"
#include "app/run_error.hpp"
#include "app/run_outputs.hpp"
#include "app/session_recorder.hpp"
#include "engine/core/log.hpp"
#include "engine/input/pointer_input.hpp"
#include "game/autopilot/autopilot.hpp"
#include "game/autopilot/skill.hpp"

namespace rf::app {
namespace {

// A level that neither clears nor fails in this much game time is given up.
constexpr double kGiveUpAfter = 300.0;
// The back-to-back game reports its memory after the first hundred levels, then every hundred.
constexpr int kSoakBaseline = 100;
constexpr int kSoakReportEvery = 100;
// Lines the back-to-back game lets the trace hold before emptying it.
constexpr std::size_t kTraceKept = 10000;

// The bot's games keep their preferences in memory unless --data-dir names a folder.
RuntimeSettings settingsFor(const Options& options, std::uint64_t seed) {
    RuntimeSettings settings;
    // The seed is its own argument because separate runs step through a range, while the
    // back-to-back game uses options.seed.
    settings.seed = seed;
    settings.screenWidth = options.screenWidth;
    settings.screenHeight = options.screenHeight;
    settings.dataDir = options.dataDir;
    return settings;
}

// The folders were made when the command line was read.
std::string runFile(const std::string& folder, int level, std::uint64_t seed) {
    // An empty path tells autoplayLevel to write nothing. Folder "out" with level 3 and seed 7
    // gives out/level-3-seed-7.jsonl.
    if (folder.empty()) return {};
    return (std::filesystem::path(folder) /
            ("level-" + std::to_string(level) + "-seed-" + std::to_string(seed) + ".jsonl"))
        .string();
}

// The command line has checked the name.
game::autopilot::Skill skillOf(const Options& options) {
    return game::autopilot::skillNamed(options.skill).value_or(game::autopilot::expertSkill());
}

// Searches from `read` onwards and leaves it just past the first outcome, or at the end when there
// is none, so a line is examined once per run. The match is on literal text with no space after
// the colon, so it depends on how the trace writes its JSON.
bool ended(const Trace& trace, std::size_t& read) {
    const auto& lines = trace.lines();
    for (; read < lines.size(); ++read) {
        const std::string& line = lines[read];
        if (line.find("\"type\":\"level_cleared\"") != std::string::npos ||
            line.find("\"type\":\"level_failed\"") != std::string::npos) {
            // The return skips the loop's own increment, so step past the outcome here.
            ++read;
            return true;
        }
    }
    return false;
}

}  // namespace

RunOutcome autoplayLevel(const Options& options, int level, std::uint64_t seed, const std::string& tracePath,
                         const std::string& recordPath) {
    GameRuntime runtime(settingsFor(options, seed));
    Engine& engine = runtime.engine();
    Trace& trace = engine.trace();
    // ended() and readOutcome() both work from the lines kept in memory, whether or not a trace
    // file is written too.
    trace.keepInMemory();
    trace.traceLog();
    if (!tracePath.empty() && !trace.openFile(tracePath)) throw RunError("cannot write the trace to " + tracePath);
    runtime.loadScene(options.scene.empty() ? defaultScenePath() : std::filesystem::path(options.scene));

    game::autopilot::Autopilot bot(engine, skillOf(options), seed);
    bot.setScreen(options.screenWidth, options.screenHeight);
    // One run is one level; the back-to-back game passes true instead.
    bot.setPlaysOn(false);
    std::optional<SessionRecorder> recorder;
    if (!recordPath.empty()) {
        recorder.emplace(recordPath);
        recorder->screen(options.screenWidth, options.screenHeight, runtime.pointer().screenDpi());
    }
    const double dt = 1.0 / options.fps;
    std::size_t read = 0;
    while (engine.time().time < kGiveUpAfter) {
        for (const game::autopilot::TouchEvent& touch : bot.think()) {
            // Touches are queued before the frame is advanced, so they are there for that frame to
            // use.
            runtime.pointer().queueTouch(touch.phase, touch.position.x, touch.position.y);
            if (recorder) {
                PointerRecord record;
                record.kind = PointerRecord::Kind::Touch;
                record.phase = touch.phase;
                record.position = touch.position;
                // Stamped with the time before the step and written ahead of the frame's own
                // record, so the file keeps the order in which things happened.
                recorder->pointer(record, engine.time().time);
            }
        }
        engine.frame(dt);
        if (recorder) recorder->frame(dt);
        checkRunOutputs(trace, tracePath, recorder ? &*recorder : nullptr);
        // The level is set once, after the first frame has run. Level 1 skips the call altogether.
        if (engine.time().frame == 1 && level != 1 && !applyLevel(engine, level)) {
            throw RunError("the scene has no game manager to set the level on");
        }
        if (ended(trace, read)) break;
    }
    // Also reached when the time limit ends the loop, in which case the trace holds no outcome
    // line.
    return readOutcome(trace.lines());
}

namespace {

// Levels one after the other in one game: the memory a long session holds should not grow.
int runBackToBack(const Options& options) {
    GameRuntime runtime(settingsFor(options, options.seed));
    Engine& engine = runtime.engine();
    Trace& trace = engine.trace();
    trace.keepInMemory();
    runtime.loadScene(options.scene.empty() ? defaultScenePath() : std::filesystem::path(options.scene));
    game::autopilot::Autopilot bot(engine, skillOf(options), options.seed);
    bot.setScreen(options.screenWidth, options.screenHeight);
    // The bot must carry on after each level: the loop below has no time limit and stops only when
    // enough levels have ended.
    bot.setPlaysOn(true);
    const double dt = 1.0 / options.fps;
    const int levels = options.backToBack;
    // A game shorter than the usual baseline takes its last level as the baseline, so its growth
    // comes out as zero.
    const int baseline = std::min(kSoakBaseline, levels);
    int ended = 0;
    int cleared = 0;
    std::size_t read = 0;
    std::size_t baselineBytes = 0;
    std::size_t lastBytes = 0;
    while (ended < levels) {
        for (const game::autopilot::TouchEvent& touch : bot.think()) {
            runtime.pointer().queueTouch(touch.phase, touch.position.x, touch.position.y);
        }
        engine.frame(dt);
        const auto& lines = trace.lines();
        // Unlike ended(), this goes through all the new lines, so two outcomes in one frame would
        // both count.
        for (; read < lines.size(); ++read) {
            if (lines[read].find("\"type\":\"level_cleared\"") != std::string::npos) {
                ++cleared;
                ++ended;
            } else if (lines[read].find("\"type\":\"level_failed\"") != std::string::npos) {
                ++ended;
            } else {
                // Only a new outcome may reach the report below; otherwise later lines would
                // repeat it for the same count.
                continue;
            }
            // With 250 levels this reports after 100, 200 and 250.
            if (ended % kSoakReportEvery == 0 || ended == baseline || ended == levels) {
                lastBytes = residentBytes();
                if (ended == baseline) baselineBytes = lastBytes;
                std::printf("level %d: %d cleared, %.1f s of game time, %.1f MB resident\n", ended, cleared,
                            engine.time().time, static_cast<double>(lastBytes) / (1024.0 * 1024.0));
                std::fflush(stdout);
            }
        }
        // The trace is only read for outcomes: keep its memory from growing with the game.
        if (read == lines.size() && read > kTraceKept) {
            // `read` is an index into these lines, so it must return to 0 together with the
            // clearing.
            trace.clearMemory();
            read = 0;
        }
    }
    // From 50 MB to 55 MB is 0.1, printed as +10.0 %. A baseline of zero bytes would divide by
    // zero, so it counts as no growth.
    const double growth = baselineBytes > 0
                              ? (static_cast<double>(lastBytes) / static_cast<double>(baselineBytes) - 1.0)
                              : 0.0;
    std::printf(
        "%d levels back to back: %d cleared; resident after level %d %.1f MB, after level %d %.1f MB (%+.1f %%)\n",
        levels, cleared, baseline, static_cast<double>(baselineBytes) / (1024.0 * 1024.0), levels,
        static_cast<double>(lastBytes) / (1024.0 * 1024.0), 100.0 * growth);
    return 0;
}

}  // namespace

int runAutoplay(const Options& options) {
    log::setConsoleLevel(log::Level::Warn);
    // This mode takes precedence: the level and seed ranges, the summary and the output folders
    // play no part in it.
    if (options.backToBack > 0) return runBackToBack(options);
    if (!options.summary) {
        std::printf("%-6s %-5s %-10s %-20s %8s %6s %5s %6s\n", "level", "seed", "outcome", "cause", "seconds",
                    "fence", "used", "money");
    }
    AutoplaySummary summary;
    int runs = 0;
    int cleared = 0;
    for (int level = options.levelFrom; level <= options.levelTo; ++level) {
        // Levels 1-5 with seeds 1-10 make 50 runs, all the seeds of a level before the next level.
        // A RunError is not caught here, so it ends the whole batch.
        for (std::uint64_t seed = options.seedFrom; seed <= options.seedTo; ++seed) {
            const RunOutcome run = autoplayLevel(options, level, seed, runFile(options.traceDir, level, seed),
                                                 runFile(options.recordDir, level, seed));
            ++runs;
            if (run.outcome == "cleared") ++cleared;
            summary.add(level, run);
            if (options.summary) continue;
            std::printf("%-6d %-5llu %-10s %-20s %8.2f %6d %5d %6d\n", level,
                        static_cast<unsigned long long>(seed), run.outcome.c_str(), run.cause.c_str(), run.seconds,
                        run.fenceCollected, run.fenceUsed, run.money);
            std::fflush(stdout);
        }
    }
    if (options.summary) std::printf("%s", summary.table().c_str());
    std::printf("cleared %d of %d runs (%.0f %%)\n", cleared, runs, runs > 0 ? 100.0 * cleared / runs : 0.0);
    return 0;
}

}  // namespace rf::app
