// The desktop's sound output on SDL_mixer: preloaded chunks on a fixed set of channels, one
// music stream. SDL and SDL_mixer stay inside this file.
//
// SDL_mixer is loaded when the output first opens rather than linked: it and the libraries it
// brings (its MIDI, MP3, FLAC and Opus decoders and theirs, some 16 in all) would cost every
// start of the program several milliseconds of loading before main, while the output opens on a
// helper thread anyway (Audio). A machine without it plays silent, like one without a device.

#include <SDL.h>
#include <SDL_mixer.h>
#include <dlfcn.h>

#include <algorithm>
#include <cmath>
#include <string>
#include <vector>

#include "engine/audio/audio_backend.hpp"

namespace rf {
namespace {

constexpr const char* kMixerLibrary = "libSDL2_mixer-2.0.so.0";

// The functions of SDL_mixer's that the backend calls, looked up once; kept for the process.
struct Mixer {
    std::string error;  // empty once every function is found
    decltype(&::Mix_OpenAudioDevice) OpenAudioDevice = nullptr;
    decltype(&::Mix_QuerySpec) QuerySpec = nullptr;
    decltype(&::Mix_AllocateChannels) AllocateChannels = nullptr;
    decltype(&::Mix_CloseAudio) CloseAudio = nullptr;
    decltype(&::Mix_LoadWAV) LoadWAV = nullptr;
    decltype(&::Mix_FreeChunk) FreeChunk = nullptr;
    decltype(&::Mix_PlayChannel) PlayChannel = nullptr;
    decltype(&::Mix_Playing) Playing = nullptr;
    decltype(&::Mix_Volume) Volume = nullptr;
    decltype(&::Mix_HaltChannel) HaltChannel = nullptr;
    decltype(&::Mix_MasterVolume) MasterVolume = nullptr;
    decltype(&::Mix_LoadMUS) LoadMUS = nullptr;
    decltype(&::Mix_FreeMusic) FreeMusic = nullptr;
    decltype(&::Mix_FadeInMusic) FadeInMusic = nullptr;
    decltype(&::Mix_FadeOutMusic) FadeOutMusic = nullptr;
    decltype(&::Mix_HaltMusic) HaltMusic = nullptr;
    decltype(&::Mix_FadingMusic) FadingMusic = nullptr;
    decltype(&::Mix_PlayingMusic) PlayingMusic = nullptr;
    decltype(&::Mix_VolumeMusic) VolumeMusic = nullptr;
};

template <typename Function>
void find(void* library, const char* name, Function& function, std::string& missing) {
    function = reinterpret_cast<Function>(::dlsym(library, name));
    if (function == nullptr) missing += missing.empty() ? name : std::string(", ") + name;
}

Mixer loadMixer() {
    Mixer m;
    void* library = ::dlopen(kMixerLibrary, RTLD_NOW | RTLD_LOCAL);
    if (library == nullptr) {
        const char* why = ::dlerror();
        m.error = std::string("SDL_mixer did not load: ") + (why != nullptr ? why : kMixerLibrary);
        return m;
    }
    std::string missing;
    find(library, "Mix_OpenAudioDevice", m.OpenAudioDevice, missing);
    find(library, "Mix_QuerySpec", m.QuerySpec, missing);
    find(library, "Mix_AllocateChannels", m.AllocateChannels, missing);
    find(library, "Mix_CloseAudio", m.CloseAudio, missing);
    find(library, "Mix_LoadWAV", m.LoadWAV, missing);
    find(library, "Mix_FreeChunk", m.FreeChunk, missing);
    find(library, "Mix_PlayChannel", m.PlayChannel, missing);
    find(library, "Mix_Playing", m.Playing, missing);
    find(library, "Mix_Volume", m.Volume, missing);
    find(library, "Mix_HaltChannel", m.HaltChannel, missing);
    find(library, "Mix_MasterVolume", m.MasterVolume, missing);
    find(library, "Mix_LoadMUS", m.LoadMUS, missing);
    find(library, "Mix_FreeMusic", m.FreeMusic, missing);
    find(library, "Mix_FadeInMusic", m.FadeInMusic, missing);
    find(library, "Mix_FadeOutMusic", m.FadeOutMusic, missing);
    find(library, "Mix_HaltMusic", m.HaltMusic, missing);
    find(library, "Mix_FadingMusic", m.FadingMusic, missing);
    find(library, "Mix_PlayingMusic", m.PlayingMusic, missing);
    find(library, "Mix_VolumeMusic", m.VolumeMusic, missing);
    if (!missing.empty()) m.error = std::string(kMixerLibrary) + " lacks " + missing;
    return m;
}

const Mixer& mixer() {
    static const Mixer loaded = loadMixer();  // on whichever thread opens the output first
    return loaded;
}

struct ChunkFree {
    void operator()(Mix_Chunk* chunk) const { mixer().FreeChunk(chunk); }
};
struct MusicFree {
    void operator()(Mix_Music* music) const { mixer().FreeMusic(music); }
};

int milliseconds(float seconds) { return static_cast<int>(std::lround(std::max(seconds, 0.0f) * 1000.0f)); }

// SDL_mixer's volume steps, 0 to MIX_MAX_VOLUME.
int level(float volume) { return static_cast<int>(std::lround(std::clamp(volume, 0.0f, 1.0f) * MIX_MAX_VOLUME)); }

class MixerBackend final : public AudioBackend {
public:
    ~MixerBackend() override { close(); }

    bool open(const AudioFormat& wanted, std::string& error) override {
        close();
        if (!mixer().error.empty()) {
            error = mixer().error;
            return false;
        }
        if (SDL_InitSubSystem(SDL_INIT_AUDIO) != 0) {
            error = SDL_GetError();
            return false;
        }
        // No format changes allowed: SDL converts if the hardware wants another, so the samples
        // SDL_mixer hands on are always the ones asked for.
        if (mixer().OpenAudioDevice(wanted.frequency, AUDIO_S16SYS, wanted.channels, wanted.bufferFrames, nullptr,
                                    0) != 0) {
            error = Mix_GetError();
            SDL_QuitSubSystem(SDL_INIT_AUDIO);
            return false;
        }
        open_ = true;
        format_ = wanted;
        int frequency = 0;
        Uint16 sampleFormat = 0;
        int channels = 0;
        if (mixer().QuerySpec(&frequency, &sampleFormat, &channels) != 0) {
            format_.frequency = frequency;
            format_.channels = channels;
        }
        mixer().AllocateChannels(kChannels);
        return true;
    }

    [[nodiscard]] AudioFormat format() const override { return format_; }

    int loadEffect(const std::filesystem::path& file, std::string& error) override {
        std::unique_ptr<Mix_Chunk, ChunkFree> chunk(mixer().LoadWAV(file.string().c_str()));
        if (!chunk) {
            error = Mix_GetError();
            return -1;
        }
        chunks_.push_back(std::move(chunk));
        return static_cast<int>(chunks_.size()) - 1;
    }

    [[nodiscard]] float effectSeconds(int handle) const override {
        if (handle < 0 || handle >= static_cast<int>(chunks_.size())) return 0.0f;
        const auto bytesPerSecond = static_cast<float>(format_.frequency * format_.channels) * sizeof(Sint16);
        return static_cast<float>(chunks_[static_cast<std::size_t>(handle)]->alen) / bytesPerSecond;
    }

    void playEffect(int handle, float volume) override {
        if (handle < 0 || handle >= static_cast<int>(chunks_.size())) return;
        // The channel's volume is set before it starts, so the first samples are mixed at it:
        // only this thread starts channels, so a free one stays free in between. Every channel
        // busy: the effect is dropped.
        for (int channel = 0; channel < kChannels; ++channel) {
            if (mixer().Playing(channel) != 0) continue;
            mixer().Volume(channel, level(volume));
            (void)mixer().PlayChannel(channel, chunks_[static_cast<std::size_t>(handle)].get(), 0);
            return;
        }
    }

    bool loadMusic(const std::filesystem::path& file, std::string& error) override {
        mixer().HaltMusic();
        music_.reset(mixer().LoadMUS(file.string().c_str()));
        if (!music_) error = Mix_GetError();
        return music_ != nullptr;
    }

    void startMusic(float fadeSeconds) override {
        if (!music_) return;
        // Fading in over a fade-out would wait for the fade-out to end, inside the frame.
        if (mixer().FadingMusic() == MIX_FADING_OUT) mixer().HaltMusic();
        if (mixer().PlayingMusic() != 0) return;
        (void)mixer().FadeInMusic(music_.get(), -1, milliseconds(fadeSeconds));
    }

    void stopMusic(float fadeSeconds) override {
        if (mixer().PlayingMusic() == 0) return;
        if (mixer().FadeOutMusic(milliseconds(fadeSeconds)) == 0) mixer().HaltMusic();
    }

    void setMusicVolume(float volume) override {
        musicVolume_ = std::clamp(volume, 0.0f, 1.0f);
        mixer().VolumeMusic(level(master_ * musicVolume_));
    }

    void setMasterVolume(float volume) override {
        master_ = std::clamp(volume, 0.0f, 1.0f);
        mixer().MasterVolume(level(master_));  // chunks only: the music has its own volume
        mixer().VolumeMusic(level(master_ * musicVolume_));
    }

private:
    void close() {
        if (!open_) return;
        mixer().HaltChannel(-1);
        mixer().HaltMusic();
        chunks_.clear();
        music_.reset();
        mixer().CloseAudio();
        SDL_QuitSubSystem(SDL_INIT_AUDIO);
        open_ = false;
    }

    bool open_ = false;
    AudioFormat format_;
    float master_ = 1.0f;
    float musicVolume_ = 1.0f;
    std::vector<std::unique_ptr<Mix_Chunk, ChunkFree>> chunks_;
    std::unique_ptr<Mix_Music, MusicFree> music_;
};

}  // namespace

std::unique_ptr<AudioBackend> makeDeviceBackend() { return std::make_unique<MixerBackend>(); }

}  // namespace rf
