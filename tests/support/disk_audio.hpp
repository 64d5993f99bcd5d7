#pragma once
// SDL's disk audio driver for a test: while a DiskAudio lives, a sound output that opens writes
// its samples (signed 16-bit, interleaved) to a raw file instead of a device, in real time, so
// that a test can hear what the game played without any sound hardware.

#include <algorithm>
#include <chrono>
#include <cstdint>
#include <cstdio>
#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <iterator>
#include <string>
#include <thread>
#include <vector>

namespace rf::test {

// Sets SDL_AUDIODRIVER for its lifetime and puts back what was there (the tests run with the
// dummy driver, so that nothing they play is heard).
class AudioDriverScope {
public:
    explicit AudioDriverScope(const char* driver) {
        if (const char* was = std::getenv("SDL_AUDIODRIVER")) previous_ = was;
        ::setenv("SDL_AUDIODRIVER", driver, 1);
    }
    AudioDriverScope(const AudioDriverScope&) = delete;
    AudioDriverScope& operator=(const AudioDriverScope&) = delete;
    ~AudioDriverScope() {
        if (previous_.empty()) {
            ::unsetenv("SDL_AUDIODRIVER");
        } else {
            ::setenv("SDL_AUDIODRIVER", previous_.c_str(), 1);
        }
    }

private:
    std::string previous_;
};

class DiskAudio {
public:
    explicit DiskAudio(std::filesystem::path file) : file_(std::move(file)) {
        std::filesystem::remove(file_);
        ::setenv("SDL_DISKAUDIOFILE", file_.string().c_str(), 1);
    }
    DiskAudio(const DiskAudio&) = delete;
    DiskAudio& operator=(const DiskAudio&) = delete;
    ~DiskAudio() {
        ::unsetenv("SDL_DISKAUDIOFILE");
        std::error_code ignored;
        std::filesystem::remove(file_, ignored);
    }

    // Sample frames written so far. SDL writes through a buffered stdio stream: flushing every
    // stream of the process first makes the file's size the driver's true position.
    [[nodiscard]] std::size_t frames(int channels) const {
        std::fflush(nullptr);
        std::error_code missing;
        const auto bytes = std::filesystem::file_size(file_, missing);
        return missing
                   ? 0
                   : static_cast<std::size_t>(bytes) / (sizeof(std::int16_t) * static_cast<std::size_t>(channels));
    }

    // Waits in real time until `count` frames are written; false after five seconds without.
    bool waitForFrames(std::size_t count, int channels) const {
        const auto giveUp = std::chrono::steady_clock::now() + std::chrono::seconds(5);
        while (frames(channels) < count) {
            if (std::chrono::steady_clock::now() > giveUp) return false;
            std::this_thread::sleep_for(std::chrono::milliseconds(5));
        }
        return true;
    }

    // The loudest sample (absolute value) in frames [from, from + count) of what is written.
    [[nodiscard]] int peak(std::size_t from, std::size_t count, int channels) const {
        std::ifstream in(file_, std::ios::binary);
        const std::vector<char> bytes{std::istreambuf_iterator<char>(in), std::istreambuf_iterator<char>()};
        const std::size_t samples = bytes.size() / sizeof(std::int16_t);
        const auto perFrame = static_cast<std::size_t>(channels);
        int loudest = 0;
        for (std::size_t i = from * perFrame; i < std::min(samples, (from + count) * perFrame); ++i) {
            std::int16_t sample = 0;
            std::copy_n(bytes.data() + i * sizeof sample, sizeof sample, reinterpret_cast<char*>(&sample));
            loudest = std::max(loudest, std::abs(static_cast<int>(sample)));
        }
        return loudest;
    }

private:
    AudioDriverScope driver_{"disk"};
    std::filesystem::path file_;
};

}  // namespace rf::test
