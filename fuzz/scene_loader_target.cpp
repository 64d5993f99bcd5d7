// The scene loader on arbitrary text, into the game's own runtime (every component type, the
// subsystems in the app's order, preferences in memory). A file that loads must also run: a few
// frames let the components start, step physics and animate on whatever values got through.

#include <cstdlib>
#include <iostream>
#include <string_view>

#include "app/component_types.hpp"
#include "app/game_runtime.hpp"
#include "engine/core/log.hpp"
#include "engine/scene_file/scene_file_error.hpp"
#include "engine/scene_file/scene_loader.hpp"
#include "fuzz/fuzz_target.hpp"

namespace {

constexpr std::string_view kFileName = "fuzz.json";
// Long enough for first frames, several physics steps and the start of the game's sequences.
constexpr int kFrames = 6;
constexpr double kFrameTime = 1.0 / 30.0;

const rf::ComponentRegistry& registry() {
    static const rf::ComponentRegistry types = [] {
        rf::log::setConsoleLevel(rf::log::Level::Error);  // warnings about odd values are expected
        return rf::app::allComponentTypes();
    }();
    return types;
}

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
    const rf::ComponentRegistry& types = registry();
    rf::app::GameRuntime runtime{rf::app::RuntimeSettings{}};
    rf::Engine& engine = runtime.engine();
    try {
        rf::loadSceneText(engine.scene(), types, rf::fuzz::asText(data, size), std::string(kFileName));
    } catch (const rf::SceneFileError& e) {
        // The right answer to a bad file, as long as it names the file.
        if (std::string_view(e.what()).substr(0, kFileName.size()) != kFileName) {
            std::cerr << "a scene file error that does not name the file: " << e.what() << '\n';
            std::abort();
        }
        return 0;
    }
    for (int i = 0; i < kFrames; ++i) engine.frame(kFrameTime);
    return 0;
}
