/*
 * Turns a sound file on disk into interleaved 16-bit samples at the file's own rate and channel
 * count. readSoundFile picks one of two readers by extension; each decodes into a buffer its
 * library allocated, wraps that buffer in a unique_ptr with the matching deleter, and copies the
 * samples out. soundFileOf only chooses a path, so a sound with neither file is reported when it
 * is read.
 */
#include "engine/audio/sound_file.hpp"

#include <SDL.h>
// Debian's stb_vorbis.h holds the decoder too; its code comes from the stb library.
#define STB_VORBIS_HEADER_ONLY
#include <stb_vorbis.h>

#include <algorithm>
#include <cstdlib>
#include <memory>
#include <system_error>

namespace rf {
namespace {

std::optional<SoundSamples> readVorbis(const std::filesystem::path& file, std::string& error) {
    int channels = 0;
    int frequency = 0;
    short* decoded = nullptr;
    const int frames = stb_vorbis_decode_filename(file.string().c_str(), &channels, &frequency, &decoded);
    // Taken over before the checks, so that every return below frees the buffer.
    const std::unique_ptr<short, decltype(&std::free)> owned(decoded, &std::free);
    if (frames < 0 || decoded == nullptr || channels <= 0 || frequency <= 0) {
        std::error_code ignored;
        // A failed decode does not tell a missing file from a bad one, so the file system decides
        // the message.
        error = std::filesystem::is_regular_file(file, ignored) ? "not an Ogg Vorbis file" : "no such file";
        return std::nullopt;
    }
    SoundSamples sound{frequency, channels, {}};
    // A frame holds one sample per channel: 1000 stereo frames are 2000 shorts.
    sound.samples.assign(decoded, decoded + static_cast<std::size_t>(frames) * static_cast<std::size_t>(channels));
    return sound;
}

std::optional<SoundSamples> readWav(const std::filesystem::path& file, std::string& error) {
    SDL_AudioSpec spec{};
    Uint8* buffer = nullptr;
    Uint32 length = 0;
    if (SDL_LoadWAV(file.string().c_str(), &spec, &buffer, &length) == nullptr) {
        error = SDL_GetError();
        return std::nullopt;
    }
    const std::unique_ptr<Uint8, decltype(&SDL_FreeWAV)> owned(buffer, &SDL_FreeWAV);
    // Whatever the file's sample format, 16-bit samples at its own rate and channels.
    SDL_AudioCVT cvt{};
    const int built = SDL_BuildAudioCVT(&cvt, spec.format, spec.channels, spec.freq, AUDIO_S16SYS, spec.channels,
                                        spec.freq);
    if (built < 0) {
        error = SDL_GetError();
        return std::nullopt;
    }
    // SDL converts in place, so the buffer must hold the largest intermediate result, length times
    // len_mult.
    std::vector<Uint8> bytes(static_cast<std::size_t>(length) *
                             static_cast<std::size_t>(std::max(cvt.len_mult, 1)));
    std::copy(buffer, buffer + length, bytes.begin());
    std::size_t converted = length;
    // 0 means the samples already are 16-bit in native order, and the copied bytes serve as they
    // are.
    if (built == 1) {
        cvt.buf = bytes.data();
        cvt.len = static_cast<int>(length);
        if (SDL_ConvertAudio(&cvt) != 0) {
            error = SDL_GetError();
            return std::nullopt;
        }
        converted = static_cast<std::size_t>(cvt.len_cvt);
    }
    // Bytes to samples: 2000 bytes give 1000. An odd last byte is dropped here, and the copy below
    // counts from the samples so as not to overrun them.
    SoundSamples sound{spec.freq, spec.channels, std::vector<std::int16_t>(converted / sizeof(std::int16_t))};
    std::copy_n(bytes.data(), sound.samples.size() * sizeof(std::int16_t),
                reinterpret_cast<Uint8*>(sound.samples.data()));
    return sound;
}

}  // namespace

std::optional<SoundSamples> readSoundFile(const std::filesystem::path& file, std::string& error) {
    return file.extension() == ".ogg" ? readVorbis(file, error) : readWav(file, error);
}

std::filesystem::path soundFileOf(const std::filesystem::path& folder, const std::string& name) {
    std::error_code ignored;
    const std::filesystem::path ogg = folder / (name + ".ogg");
    // With an error code the test gives false instead of throwing, so a failed lookup falls back
    // to the WAV path.
    return std::filesystem::is_regular_file(ogg, ignored) ? ogg : folder / (name + ".wav");
}

}  // namespace rf
