#pragma once
// A sound file's samples as the file holds them: a WAV (SDL2 reads it) or Ogg Vorbis (stb_vorbis
// decodes it; the page's sounds are Ogg, a tenth of the WAVs' download). Read at load, never
// during play.

#include <cstdint>
#include <filesystem>
#include <optional>
#include <string>
#include <vector>

namespace rf {

struct SoundSamples {
    int frequency = 0;
    int channels = 0;
    std::vector<std::int16_t> samples;  // interleaved, native byte order
};

// The samples, or nothing with the reason in `error`. The kind is told by the extension
// (.ogg: Ogg Vorbis; anything else is read as a WAV).
[[nodiscard]] std::optional<SoundSamples> readSoundFile(const std::filesystem::path& file, std::string& error);

// `<folder>/<name>.ogg` where there is one, else `<folder>/<name>.wav`.
[[nodiscard]] std::filesystem::path soundFileOf(const std::filesystem::path& folder, const std::string& name);

}  // namespace rf
