#include "engine/audio/audio.hpp"

#include <algorithm>
#include <cassert>
#include <utility>

#include "engine/core/engine.hpp"
#include "engine/core/log.hpp"

namespace rf {

Audio::Audio(Engine& engine, std::unique_ptr<AudioBackend> backend, const AudioFormat& format)
    : engine_(engine), backend_(std::move(backend)) {
    assert(backend_ && "Audio needs a backend");
    std::string error;
    outputOpen_ = backend_->open(format, error);
    if (!outputOpen_) {
        log::warn("no sound output (", error, "); the game plays silent");
        backend_ = makeSilentBackend();
        (void)backend_->open(format, error);
    }
}

void Audio::loadBank(const SoundBank& bank) {
    std::error_code ignored;
    if (!std::filesystem::is_directory(bank.folder, ignored)) {
        log::warn("no sound files in ", bank.folder.string(), "; the game plays silent");
        return;
    }
    std::string failed;
    auto note = [&failed](std::string_view name, const std::string& why) {
        failed += failed.empty() ? "" : ", ";
        failed += std::string(name) + " (" + why + ")";
    };
    for (const std::string_view name : bank.effects) {
        const std::filesystem::path file = bank.folder / (std::string(name) + ".wav");
        std::string error;
        const int handle = backend_->loadEffect(file, error);
        if (handle < 0) note(name, error);
        effects_.push_back({std::string(name), handle});
    }
    if (!bank.music.empty()) {
        std::string error;
        hasMusic_ = backend_->loadMusic(bank.folder / (std::string(bank.music) + ".wav"), error);
        if (!hasMusic_) note(bank.music, error);
        if (hasMusic_ && musicOn_) backend_->startMusic(kMusicFadeInSeconds);
    }
    if (!failed.empty()) log::warn("sounds not loaded from ", bank.folder.string(), ": ", failed);
}

void Audio::play(std::string_view name) {
    if (!effectsOn_) return;
    engine_.trace().event("sound").field("name", name);
    const auto found =
        std::find_if(effects_.begin(), effects_.end(), [name](const Effect& effect) { return effect.name == name; });
    if (found != effects_.end()) backend_->playEffect(found->handle);
}

void Audio::setMusicOn(bool on) {
    if (on == musicOn_) return;
    musicOn_ = on;
    engine_.trace().event("music").field("on", on);
    if (!hasMusic_) return;
    if (on) {
        backend_->startMusic(kMusicFadeInSeconds);
    } else {
        backend_->stopMusic(kMusicFadeOutSeconds);
    }
}

void Audio::setMasterVolume(float volume) {
    masterVolume_ = std::clamp(volume, 0.0f, 1.0f);
    backend_->setMasterVolume(masterVolume_);
}

void Audio::shutdown() {
    if (!outputOpen_) return;
    // Whatever still sounds stops with the device; what is left is silent.
    backend_ = makeSilentBackend();
    std::string error;
    (void)backend_->open(AudioFormat{}, error);
    outputOpen_ = false;
    hasMusic_ = false;
    for (Effect& effect : effects_) effect.handle = -1;
}

}  // namespace rf
