// Both outputs - SDL_mixer's (the desktop's) and the one on SDL2's own audio (the browser's) -
// heard through SDL's disk driver: no sound device needed, the samples land in a file in real time.

#include <gtest/gtest.h>
#include <unistd.h>

#include <cmath>
#include <cstdint>
#include <filesystem>
#include <fstream>
#include <memory>
#include <ostream>
#include <string>
#include <vector>

#include <chrono>
#include <thread>

#include "engine/audio/audio.hpp"
#include "engine/core/engine.hpp"
#include "engine/core/scene_object.hpp"
#include "tests/support/disk_audio.hpp"

namespace rf::test {
namespace {

constexpr int kRate = 44100;
constexpr int kLoud = 3000;  // well above any rounding noise, well below the sine's peak

// A mono 16-bit WAV of a 440 Hz sine at half scale (or of silence, at 0).
void writeSine(const std::filesystem::path& file, double seconds, double amplitude = 16000.0) {
    const auto frames = static_cast<std::uint32_t>(seconds * kRate);
    std::ofstream out(file, std::ios::binary);
    auto u32 = [&out](std::uint32_t v) { out.write(reinterpret_cast<const char*>(&v), 4); };
    auto u16 = [&out](std::uint16_t v) { out.write(reinterpret_cast<const char*>(&v), 2); };
    out.write("RIFF", 4);
    u32(36 + frames * 2);
    out.write("WAVEfmt ", 8);
    u32(16);
    u16(1);  // PCM
    u16(1);  // mono
    u32(kRate);
    u32(kRate * 2);
    u16(2);
    u16(16);
    out.write("data", 4);
    u32(frames * 2);
    for (std::uint32_t i = 0; i < frames; ++i) {
        u16(static_cast<std::uint16_t>(
            static_cast<std::int16_t>(amplitude * std::sin(i * 2.0 * M_PI * 440.0 / kRate))));
    }
}

struct Backend {
    const char* name;
    std::unique_ptr<AudioBackend> (*make)();
};

void PrintTo(const Backend& backend, std::ostream* out) { *out << backend.name; }

class DiskOutputTest : public ::testing::TestWithParam<Backend> {
protected:
    DiskOutputTest() {
        std::filesystem::create_directories(folder_);
        writeSine(folder_ / "blip.wav", 0.3);
        writeSine(folder_ / "loop.wav", 0.2);
        writeSine(folder_ / "hush.wav", 1.0, 0.0);  // a sting that leaves only the music to hear
    }
    ~DiskOutputTest() override { std::filesystem::remove_all(folder_); }

    [[nodiscard]] std::filesystem::path folder() const { return folder_; }
    [[nodiscard]] static std::unique_ptr<AudioBackend> backend() { return GetParam().make(); }

    Engine engine;
    DiskAudio disk{std::filesystem::temp_directory_path() /
                   ("rf-disk-audio-" + std::to_string(::getpid()) + ".raw")};

private:
    std::filesystem::path folder_ = std::filesystem::temp_directory_path() /
                                    ("rf-disk-audio-sounds-" + std::to_string(::getpid()));
};

TEST_P(DiskOutputTest, AnEffectSoundsWithinTwoBuffersOfItsStart) {
    Audio audio(engine, backend());
    ASSERT_TRUE(audio.outputOpen());
    audio.loadBank({folder(), {"blip"}, ""});
    const AudioFormat format = audio.format();
    ASSERT_TRUE(disk.waitForFrames(4 * format.bufferFrames, format.channels));
    EXPECT_EQ(disk.peak(0, disk.frames(format.channels), format.channels), 0) << "nothing plays yet";

    const std::size_t start = disk.frames(format.channels);
    audio.play("blip");
    const auto window = static_cast<std::size_t>(2 * format.bufferFrames);
    ASSERT_TRUE(disk.waitForFrames(start + window, format.channels));
    EXPECT_GT(disk.peak(start, window, format.channels), kLoud);
}

TEST_P(DiskOutputTest, MasterVolumeZeroSilencesEffects) {
    Audio audio(engine, backend());
    ASSERT_TRUE(audio.outputOpen());
    audio.loadBank({folder(), {"blip"}, ""});
    audio.setMasterVolume(0.0f);
    const AudioFormat format = audio.format();
    const std::size_t start = disk.frames(format.channels);
    audio.play("blip");
    ASSERT_TRUE(disk.waitForFrames(start + kRate / 4, format.channels));
    EXPECT_EQ(disk.peak(start, kRate / 4, format.channels), 0);
}

TEST_P(DiskOutputTest, MusicLoopsUntilItsSwitchFadesItOut) {
    Audio audio(engine, backend());
    ASSERT_TRUE(audio.outputOpen());
    audio.loadBank({folder(), {}, "loop"});
    audio.setMusicOn(true);
    const AudioFormat format = audio.format();
    const std::size_t start = disk.frames(format.channels);
    // The loop is 0.2 s long: a tenth of a second around 1.5 s in is from its eighth pass.
    const std::size_t later = start + kRate * 3 / 2;
    ASSERT_TRUE(disk.waitForFrames(later + kRate / 10, format.channels));
    EXPECT_GT(disk.peak(later, kRate / 10, format.channels), kLoud);

    audio.setMusicOn(false);
    // SDL_mixer fades in steps of its own (ours sample by sample): a tenth of a second more is enough.
    const std::size_t faded = disk.frames(format.channels) +
                              static_cast<std::size_t>((Audio::kMusicFadeOutSeconds + 0.1f) * kRate);
    ASSERT_TRUE(disk.waitForFrames(faded + kRate / 5, format.channels));
    EXPECT_EQ(disk.peak(faded, kRate / 5, format.channels), 0);
}

// The sine peaks at 16000: halfway out on the falloff curve it peaks at half that.
TEST_P(DiskOutputTest, AnEffectInTheWorldPlaysAtItsDistancesVolume) {
    Audio audio(engine, backend());
    ASSERT_TRUE(audio.outputOpen());
    audio.loadBank({folder(), {"blip"}, ""});
    SceneObject& ears = engine.scene().createObject("Ears");
    audio.setListener(&ears);
    const AudioFormat format = audio.format();
    const auto blip = static_cast<std::size_t>(0.3 * format.frequency);

    const std::size_t near = disk.frames(format.channels);
    audio.playAt("blip", Vec3{1.0f, 0.0f, 0.0f});
    ASSERT_TRUE(disk.waitForFrames(near + blip + 2 * format.bufferFrames, format.channels));
    const std::size_t far = disk.frames(format.channels);
    audio.playAt("blip", Vec3{0.0f, 0.0f, 12.0f});
    ASSERT_TRUE(disk.waitForFrames(far + blip + 2 * format.bufferFrames, format.channels));

    EXPECT_NEAR(disk.peak(near, far - near, format.channels), 16000, 800);
    EXPECT_NEAR(disk.peak(far, blip + 2 * format.bufferFrames, format.channels), 8000, 800);
}

// A silent sting leaves the music alone in the mix: once engine frames (paced by the clock) have
// moved the duck down, what is mixed next is the loop at the duck's level.
TEST_P(DiskOutputTest, TheMusicDucksUnderASting) {
    Audio audio(engine, backend());
    ASSERT_TRUE(audio.outputOpen());
    audio.loadBank({folder(), {"hush"}, "loop"});
    audio.setMusicOn(true);
    const AudioFormat format = audio.format();
    const std::size_t begun = disk.frames(format.channels);
    const auto rate = static_cast<std::size_t>(format.frequency);
    // Past the fade-in: the loop in full.
    ASSERT_TRUE(disk.waitForFrames(begun + rate * 13 / 10, format.channels));
    const std::size_t start = disk.frames(format.channels);
    EXPECT_NEAR(disk.peak(start - rate / 5, rate / 5, format.channels), 16000, 800);

    audio.playSting("hush");
    const auto giveUp = std::chrono::steady_clock::now() + std::chrono::seconds(5);
    auto last = std::chrono::steady_clock::now();
    while (audio.musicDuck() > Audio::kMusicDuckVolume) {
        ASSERT_LT(std::chrono::steady_clock::now(), giveUp);
        std::this_thread::sleep_for(std::chrono::milliseconds(5));
        const auto now = std::chrono::steady_clock::now();
        engine.frame(std::chrono::duration<double>(now - last).count());
        audio.beginFrame();
        last = now;
    }
    // No more frames: the duck holds. Four buffers on, past our output's 10 ms glide.
    const std::size_t ducked = disk.frames(format.channels) + 4 * static_cast<std::size_t>(format.bufferFrames);
    ASSERT_TRUE(disk.waitForFrames(ducked + rate / 5, format.channels));
    const double level = 16000.0 * Audio::kMusicDuckVolume;
    EXPECT_NEAR(disk.peak(ducked, rate / 5, format.channels), level, level * 0.1);
}

INSTANTIATE_TEST_SUITE_P(Outputs, DiskOutputTest,
                         ::testing::Values(Backend{"SdlMixer", &makeDeviceBackend},
                                           Backend{"SdlAudio", &makeSdlAudioBackend}),
                         [](const ::testing::TestParamInfo<Backend>& info) {
                             return std::string(info.param.name);
                         });

}  // namespace
}  // namespace rf::test
