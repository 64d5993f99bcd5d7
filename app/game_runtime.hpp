#pragma once
// The game as the app runs it: the engine with its subsystems in frame order, the preference
// store made current (a file in the data folder, or memory only), every component type
// registered, and the scene.

#include <cstdint>
#include <filesystem>
#include <future>
#include <memory>
#include <optional>

#include "engine/audio/audio.hpp"
#include "engine/core/component_registry.hpp"
#include "engine/core/engine.hpp"
#include "engine/prefs/current_prefs.hpp"
#include "engine/prefs/pref_store.hpp"

namespace rf {
class PointerInput;
}

namespace rf::app {

// What a run without `--data-dir` does with its preferences and analytics log. Memory is the
// default so that a tool or test run never touches the player's data unless it asks to.
enum class WithoutDataDir {
    InMemory,       // preferences in memory, no analytics log (sim, screenshot, tests)
    PlayersFolder,  // $RINGFENCE_DATA_DIR, else the XDG data folder (play)
};

// Where the game's sound goes. Tool runs and tests are silent unless they ask, so that none
// needs a sound device (and none makes a noise); the trace is the same either way.
enum class SoundOutput {
    Silent,  // sim, screenshot, autoplay, tests
    Device,  // play: the machine's output, or silence and one warning when it will not open
    // The same, opened once firstFrameShown() is called (the window game; the browser, which
    // has no helper thread to wait on, opens it at once and loads the sounds then).
    DeviceAfterFirstFrame,
};

struct RuntimeSettings {
    std::uint64_t seed = 1;
    int screenWidth = 1080;
    int screenHeight = 2340;
    std::filesystem::path dataDir;  // holds prefs.json and analytics.jsonl; empty: see below
    WithoutDataDir withoutDataDir = WithoutDataDir::InMemory;
    SoundOutput sound = SoundOutput::Silent;
};

// The one place the app decides where the preference file lives, for the window and headless
// alike: `dataDir`/prefs.json, else - for the player's folder - $RINGFENCE_DATA_DIR/prefs.json,
// else the XDG data folder (resolvePrefsPath's rules). Empty: the preferences stay in memory.
[[nodiscard]] std::filesystem::path prefsFile(const RuntimeSettings& settings);

class GameRuntime {
public:
    explicit GameRuntime(const RuntimeSettings& settings);
    GameRuntime(const GameRuntime&) = delete;
    GameRuntime& operator=(const GameRuntime&) = delete;
    // Shuts the engine down (the preference store commits) before the store goes.
    ~GameRuntime();

    // Throws SceneFileError. The first scene loaded is the game's, build number 0.
    void loadScene(const std::filesystem::path& path);
    // After a frame: when the game asked for another scene by build number (0 the game, 1 and 2
    // the haptics test scenes), the running one is destroyed and that one loaded in its place,
    // on the same engine, time and trace. True when it switched.
    bool switchSceneIfAsked();

    // After each frame shown: from the first on, a DeviceAfterFirstFrame output may open (the
    // browser's loads its sounds after the first, once they have arrived).
    void firstFrameShown();

    [[nodiscard]] Engine& engine() { return engine_; }
    [[nodiscard]] PointerInput& pointer() { return *pointer_; }
    // Empty when the preferences are kept in memory.
    [[nodiscard]] const std::filesystem::path& prefsPath() const { return prefsPath_; }

private:
    void openSoundGate();

    std::filesystem::path prefsPath_;
    std::unique_ptr<PrefStore> prefs_;
    prefs::ScopedPrefStore currentPrefs_{*prefs_};
    Engine engine_;
    // After the engine: when a constructor throws, the gate goes (and lets the opening go on)
    // before the engine shuts Audio down, which waits for it.
    std::promise<void> soundGate_;
    bool soundGateOpen_ = false;
    std::optional<SoundBank> soundsAfterFirstFrame_;
    bool firstFrameDone_ = false;
    ComponentRegistry registry_;
    PointerInput* pointer_ = nullptr;
    std::filesystem::path gameScene_;
};

}  // namespace rf::app
