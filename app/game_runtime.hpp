#pragma once
// The game as the app runs it: the engine with its subsystems in frame order, the preference
// store in the user's data folder made current, every component type registered, and the scene.

#include <cstdint>
#include <filesystem>

#include "engine/core/component_registry.hpp"
#include "engine/core/engine.hpp"
#include "engine/prefs/current_prefs.hpp"
#include "engine/prefs/file_pref_store.hpp"

namespace rf {
class PointerInput;
}

namespace rf::app {

struct RuntimeSettings {
    std::uint64_t seed = 1;
    int screenWidth = 1080;
    int screenHeight = 2340;
    std::filesystem::path dataDir;  // empty: $RINGFENCE_DATA_DIR, else the user's data folder
};

class GameRuntime {
public:
    explicit GameRuntime(const RuntimeSettings& settings);
    GameRuntime(const GameRuntime&) = delete;
    GameRuntime& operator=(const GameRuntime&) = delete;
    // Shuts the engine down (the preference store commits) before the store goes.
    ~GameRuntime();

    // Throws SceneFileError.
    void loadScene(const std::filesystem::path& path);

    [[nodiscard]] Engine& engine() { return engine_; }
    [[nodiscard]] PointerInput& pointer() { return *pointer_; }

private:
    FilePrefStore prefs_;
    prefs::ScopedPrefStore currentPrefs_{prefs_};
    Engine engine_;
    ComponentRegistry registry_;
    PointerInput* pointer_ = nullptr;
};

}  // namespace rf::app
