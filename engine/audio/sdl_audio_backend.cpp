// The sound output on SDL2's own audio, for builds without SDL_mixer (the browser's): effects and
// the music loop (WAV or Ogg Vorbis) converted once, at load, to the device's format, and mixed in the device's
// callback on a fixed set of voices. Nothing is allocated after loading; starting an effect only
// takes a free voice under the device's lock. SDL stays inside this file.

#include <SDL.h>

#include <algorithm>
#include <array>
#include <cmath>
#include <cstdint>
#include <optional>
#include <utility>
#include <vector>

#include "engine/audio/audio_backend.hpp"
#include "engine/audio/sound_file.hpp"

#ifdef __EMSCRIPTEN__
// Defined in sdl_audio_helpers.js: calling it makes the link keep the JavaScript helpers SDL2's
// audio uses (an SDL2 built outside emscripten does not name them itself).
extern "C" void rf_keep_sdl_audio_helpers();
#endif

namespace rf {
namespace {

using Samples = std::vector<std::int16_t>;  // interleaved, the device's channels and rate

// A sound file (WAV or Ogg Vorbis) in the device's format, or empty with the reason in `error`.
Samples loadConverted(const std::filesystem::path& file, const SDL_AudioSpec& device, std::string& error) {
    std::optional<SoundSamples> sound = readSoundFile(file, error);
    if (!sound) return {};
    SDL_AudioCVT cvt{};
    const int built = SDL_BuildAudioCVT(&cvt, AUDIO_S16SYS, static_cast<Uint8>(sound->channels), sound->frequency,
                                        AUDIO_S16SYS, device.channels, device.freq);
    if (built < 0) {
        error = SDL_GetError();
        return {};
    }
    if (built == 0) {
        if (sound->samples.empty()) error = "no samples";
        return std::move(sound->samples);
    }
    const std::size_t length = sound->samples.size() * sizeof(std::int16_t);
    std::vector<Uint8> bytes(length * static_cast<std::size_t>(std::max(cvt.len_mult, 1)));
    std::copy_n(reinterpret_cast<const Uint8*>(sound->samples.data()), length, bytes.begin());
    cvt.buf = bytes.data();
    cvt.len = static_cast<int>(length);
    if (SDL_ConvertAudio(&cvt) != 0) {
        error = SDL_GetError();
        return {};
    }
    Samples samples(static_cast<std::size_t>(cvt.len_cvt) / sizeof(std::int16_t));
    std::copy_n(bytes.data(), samples.size() * sizeof(std::int16_t), reinterpret_cast<Uint8*>(samples.data()));
    if (samples.empty()) error = "no samples";
    return samples;
}

class SdlAudioBackend final : public AudioBackend {
public:
    ~SdlAudioBackend() override { close(); }

    bool open(const AudioFormat& wanted, std::string& error) override {
        close();
#ifdef __EMSCRIPTEN__
        rf_keep_sdl_audio_helpers();
#endif
        if (SDL_InitSubSystem(SDL_INIT_AUDIO) != 0) {
            error = SDL_GetError();
            return false;
        }
        SDL_AudioSpec want{};
        want.freq = wanted.frequency;
        want.format = AUDIO_S16SYS;
        want.channels = static_cast<Uint8>(wanted.channels);
        want.samples = static_cast<Uint16>(wanted.bufferFrames);
        want.callback = &SdlAudioBackend::fill;
        want.userdata = this;
        // Rate and channels may follow the device (a browser's audio context has its own rate);
        // the samples stay 16-bit so that mixing is the same everywhere.
        device_ = SDL_OpenAudioDevice(nullptr, 0, &want, &spec_,
                                      SDL_AUDIO_ALLOW_FREQUENCY_CHANGE | SDL_AUDIO_ALLOW_CHANNELS_CHANGE);
        if (device_ == 0) {
            error = SDL_GetError();
            SDL_QuitSubSystem(SDL_INIT_AUDIO);
            return false;
        }
        format_ = AudioFormat{spec_.freq, spec_.channels, spec_.samples};
        SDL_PauseAudioDevice(device_, 0);
        return true;
    }

    [[nodiscard]] AudioFormat format() const override { return format_; }

    int loadEffect(const std::filesystem::path& file, std::string& error) override {
        if (device_ == 0) {
            error = "the output is not open";
            return -1;
        }
        Samples samples = loadConverted(file, spec_, error);
        if (samples.empty()) return -1;
        SDL_LockAudioDevice(device_);
        effects_.push_back(std::move(samples));
        SDL_UnlockAudioDevice(device_);
        return static_cast<int>(effects_.size()) - 1;
    }

    [[nodiscard]] float effectSeconds(int handle) const override {
        if (handle < 0 || handle >= static_cast<int>(effects_.size()) || spec_.freq <= 0) return 0.0f;
        const auto frames = effects_[static_cast<std::size_t>(handle)].size() /
                            std::max<std::size_t>(spec_.channels, 1);
        return static_cast<float>(frames) / static_cast<float>(spec_.freq);
    }

    void playEffect(int handle, float volume) override {
        if (device_ == 0 || handle < 0 || handle >= static_cast<int>(effects_.size())) return;
        SDL_LockAudioDevice(device_);
        // Every voice busy: this effect is dropped rather than cutting another short.
        const auto free = std::find_if(voices_.begin(), voices_.end(),
                                       [](const Voice& v) { return v.samples == nullptr; });
        const Samples& clip = effects_[static_cast<std::size_t>(handle)];
        if (free != voices_.end()) *free = Voice{clip.data(), clip.size(), 0, std::clamp(volume, 0.0f, 1.0f)};
        SDL_UnlockAudioDevice(device_);
    }

    bool loadMusic(const std::filesystem::path& file, std::string& error) override {
        if (device_ == 0) {
            error = "the output is not open";
            return false;
        }
        Samples samples = loadConverted(file, spec_, error);
        SDL_LockAudioDevice(device_);
        music_ = std::move(samples);
        musicAt_ = 0;
        musicPlaying_ = false;
        SDL_UnlockAudioDevice(device_);
        return !music_.empty();
    }

    void startMusic(float fadeSeconds) override {
        if (device_ == 0 || music_.empty()) return;
        SDL_LockAudioDevice(device_);
        if (!musicPlaying_ || musicTarget_ == 0.0f) {
            if (!musicPlaying_) {
                musicAt_ = 0;
                musicGain_ = 0.0f;
            }
            musicPlaying_ = true;
            fadeTo(1.0f, fadeSeconds);
        }
        SDL_UnlockAudioDevice(device_);
    }

    void stopMusic(float fadeSeconds) override {
        if (device_ == 0 || !musicPlaying_) return;
        SDL_LockAudioDevice(device_);
        fadeTo(0.0f, fadeSeconds);
        SDL_UnlockAudioDevice(device_);
    }

    void setMusicVolume(float volume) override {
        if (device_ != 0) SDL_LockAudioDevice(device_);
        musicVolumeTarget_ = std::clamp(volume, 0.0f, 1.0f);
        if (device_ != 0) SDL_UnlockAudioDevice(device_);
    }

    void setMasterVolume(float volume) override {
        if (device_ != 0) SDL_LockAudioDevice(device_);
        master_ = std::clamp(volume, 0.0f, 1.0f);
        if (device_ != 0) SDL_UnlockAudioDevice(device_);
    }

private:
    // The clip's samples stay where they are when the list of clips grows (a moved vector keeps
    // its buffer), so a voice may point into them.
    struct Voice {
        const std::int16_t* samples = nullptr;
        std::size_t size = 0;
        std::size_t at = 0;
        float gain = 1.0f;
    };

    // A new music volume is reached over this long, so that a frame's step does not click.
    static constexpr float kMusicVolumeGlideSeconds = 0.01f;

    // Under the device's lock.
    void fadeTo(float target, float seconds) {
        musicTarget_ = target;
        const float frames = std::max(seconds, 0.0f) * static_cast<float>(spec_.freq);
        musicStep_ = frames < 1.0f ? 1.0f : 1.0f / frames;
    }

    static void fill(void* self, Uint8* stream, int bytes) {
        static_cast<SdlAudioBackend*>(self)->mix(reinterpret_cast<std::int16_t*>(stream),
                                                 static_cast<std::size_t>(bytes) / sizeof(std::int16_t));
    }

    // Moves `value` one step of `step` toward `target`.
    static float glide(float value, float target, float step) {
        return value < target ? std::min(target, value + step) : std::max(target, value - step);
    }

    void mix(std::int16_t* out, std::size_t count) {
        const std::size_t channels = std::max<std::size_t>(spec_.channels, 1);
        const float volumeStep = 1.0f / std::max(kMusicVolumeGlideSeconds * static_cast<float>(spec_.freq), 1.0f);
        for (std::size_t i = 0; i < count; i += channels) {
            if (musicPlaying_ && musicGain_ != musicTarget_) {
                musicGain_ = glide(musicGain_, musicTarget_, musicStep_);
                if (musicGain_ == 0.0f && musicTarget_ == 0.0f) musicPlaying_ = false;
            }
            if (musicVolume_ != musicVolumeTarget_)
                musicVolume_ = glide(musicVolume_, musicVolumeTarget_, volumeStep);
            for (std::size_t c = 0; c < channels && i + c < count; ++c) {
                float sum = 0.0f;
                for (Voice& voice : voices_) {
                    if (voice.samples != nullptr) sum += voice.gain * voice.samples[voice.at + c];
                }
                if (musicPlaying_) sum += musicGain_ * musicVolume_ * music_[(musicAt_ + c) % music_.size()];
                out[i + c] = static_cast<std::int16_t>(std::clamp(sum * master_, -32768.0f, 32767.0f));
            }
            for (Voice& voice : voices_) {
                if (voice.samples == nullptr) continue;
                voice.at += channels;
                if (voice.at + channels > voice.size) voice = Voice{};
            }
            if (musicPlaying_) musicAt_ = (musicAt_ + channels) % music_.size();
        }
    }

    void close() {
        if (device_ == 0) return;
        SDL_CloseAudioDevice(device_);
        device_ = 0;
        voices_ = {};
        effects_.clear();
        music_.clear();
        SDL_QuitSubSystem(SDL_INIT_AUDIO);
    }

    SDL_AudioDeviceID device_ = 0;
    SDL_AudioSpec spec_{};
    AudioFormat format_;
    std::vector<Samples> effects_;
    std::array<Voice, kChannels> voices_{};
    Samples music_;
    std::size_t musicAt_ = 0;
    bool musicPlaying_ = false;
    float musicGain_ = 0.0f;
    float musicTarget_ = 0.0f;
    float musicStep_ = 1.0f;
    float musicVolume_ = 1.0f;  // the music's own level (Audio lowers it under a sting)
    float musicVolumeTarget_ = 1.0f;
    float master_ = 1.0f;
};

}  // namespace

std::unique_ptr<AudioBackend> makeSdlAudioBackend() { return std::make_unique<SdlAudioBackend>(); }

void releaseAudioThread() { SDL_TLSCleanup(); }

#ifdef __EMSCRIPTEN__
// The browser's output: SDL2's audio on the page's Web Audio context, which the browser starts at
// the player's first tap.
std::unique_ptr<AudioBackend> makeDeviceBackend() { return makeSdlAudioBackend(); }
#endif

}  // namespace rf
