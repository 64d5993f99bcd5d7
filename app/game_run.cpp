#include "app/game_run.hpp"

#include <algorithm>
#include <cmath>
#include <fstream>
#include <iostream>
#include <optional>

#include "app/asset_paths.hpp"
#include "app/game_runtime.hpp"
#include "app/scripted_input.hpp"
#include "app/trace_narrator.hpp"
#include "engine/core/log.hpp"
#include "engine/core/scene.hpp"
#include "engine/scene_file/input_script.hpp"
#include "engine/scene_file/scene_dump.hpp"
#include "game/flow/game_manager.hpp"

namespace rf::app {
namespace {

// `--level N`: the game manager starts every launch at level 1 on its first frame; from then on
// the next start plays N.
bool applyLevel(Engine& engine, int level) {
    SceneObject* scripts = engine.scene().find("/GameScripts");
    auto* manager = scripts != nullptr ? scripts->getComponent<game::GameManager>() : nullptr;
    if (manager == nullptr) return false;
    manager->SetLevelNumberForTesting(level);
    return true;
}

// Prints the trace lines written since the last call, as a player would tell them.
class Narration {
public:
    void printNew(const Trace& trace) {
        const auto& lines = trace.lines();
        for (; printed_ < lines.size(); ++printed_) std::cout << narrate(lines[printed_]) << '\n';
    }

private:
    std::size_t printed_ = 0;
};

}  // namespace

int runGame(const Options& options) {
    const bool narrating = options.command == Command::Play;
    if (narrating) {
        std::cout << "No window yet: playing headless, as a player would see it.\n";
        log::setConsoleLevel(log::Level::Warn);  // the narration tells the log's lines itself
    }

    RuntimeSettings settings;
    settings.seed = options.seed;
    settings.screenWidth = options.screenWidth;
    settings.screenHeight = options.screenHeight;
    settings.dataDir = options.dataDir;
    GameRuntime runtime(settings);
    Engine& engine = runtime.engine();

    if (!options.trace.empty() && !engine.trace().openFile(options.trace)) {
        std::cerr << "ringfence: cannot write the trace to " << options.trace << '\n';
        return 2;
    }
    // Found out now rather than after the run.
    if (!options.dump.empty() && !std::ofstream(options.dump)) {
        std::cerr << "ringfence: cannot write the dump to " << options.dump << '\n';
        return 2;
    }
    if (narrating) engine.trace().keepInMemory();
    if (engine.trace().enabled()) engine.trace().traceLog();

    std::optional<InputScript> script;
    if (!options.input.empty()) script.emplace(readInputScript(options.input));
    runtime.loadScene(options.scene.empty() ? defaultScenePath() : std::filesystem::path(options.scene));

    Narration narration;
    const double dt = 1.0 / options.fps;
    // Until the game time reaches --seconds; a slowed game (the baddie's kick) takes more frames,
    // and a stopped one gives up after ten times the frames that the time would take at speed 1.
    const auto frameBudget = static_cast<long long>(std::ceil(options.seconds * options.fps - 1e-9)) * 10;
    long long frames = 0;
    while (engine.time().time + 1e-9 < options.seconds && frames < frameBudget) {
        if (script) {
            // Events are due by the game time this frame will reach.
            const double reached = engine.time().time + std::min(dt, Engine::kMaxFrameTime) * engine.timeScale();
            queueScriptedEvents(runtime.pointer(), script->due(reached));
        }
        engine.frame(dt);
        ++frames;
        if (frames == 1 && options.level && !applyLevel(engine, *options.level)) {
            std::cerr << "ringfence: --level needs a GameManager on /GameScripts in the scene\n";
            return 2;
        }
        if (narrating) narration.printNew(engine.trace());
    }

    if (!options.dump.empty()) {
        if (const auto error = writeSceneDump(engine.scene(), options.dump)) {
            std::cerr << "ringfence: " << *error << '\n';
            return 1;
        }
    }
    std::cout << "ran " << frames << " frames, " << engine.time().time << " s of game time\n";
    return 0;
}

}  // namespace rf::app
