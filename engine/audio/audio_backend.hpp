#pragma once
// What Audio asks of the machine's sound output. The desktop build plays through SDL_mixer
// (mixer_backend.cpp); the browser, which has SDL2 but not SDL_mixer, through SDL2's own audio
// (sdl_audio_backend.cpp). A sound file is a 16-bit WAV or, where the download counts (the page),
// Ogg Vorbis: SDL_mixer reads both, the SDL2 backend reads them through sound_file.hpp, so both
// backends take the same files.
//
// Nothing here may allocate or block in playEffect or the volumes: they run inside the frame.
// Loading happens at start-up, before play.

#include <filesystem>
#include <memory>
#include <string>

namespace rf {

struct AudioFormat {
    int frequency = 44100;   // sample frames a second
    int channels = 2;        // interleaved; samples are signed 16-bit, native byte order
    int bufferFrames = 256;  // the device's buffer: a new sound waits one or two of these, 6 to 12 ms
};

class AudioBackend {
public:
    // Effects that can sound at once; one more is dropped rather than cutting another short.
    static constexpr int kChannels = 16;

    AudioBackend() = default;
    AudioBackend(const AudioBackend&) = delete;
    AudioBackend& operator=(const AudioBackend&) = delete;
    virtual ~AudioBackend() = default;  // closes the output

    // False, with the reason in `error`, when there is no output to open.
    virtual bool open(const AudioFormat& wanted, std::string& error) = 0;
    // The format the output really has (the wanted one until it opens).
    [[nodiscard]] virtual AudioFormat format() const = 0;

    // A handle for playEffect, or -1 with the reason in `error`.
    virtual int loadEffect(const std::filesystem::path& file, std::string& error) = 0;
    // How long a loaded effect lasts; 0 where the output does not know (the silent one).
    [[nodiscard]] virtual float effectSeconds(int handle) const = 0;
    // Starts the effect on a free channel at `volume`, 0 (silence) to 1 (the file as it is),
    // under the master volume; a handle of -1 plays nothing.
    virtual void playEffect(int handle, float volume) = 0;

    // One music loop at a time; loading another replaces it.
    virtual bool loadMusic(const std::filesystem::path& file, std::string& error) = 0;
    // Loops the music from its start, fading in; stopping fades it out.
    virtual void startMusic(float fadeSeconds) = 0;
    virtual void stopMusic(float fadeSeconds) = 0;
    // The music's own level, 0 to 1, under the master volume and the fades (lowered while a
    // sting plays). Called once a frame while it changes: the output glides between values.
    virtual void setMusicVolume(float volume) = 0;

    // 0 (silence) to 1 (the files as they are), for effects and music alike.
    virtual void setMasterVolume(float volume) = 0;
};

// The machine's sound output (SDL_mixer on the desktop, SDL2's own audio in the browser).
[[nodiscard]] std::unique_ptr<AudioBackend> makeDeviceBackend();
// The output on SDL2's own audio, mixed by us: the browser's device backend. The desktop builds
// it too, so that its tests hear both backends.
[[nodiscard]] std::unique_ptr<AudioBackend> makeSdlAudioBackend();
// An output that accepts everything and plays nothing: headless tools, tests, no device.
[[nodiscard]] std::unique_ptr<AudioBackend> makeSilentBackend();

// For a helper thread that opened or loaded an output, once it is done with it: frees what the
// sound library kept for that thread (SDL's error text of a failed open, for one), which a thread
// SDL did not start would otherwise leave behind.
void releaseAudioThread();

}  // namespace rf
