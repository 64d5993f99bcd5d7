// The desktop's sound output on SDL_mixer: preloaded chunks on a fixed set of channels, one
// music stream. SDL and SDL_mixer stay inside this file.

#include <SDL.h>
#include <SDL_mixer.h>

#include <algorithm>
#include <cmath>
#include <vector>

#include "engine/audio/audio_backend.hpp"

namespace rf {
namespace {

struct ChunkFree {
    void operator()(Mix_Chunk* chunk) const { Mix_FreeChunk(chunk); }
};
struct MusicFree {
    void operator()(Mix_Music* music) const { Mix_FreeMusic(music); }
};

int milliseconds(float seconds) { return static_cast<int>(std::lround(std::max(seconds, 0.0f) * 1000.0f)); }

class MixerBackend final : public AudioBackend {
public:
    ~MixerBackend() override { close(); }

    bool open(const AudioFormat& wanted, std::string& error) override {
        close();
        if (SDL_InitSubSystem(SDL_INIT_AUDIO) != 0) {
            error = SDL_GetError();
            return false;
        }
        // No format changes allowed: SDL converts if the hardware wants another, so the samples
        // SDL_mixer hands on are always the ones asked for.
        if (Mix_OpenAudioDevice(wanted.frequency, AUDIO_S16SYS, wanted.channels, wanted.bufferFrames, nullptr, 0) != 0) {
            error = Mix_GetError();
            SDL_QuitSubSystem(SDL_INIT_AUDIO);
            return false;
        }
        open_ = true;
        format_ = wanted;
        int frequency = 0;
        Uint16 sampleFormat = 0;
        int channels = 0;
        if (Mix_QuerySpec(&frequency, &sampleFormat, &channels) != 0) {
            format_.frequency = frequency;
            format_.channels = channels;
        }
        Mix_AllocateChannels(kChannels);
        return true;
    }

    [[nodiscard]] AudioFormat format() const override { return format_; }

    int loadEffect(const std::filesystem::path& file, std::string& error) override {
        std::unique_ptr<Mix_Chunk, ChunkFree> chunk(Mix_LoadWAV(file.string().c_str()));
        if (!chunk) {
            error = Mix_GetError();
            return -1;
        }
        chunks_.push_back(std::move(chunk));
        return static_cast<int>(chunks_.size()) - 1;
    }

    void playEffect(int handle) override {
        if (handle < 0 || handle >= static_cast<int>(chunks_.size())) return;
        // -1 when every channel is busy: that effect is dropped.
        (void)Mix_PlayChannel(-1, chunks_[static_cast<std::size_t>(handle)].get(), 0);
    }

    bool loadMusic(const std::filesystem::path& file, std::string& error) override {
        Mix_HaltMusic();
        music_.reset(Mix_LoadMUS(file.string().c_str()));
        if (!music_) error = Mix_GetError();
        return music_ != nullptr;
    }

    void startMusic(float fadeSeconds) override {
        if (!music_) return;
        // Fading in over a fade-out would wait for the fade-out to end, inside the frame.
        if (Mix_FadingMusic() == MIX_FADING_OUT) Mix_HaltMusic();
        if (Mix_PlayingMusic() != 0) return;
        (void)Mix_FadeInMusic(music_.get(), -1, milliseconds(fadeSeconds));
    }

    void stopMusic(float fadeSeconds) override {
        if (Mix_PlayingMusic() == 0) return;
        if (Mix_FadeOutMusic(milliseconds(fadeSeconds)) == 0) Mix_HaltMusic();
    }

    void setMasterVolume(float volume) override {
        const int level = static_cast<int>(std::lround(std::clamp(volume, 0.0f, 1.0f) * MIX_MAX_VOLUME));
        Mix_MasterVolume(level);  // chunks only: the music has its own volume
        Mix_VolumeMusic(level);
    }

private:
    void close() {
        if (!open_) return;
        Mix_HaltChannel(-1);
        Mix_HaltMusic();
        chunks_.clear();
        music_.reset();
        Mix_CloseAudio();
        SDL_QuitSubSystem(SDL_INIT_AUDIO);
        open_ = false;
    }

    bool open_ = false;
    AudioFormat format_;
    std::vector<std::unique_ptr<Mix_Chunk, ChunkFree>> chunks_;
    std::unique_ptr<Mix_Music, MusicFree> music_;
};

}  // namespace

std::unique_ptr<AudioBackend> makeDeviceBackend() { return std::make_unique<MixerBackend>(); }

}  // namespace rf
