#include "app/game_runtime.hpp"

#include <optional>
#include <system_error>
#include <utility>

#include "app/asset_paths.hpp"
#include "app/component_types.hpp"
#include "app/gated_sound_output.hpp"
#include "app/screen_setup.hpp"
#include "engine/audio/audio.hpp"
#include "engine/core/log.hpp"
#include "engine/core/platform_services.hpp"
#include "engine/input/pointer_input.hpp"
#include "engine/physics/physics_world.hpp"
#include "engine/prefs/file_pref_store.hpp"
#include "engine/prefs/memory_pref_store.hpp"
#include "engine/prefs/prefs_committer.hpp"
#include "engine/prefs/prefs_path.hpp"
#include "engine/scene_file/scene_loader.hpp"
#include "engine/services/app_services.hpp"
#include "engine/tween/tween_system.hpp"
#include "engine/ui/ui_system.hpp"
#include "game/flow/game_sounds.hpp"

namespace rf::app {

namespace {

std::unique_ptr<PrefStore> makePrefStore(const std::filesystem::path& path) {
    if (path.empty()) return std::make_unique<MemoryPrefStore>();
    return std::make_unique<FilePrefStore>(path);
}

// What is left for the first frame to start: the bank the browser loads then.
std::optional<SoundBank> addAudio(Engine& engine, SoundOutput output, std::promise<void>& gate) {
    SoundBank bank{soundsFolder(), {}, game::kMusicName};
    bank.effects.assign(game::kGameSoundNames.begin(), game::kGameSoundNames.end());
#ifndef __EMSCRIPTEN__
    if (output == SoundOutput::DeviceAfterFirstFrame) {
        engine.addSubsystem<Audio>(engine, makeGatedOutput(makeDeviceBackend(), gate.get_future().share()),
                                   std::move(bank));
        return std::nullopt;
    }
#else
    (void)gate;
    if (output == SoundOutput::DeviceAfterFirstFrame) {
        // No helper thread in the page: the audio context is made and the sounds, decoded from
        // Ogg Vorbis, load once the first frame is shown and their package has come, so that
        // neither holds it back.
        engine.addSubsystem<Audio>(engine, makeOutputOpenedAtFirstLoad(makeDeviceBackend()));
        return bank;
    }
#endif
    if (output == SoundOutput::Device || output == SoundOutput::DeviceAfterFirstFrame) {
        // A device can take a tenth of a second to open (or to fail to): the game starts meanwhile.
        engine.addSubsystem<Audio>(engine, makeDeviceBackend(), std::move(bank));
        return std::nullopt;
    }
    engine.addSubsystem<Audio>(engine, makeSilentBackend()).loadBank(bank);
    return std::nullopt;
}

}  // namespace

// A given folder wins over withoutDataDir. The empty path is a real answer: makePrefStore turns it
// into a memory store.
std::filesystem::path prefsFile(const RuntimeSettings& settings) {
    if (!settings.dataDir.empty()) return resolvePrefsPath(settings.dataDir / "prefs.json");
    if (settings.withoutDataDir == WithoutDataDir::PlayersFolder) return resolvePrefsPath();
    return {};
}

GameRuntime::GameRuntime(const RuntimeSettings& settings)
    : prefsPath_(prefsFile(settings)),
      prefs_(makePrefStore(prefsPath_)),
      engine_(settings.seed),
      registry_(allComponentTypes()) {
    // In frame order: input is latched before the user interface reads it; the world steps in
    // the physics phase; tweens animate; the preference store commits last, after destruction.
    pointer_ = &engine_.addSubsystem<PointerInput>();
    applyScreen(*pointer_, settings.screenWidth, settings.screenHeight, 0.0f);
    engine_.addSubsystem<UiSystem>(*pointer_);
    engine_.addSubsystem<PhysicsWorld>(engine_);
    engine_.addSubsystem<TweenSystem>(engine_);
    // The analytics log sits beside the preference file; in memory there is none.
    engine_.addSubsystem<AppServices>(engine_, prefsPath_.parent_path());
    soundsAfterFirstFrame_ = addAudio(engine_, settings.sound, soundGate_);
    engine_.addSubsystem<PrefsCommitter>(*prefs_);
}

GameRuntime::~GameRuntime() {
    openSoundGate();  // an output still waiting opens (or fails) before Audio shuts down
    engine_.shutdown();
}

void GameRuntime::firstFrameShown() {
    openSoundGate();
    if (!soundsAfterFirstFrame_) return;
    // A page shows its frame once the frame's callback returns, and fetches the sounds' package
    // after that: they load in a later frame, once their files are there. The package makes the
    // folder at once and writes every file in one go when its download is in, so a folder with
    // anything in it holds them all.
    if (!firstFrameDone_) {
        firstFrameDone_ = true;
        return;
    }
    std::error_code error;
    const bool arrived = !std::filesystem::is_empty(soundsAfterFirstFrame_->folder, error);
    if (error || !arrived) return;
    if (auto* audio = engine_.subsystem<Audio>()) audio->loadBank(*soundsAfterFirstFrame_);
    soundsAfterFirstFrame_.reset();
}

void GameRuntime::openSoundGate() {
    if (soundGateOpen_) return;
    soundGateOpen_ = true;
    soundGate_.set_value();
}

void GameRuntime::loadScene(const std::filesystem::path& path) {
    if (gameScene_.empty()) gameScene_ = path;
    loadSceneFile(engine_.scene(), registry_, path);
}

bool GameRuntime::switchSceneIfAsked() {
    const std::optional<int> request = engine_.services().takeSceneSwitchRequest();
    if (!request) return false;
    const std::filesystem::path path = *request == 1   ? hapticsScenePath()
                                       : *request == 2 ? hapticsClipsScenePath()
                                                       : gameScene_;
    if (!std::filesystem::exists(path)) {
        log::warn("no scene ", path.string(), " for build number ", *request, "; the game goes on");
        return false;
    }
    engine_.trace().event("scene_switch").field("build", *request).field("scene", path.filename().string());
    // Before the teardown, which traces nothing: a kick cut short would put the scale back unseen.
    engine_.setTimeScale(1.0f);
    engine_.scene().destroyEverything();
    loadSceneFile(engine_.scene(), registry_, path);
    return true;
}

}  // namespace rf::app
