// The scene loader on arbitrary text, into the game's own runtime (every component type, the
// subsystems in the app's order, preferences in memory). A file that loads must also run: three
// seconds of game time, tapping to play and steering, let the components start, load a level,
// step physics and animate on whatever values got through.

#include <cstdlib>
#include <iostream>
#include <string_view>

#include "app/component_types.hpp"
#include "app/game_runtime.hpp"
#include "engine/core/log.hpp"
#include "engine/input/pointer_input.hpp"
#include "engine/scene_file/scene_file_error.hpp"
#include "engine/scene_file/scene_loader.hpp"
#include "fuzz/fuzz_target.hpp"

namespace {

constexpr std::string_view kFileName = "fuzz.json";
// Frames of the longest duration the engine takes (several physics steps each): the panel shows,
// a tap in the middle of the screen plays, and a drag steers the on-screen joystick for a while.
constexpr double kFrameTime = 0.1;
constexpr int kTapFrame = 11;
constexpr int kFrames = 30;
constexpr float kScreenX = 540.0f;  // the runtime's default screen, 1080 x 2340
constexpr float kScreenY = 1170.0f;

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
    rf::PointerInput& pointer = runtime.pointer();
    for (int i = 0; i < kFrames; ++i) {
        if (i == kTapFrame) {
            pointer.queueMouseDown(kScreenX, kScreenY);
            pointer.queueMouseUp(kScreenX, kScreenY);
        } else if (i == kTapFrame + 2) {
            pointer.queueMouseDown(kScreenX, kScreenY / 2);
        } else if (i > kTapFrame + 2) {
            pointer.queueMouseMove(kScreenX + 30.0f * static_cast<float>(i % 5), kScreenY);
        }
        engine.frame(kFrameTime);
    }
    return 0;
}
