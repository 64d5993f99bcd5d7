/*
 * Drives the game runtime frame by frame for tests and turns its trace back into values a test can
 * compare. The constructor switches tracing on and loads the scene, frame() feeds due script input
 * to the engine and advances it, and events() parses the collected JSON lines on request. Lookups
 * that fail throw, which GoogleTest reports as a failed test, so callers need no null checks. Runs
 * share state only through the data folder they are given.
 */
#include "tests/game_e2e/game_session.hpp"

#include <gtest/gtest.h>
#include <unistd.h>

#include <algorithm>
#include <fstream>
#include <iterator>
#include <stdexcept>

#include "app/asset_paths.hpp"
#include "app/level_option.hpp"
#include "app/scripted_input.hpp"
#include "engine/core/engine.hpp"
#include "engine/core/scene.hpp"
#include "engine/scene_file/scene_dump.hpp"

namespace rf::e2e {
namespace {

// The reference points into `line`, so it must not outlive it.
const json::Value& member(const json::Value& line, std::string_view field) {
    const json::Value* value = line.find(field);
    if (value == nullptr) throw std::runtime_error("trace line without \"" + std::string(field) + "\"");
    return *value;
}

app::RuntimeSettings settingsFor(const std::filesystem::path& dataDir, std::uint64_t seed,
                                 app::SoundOutput sound) {
    app::RuntimeSettings settings;
    settings.seed = seed;
    settings.dataDir = dataDir;
    settings.sound = sound;
    return settings;
}

}  // namespace

std::string TraceEvent::text(std::string_view field) const {
    const json::Value& value = member(line, field);
    if (!value.isString()) throw std::runtime_error("\"" + std::string(field) + "\" is not a text");
    return value.asString();
}

std::int64_t TraceEvent::integer(std::string_view field) const {
    const json::Value& value = member(line, field);
    if (!value.isInteger()) throw std::runtime_error("\"" + std::string(field) + "\" is not an integer");
    return value.asInteger();
}

std::string scriptText(std::string_view fileName) {
    const std::filesystem::path path = std::filesystem::path(RINGFENCE_E2E_SCRIPTS) / fileName;
    std::ifstream in(path);
    if (!in) throw std::runtime_error("cannot read " + path.string());
    return {std::istreambuf_iterator<char>(in), std::istreambuf_iterator<char>()};
}

double TraceEvent::number(std::string_view field) const {
    const json::Value& value = member(line, field);
    if (!value.isNumber()) throw std::runtime_error("\"" + std::string(field) + "\" is not a number");
    return value.asNumber();
}

TempFolder::TempFolder() {
    const auto* test = ::testing::UnitTest::GetInstance()->current_test_info();
    std::string name = "ringfence-e2e-" + std::to_string(::getpid());
    // The process id keeps parallel test processes apart and the test name separates tests within
    // one. Two folders made in the same test would share a path, and the second would empty the
    // first.
    if (test != nullptr) name += std::string("-") + test->test_suite_name() + "." + test->name();
    path_ = std::filesystem::temp_directory_path() / name;
    clear();
}

TempFolder::~TempFolder() {
    // The error_code overload reports failure without throwing, which matters because an exception
    // leaving a destructor ends the process.
    std::error_code ignored;
    std::filesystem::remove_all(path_, ignored);
}

void TempFolder::clear() {
    // A path that does not exist yet is no error here, so the constructor can use this too.
    std::filesystem::remove_all(path_);
    std::filesystem::create_directories(path_);
}

GameSession::GameSession(std::string_view inputScript, const std::filesystem::path& dataDir, std::uint64_t seed,
                         int level, app::SoundOutput sound)
    : runtime_(settingsFor(dataDir, seed, sound)), script_(parseInputScript(inputScript, "input")), level_(level) {
    Trace& trace = runtime_.engine().trace();
    // Tracing is set up before the scene loads, so that whatever loading traces is kept as well.
    trace.keepInMemory();
    trace.traceLog();
    runtime_.loadScene(app::defaultScenePath());
}

void GameSession::frame() {
    Engine& engine = runtime_.engine();
    // As the simulator does: the events due by the game time this frame will reach.
    const double reached = engine.time().time +
                           std::min(kFrameSeconds, Engine::kMaxFrameTime) * engine.timeScale();
    // Input goes in before the engine runs, so this frame can act on it. At a time scale of 0.7 a
    // frame reaches only about 0.0117 s further, so scripts follow game time, not frame count.
    app::queueScriptedEvents(runtime_.pointer(), script_.due(reached));
    engine.frame(kFrameSeconds);
    // Start-up puts every launch on level 1; the number the first tap plays is set after it.
    if (engine.time().frame == 1 && level_ != 1 && !app::applyLevel(engine, level_)) {
        throw std::runtime_error("the game scene has no game manager to set the level on");
    }
}

void GameSession::runUntil(double seconds) {
    while (time() + 1e-9 < seconds) frame();
}

SceneObject& GameSession::object(std::string_view path) {
    SceneObject* found = runtime_.engine().scene().find(path);
    if (found == nullptr) throw std::runtime_error("no object at " + std::string(path));
    return *found;
}

json::Value GameSession::dump() { return json::parse(dumpScene(runtime_.engine().scene())); }

std::vector<TraceEvent> GameSession::events(std::string_view type) {
    std::vector<TraceEvent> found;
    // The whole trace is parsed again on each call, and matches come out in trace order.
    for (const std::string& text : traceLines()) {
        json::Value line = json::parse(text);
        TraceEvent event;
        event.type = member(line, "type").asString();
        if (event.type != type) continue;
        event.t = member(line, "t").asNumber();
        event.frame = static_cast<std::uint64_t>(member(line, "frame").asInteger());
        // The move comes last because the reads above still need `line`.
        event.line = std::move(line);
        found.push_back(std::move(event));
    }
    return found;
}

TraceEvent GameSession::first(std::string_view type) {
    std::vector<TraceEvent> found = events(type);
    if (found.empty()) throw std::runtime_error("no \"" + std::string(type) + "\" event in the trace");
    return std::move(found.front());
}

}  // namespace rf::e2e
