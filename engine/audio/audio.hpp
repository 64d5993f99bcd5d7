#pragma once
// Sound effects and the music loop, as one engine subsystem the game talks to:
//
//   engine.addSubsystem<Audio>(engine, makeDeviceBackend());            // app start-up
//   audio.loadBank({folder, {"pickup_fence", ...}, "music"});           // <folder>/<name>.wav
//   if (auto* audio = engine.subsystem<Audio>()) audio->play("pickup_fence");
//
// An output that cannot open (no sound device, a headless machine) costs one warning and the
// game goes on silent; so do sound files that are missing. Either way the trace is the same:
// `sound` {name} whenever an effect starts while effects are on, `music` {on} when the music
// switch changes, so that a run reads alike on every machine.
//
// Effects are loaded once, at start-up; play() then looks one up among a few names and hands
// the preloaded samples to a free channel, without allocating.

#include <filesystem>
#include <memory>
#include <string>
#include <string_view>
#include <vector>

#include "engine/audio/audio_backend.hpp"
#include "engine/core/subsystem.hpp"

namespace rf {

class Engine;

// The sound files of a game: <folder>/<name>.wav for each effect and for the music.
struct SoundBank {
    std::filesystem::path folder;
    std::vector<std::string_view> effects;
    std::string_view music;  // empty: no music
};

class Audio : public Subsystem {
public:
    static constexpr float kMusicFadeInSeconds = 1.0f;
    static constexpr float kMusicFadeOutSeconds = 0.4f;

    // Opens `backend` at once; one that will not open is replaced by a silent one.
    Audio(Engine& engine, std::unique_ptr<AudioBackend> backend, const AudioFormat& format = {});

    // One warning names what could not be loaded (or the folder, when it is missing).
    void loadBank(const SoundBank& bank);

    // Starts the effect, when effects are on. A name the bank did not load plays nothing but is
    // traced all the same.
    void play(std::string_view name);

    void setEffectsOn(bool on) { effectsOn_ = on; }
    [[nodiscard]] bool effectsOn() const { return effectsOn_; }
    // Off at first: the game turns it on. On fades the loop in from its start; off fades it out.
    void setMusicOn(bool on);
    [[nodiscard]] bool musicOn() const { return musicOn_; }
    // 0…1, clamped.
    void setMasterVolume(float volume);
    [[nodiscard]] float masterVolume() const { return masterVolume_; }

    // False when the output did not open and the game plays silent.
    [[nodiscard]] bool outputOpen() const { return outputOpen_; }
    [[nodiscard]] AudioFormat format() const { return backend_->format(); }

    // Engine shutdown: the output closes.
    void shutdown() override;

private:
    struct Effect {
        std::string name;
        int handle = -1;
    };

    Engine& engine_;
    std::unique_ptr<AudioBackend> backend_;
    bool outputOpen_ = false;
    std::vector<Effect> effects_;
    bool hasMusic_ = false;
    bool effectsOn_ = true;
    bool musicOn_ = false;
    float masterVolume_ = 1.0f;
};

}  // namespace rf
