/*
 * Plays effects and music through a backend that may still be opening on a helper thread. The
 * helper puts its results in an Opened, which settle() takes over on the game's side, usually from
 * beginFrame(). Until then the backend is the helper's: the other methods note what was asked, or
 * wait, and do not touch it. Sounds are written to the trace whether or not they can be heard.
 * After shutdown() a silent backend takes the calls.
 */
#include "engine/audio/audio.hpp"

#include <algorithm>
#include <cassert>
#include <chrono>
#include <cmath>
#include <utility>

#include "engine/audio/sound_file.hpp"
#include "engine/core/engine.hpp"
#include "engine/core/log.hpp"
#include "engine/core/scene_object.hpp"

namespace rf {

Audio::Audio(Engine& engine, std::unique_ptr<AudioBackend> backend, const AudioFormat& format)
    : engine_(engine), backend_(std::move(backend)) {
    assert(backend_ && "Audio needs a backend");
    adopt(open(backend_, format));
}

Audio::Audio(Engine& engine, std::unique_ptr<AudioBackend> backend, SoundBank bank, const AudioFormat& format)
    : engine_(engine), backend_(std::move(backend)) {
    assert(backend_ && "Audio needs a backend");
    // The bank is moved into the lambda because the work can outlast this constructor. It also
    // captures this, so the object must stay where it is until the helper is done.
    auto openAndLoad = [this, bank = std::move(bank), format] {
        Opened opened = open(backend_, format);
        load(*backend_, bank, opened);
#ifndef __EMSCRIPTEN__
        releaseAudioThread();
#endif
        return opened;
    };
#ifdef __EMSCRIPTEN__
    adopt(openAndLoad());  // no threads in the page
#else
    // launch::async forces a real thread; a deferred task would never report ready to
    // beginFrame()'s poll. share() lets outputOpen() read the result without using it up.
    opening_ = std::async(std::launch::async, std::move(openAndLoad)).share();
#endif
}

Audio::~Audio() {
    // The helper works on backend_, so the members must not be destroyed under it.
    if (opening()) opening_.wait();
}

// Takes the owning pointer by reference because a backend that fails to open is replaced by the
// silent one. Callers thus need no null check, and outputOpen still tells that there is no sound.
Audio::Opened Audio::open(std::unique_ptr<AudioBackend>& backend, const AudioFormat& format) {
    Opened opened;
    std::string error;
    opened.outputOpen = backend->open(format, error);
    if (!opened.outputOpen) {
        opened.warnings.push_back("no sound output (" + error + "); the game plays silent");
        backend = makeSilentBackend();
        (void)backend->open(format, error);
    }
    return opened;
}

// Writes to the given Opened and not to the members, since it may run on the helper thread.
// hasMusic stays empty when the bank names no music.
void Audio::load(AudioBackend& backend, const SoundBank& bank, Opened& into) {
    std::error_code ignored;
    if (!std::filesystem::is_directory(bank.folder, ignored)) {
        into.warnings.push_back("no sound files in " + bank.folder.string() + "; the game plays silent");
        return;
    }
    std::string failed;
    auto note = [&failed](std::string_view name, const std::string& why) {
        failed += failed.empty() ? "" : ", ";
        failed += std::string(name) + " (" + why + ")";
    };
    for (const std::string_view name : bank.effects) {
        const std::filesystem::path file = soundFileOf(bank.folder, std::string(name));
        std::string error;
        const int handle = backend.loadEffect(file, error);
        if (handle < 0) note(name, error);
        // A failed effect is still listed, with its negative handle and a length of zero.
        into.effects.push_back({std::string(name), handle, handle < 0 ? 0.0f : backend.effectSeconds(handle)});
    }
    if (!bank.music.empty()) {
        std::string error;
        into.hasMusic = backend.loadMusic(soundFileOf(bank.folder, std::string(bank.music)), error);
        if (!*into.hasMusic) note(bank.music, error);
    }
    if (!failed.empty()) into.warnings.push_back("sounds not loaded from " + bank.folder.string() + ": " + failed);
}

void Audio::adopt(Opened opened, Warnings warnings) {
    for (const std::string& warning : opened.warnings) {
        if (warnings == Warnings::Logged) {
            log::warn(warning);
        } else {
            log::console(log::Level::Warn, warning);
        }
    }
    // Merges rather than replaces: loadBank() passes an Opened that never opened an output, and
    // that must not clear the flag. An empty hasMusic likewise leaves the current music alone.
    outputOpen_ = outputOpen_ || opened.outputOpen;
    for (Effect& effect : opened.effects) effects_.push_back(std::move(effect));
    if (opened.hasMusic) {
        hasMusic_ = *opened.hasMusic;
        if (hasMusic_ && musicOn_) backend_->startMusic(kMusicFadeInSeconds);
    }
}

// Waits for the helper if it is still at work, so anything that calls this may block.
void Audio::settle() {
    if (!opening()) return;
    Opened opened = opening_.get();
    opening_ = {};
    // Out of the trace: it may have opened meanwhile, and whether the machine has a sound device
    // is not the game's record (before, these came ahead of it).
    adopt(std::move(opened), Warnings::OnConsole);
    backend_->setMasterVolume(masterVolume_);  // perhaps asked for while it opened
}

void Audio::loadBank(const SoundBank& bank) {
    settle();
    Opened loaded;
    load(*backend_, bank, loaded);
    adopt(std::move(loaded));
}

// Full volume up to kFullVolumeDistance, then a smooth fall: one kFalloffDistance further gives 1
// / (1 + 1) = 0.5, two give 1 / (1 + 4) = 0.2.
float Audio::distanceVolume(float distance) {
    const float beyond = std::max(distance - kFullVolumeDistance, 0.0f) / kFalloffDistance;
    return 1.0f / (1.0f + beyond * beyond);
}

// Returns the effect even when it was too quiet to be sent to the backend, and null when the name
// is unknown or the output is still opening.
const Audio::Effect* Audio::start(std::string_view name, float volume) {
    // Three decimals: what an ear could tell apart, and the same text from every build.
    const double traced = std::round(static_cast<double>(volume) * 1000.0) / 1000.0;
    engine_.trace().event("sound").field("name", name).field("volume", traced);
    if (opening()) return nullptr;  // not heard yet: the output is still opening
    const auto found = std::find_if(effects_.begin(), effects_.end(),
                                    [name](const Effect& effect) { return effect.name == name; });
    if (found == effects_.end()) return nullptr;
    if (volume >= kInaudibleVolume) backend_->playEffect(found->handle, volume);
    return &*found;
}

void Audio::play(std::string_view name) {
    if (effectsOn_) (void)start(name, 1.0f);
}

void Audio::playAt(std::string_view name, const Vec3& where) {
    if (!effectsOn_) return;
    float volume = 1.0f;
    if (worldHushed_) {
        // A hushed sound goes on at volume zero instead of returning here, so it still reaches the
        // trace.
        volume = 0.0f;
    } else if (const SceneObject* ears = listener_.get()) {
        volume = distanceVolume((where - ears->transform().position()).length());
    }
    (void)start(name, volume);
}

void Audio::playSting(std::string_view name) {
    if (!effectsOn_) return;
    const Effect* sting = start(name, 1.0f);
    if (sting == nullptr || !hasMusic_) return;
    // The duck begins with the next frame and is down within a tenth of a second.
    duckedUntil_ = std::max(duckedUntil_, engine_.time().realTime + static_cast<double>(sting->seconds));
}

void Audio::setListener(SceneObject* listener) { listener_ = listener; }

void Audio::stepMusicDuck(float seconds) {
    const bool ducked = engine_.time().realTime < duckedUntil_;
    const float target = ducked ? kMusicDuckVolume : 1.0f;
    if (musicDuck_ == target) return;
    const float span = ducked ? kMusicDuckSeconds : kMusicRecoverSeconds;
    const float step = (1.0f - kMusicDuckVolume) * seconds / span;
    // Moves in a straight line, and min and max stop it exactly on the target, which the equality
    // test above relies on to leave the backend alone once there.
    musicDuck_ = musicDuck_ < target ? std::min(target, musicDuck_ + step) : std::max(target, musicDuck_ - step);
    backend_->setMusicVolume(musicDuck_);
}

void Audio::setMusicOn(bool on) {
    if (on == musicOn_) return;
    musicOn_ = on;
    engine_.trace().event("music").field("on", on);
    // While opening, the flag is enough: adopt() starts the music if it is on by then.
    if (!hasMusic_ || opening()) return;
    if (on) {
        backend_->startMusic(kMusicFadeInSeconds);
    } else {
        backend_->stopMusic(kMusicFadeOutSeconds);
    }
}

void Audio::setMasterVolume(float volume) {
    masterVolume_ = std::clamp(volume, 0.0f, 1.0f);
    if (!opening()) backend_->setMasterVolume(masterVolume_);
}

bool Audio::outputOpen() const { return opening() ? opening_.get().outputOpen : outputOpen_; }

AudioFormat Audio::format() const {
    if (opening()) opening_.wait();  // the helper thread is done with the backend
    return backend_->format();
}

void Audio::beginFrame() {
    // A wait of zero seconds only polls, so a slow device does not hold up the frame.
    if (opening() && opening_.wait_for(std::chrono::seconds(0)) == std::future_status::ready) settle();
    if (!opening()) stepMusicDuck(engine_.time().unscaledDelta);
}

void Audio::shutdown() {
    // The helper must be done with the backend before it is replaced below.
    settle();
    if (!outputOpen_) return;
    // Whatever still sounds stops with the device; what is left is silent.
    backend_ = makeSilentBackend();
    std::string error;
    (void)backend_->open(AudioFormat{}, error);
    outputOpen_ = false;
    hasMusic_ = false;
    // The handles belonged to the old backend. The entries stay, so names and lengths are still
    // found.
    for (Effect& effect : effects_) effect.handle = -1;
}

}  // namespace rf
