#pragma once
// Sound effects and the music loop, as one engine subsystem the game talks to:
//
//   engine.addSubsystem<Audio>(engine, makeDeviceBackend());            // app start-up
//   audio.loadBank({folder, {"pickup_fence", ...}, "music"});           // <folder>/<name>.ogg or .wav
//   if (auto* audio = engine.subsystem<Audio>()) audio->play("pickup_fence");
//   audio->playAt("hammer_strike", head.position());                    // a thing in the world
//
// The volume is worked out here, when an effect starts, whoever plays it: an effect of the
// interface or of the listener's own doings plays in full; one of a thing in the world fades with
// its distance from the listener (the scene object with a SoundListener, the farmer) and is
// silent while the world is hushed (behind a level's end panel); a sting (a level cleared or
// failed) ducks the music for as long as it lasts.
//
// An output that cannot open (no sound device, a headless machine) costs one warning and the
// game goes on silent; so do sound files that are missing. Either way the trace is the same:
// `sound` {name, volume} whenever an effect starts while effects are on (volume 0 to 1, to three
// decimals, before the master volume), `music` {on} when the music switch changes, so that a run
// reads alike on every machine.
//
// Effects are loaded once, at start-up; play() then looks one up among a few names and hands
// the preloaded samples to a free channel, without allocating.
//
// Opening a device can take long (a machine without a sound card probes its drivers for a tenth
// of a second), so the game may hand the opening and its bank to a helper thread and start
// meanwhile: until the output is open, effects are traced but not heard (as a device still
// opening would drop them), and the music switch and the volume take effect once it is. The
// browser, which has no threads, opens at once.

#include <filesystem>
#include <future>
#include <memory>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

#include "engine/audio/audio_backend.hpp"
#include "engine/core/math.hpp"
#include "engine/core/ref.hpp"
#include "engine/core/subsystem.hpp"

namespace rf {

class Engine;
class SceneObject;

// The sound files of a game: <folder>/<name>.ogg (or .wav) for each effect and for the music.
struct SoundBank {
    std::filesystem::path folder;
    std::vector<std::string_view> effects;
    std::string_view music;  // empty: no music
};

class Audio : public Subsystem {
public:
    static constexpr float kMusicFadeInSeconds = 1.0f;
    static constexpr float kMusicFadeOutSeconds = 0.4f;

    // How an effect in the world carries: in full within kFullVolumeDistance of the listener,
    // then falling with the square of the distance beyond it,
    //   volume = 1 / (1 + ((distance - kFullVolumeDistance) / kFalloffDistance)^2),
    // so that it is half at 12 units, a fifth at 22, a tenth at 32 and 0.02 (-33 dB) at 70: a
    // hammer across the pasture is a tap, one on the other zone all but gone.
    static constexpr float kFullVolumeDistance = 2.0f;
    static constexpr float kFalloffDistance = 10.0f;
    // Below this an effect is traced but takes no channel: too faint to hear.
    static constexpr float kInaudibleVolume = 0.01f;
    [[nodiscard]] static float distanceVolume(float distance);

    // The music under a sting: down to kMusicDuckVolume (-10 dB) over kMusicDuckSeconds, held
    // while the sting sounds, back over kMusicRecoverSeconds; in real time, as the sound runs.
    static constexpr float kMusicDuckVolume = 0.3f;
    static constexpr float kMusicDuckSeconds = 0.1f;
    static constexpr float kMusicRecoverSeconds = 0.8f;

    // Opens `backend` at once; one that will not open is replaced by a silent one.
    Audio(Engine& engine, std::unique_ptr<AudioBackend> backend, const AudioFormat& format = {});
    // Opens `backend` and loads `bank` on a helper thread, as loadBank would. Its warnings come
    // once the output is open, on the console but not in the log's captures (nor the trace, which
    // may have begun meanwhile). The bank's names must outlive the opening.
    Audio(Engine& engine, std::unique_ptr<AudioBackend> backend, SoundBank bank, const AudioFormat& format = {});
    ~Audio() override;

    // One warning names what could not be loaded (or the folder, when it is missing).
    void loadBank(const SoundBank& bank);

    // Starts the effect in full, when effects are on. A name the bank did not load plays nothing
    // but is traced all the same.
    void play(std::string_view name);
    // Starts the effect of a thing at `where` (world space): quieter the farther it is from the
    // listener (distanceVolume; in full when there is none), silent while the world is hushed.
    void playAt(std::string_view name, const Vec3& where);
    // Starts the effect in full and ducks the music under it.
    void playSting(std::string_view name);

    // The scene object whose position the world's effects are heard from; none: all in full.
    void setListener(SceneObject* listener);
    [[nodiscard]] const SceneObject* listener() const { return listener_.get(); }
    // Hushed, the world's effects play at volume 0 (and are traced so).
    void hushWorld(bool hushed) { worldHushed_ = hushed; }
    [[nodiscard]] bool worldHushed() const { return worldHushed_; }
    // The music's level under the master volume right now: 1, or less while ducked.
    [[nodiscard]] float musicDuck() const { return musicDuck_; }

    void setEffectsOn(bool on) { effectsOn_ = on; }
    [[nodiscard]] bool effectsOn() const { return effectsOn_; }
    // Off at first: the game turns it on. On fades the loop in from its start; off fades it out.
    void setMusicOn(bool on);
    [[nodiscard]] bool musicOn() const { return musicOn_; }
    // 0…1, clamped.
    void setMasterVolume(float volume);
    [[nodiscard]] float masterVolume() const { return masterVolume_; }

    // False when the output did not open and the game plays silent. Both wait for an output
    // still opening.
    [[nodiscard]] bool outputOpen() const;
    [[nodiscard]] AudioFormat format() const;

    // Each frame: takes over an output opened on the helper thread once it is ready, and moves
    // the music's duck on by the frame's real duration.
    void beginFrame() override;
    // Engine shutdown: the output closes.
    void shutdown() override;

private:
    struct Effect {
        std::string name;
        int handle = -1;
        float seconds = 0.0f;  // how long it sounds, where the output knows
    };
    // What opening the output and loading a bank came to, with the warnings still to be logged.
    struct Opened {
        bool outputOpen = false;
        std::vector<Effect> effects;
        std::optional<bool> hasMusic;  // set when the bank has music: whether it loaded
        std::vector<std::string> warnings;
    };

    // One that will not open is replaced by a silent one.
    static Opened open(std::unique_ptr<AudioBackend>& backend, const AudioFormat& format);
    static void load(AudioBackend& backend, const SoundBank& bank, Opened& into);
    enum class Warnings { Logged, OnConsole };
    // Takes over what the opening came to: the warnings told, the switches applied.
    void adopt(Opened opened, Warnings warnings = Warnings::Logged);
    // Waits for an output still opening and takes it over.
    void settle();
    [[nodiscard]] bool opening() const { return opening_.valid(); }
    // Traces the effect and hands it to the output; the effect that started, if it is loaded.
    const Effect* start(std::string_view name, float volume);
    void stepMusicDuck(float seconds);

    Engine& engine_;
    std::unique_ptr<AudioBackend> backend_;  // the helper thread's alone while opening
    std::shared_future<Opened> opening_;     // after backend_: ends before it goes
    bool outputOpen_ = false;
    std::vector<Effect> effects_;
    bool hasMusic_ = false;
    bool effectsOn_ = true;
    bool musicOn_ = false;
    float masterVolume_ = 1.0f;
    Ref<SceneObject> listener_;
    bool worldHushed_ = false;
    double duckedUntil_ = 0.0;  // real time, seconds
    float musicDuck_ = 1.0f;
};

}  // namespace rf
