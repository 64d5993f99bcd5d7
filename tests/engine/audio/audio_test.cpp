// What the game sees of the audio whatever the machine has: the trace, the switches, and an
// output or sound files that are not there.

#include <gtest/gtest.h>

#include <filesystem>
#include <string>
#include <vector>

#include "engine/audio/audio.hpp"
#include "engine/audio/sound_listener.hpp"
#include "engine/core/engine.hpp"
#include "engine/core/log.hpp"
#include "engine/core/scene_object.hpp"
#include "tests/support/disk_audio.hpp"

namespace rf::test {
namespace {

// Each test plays an Audio against the fixture's engine and then checks what it left behind: the
// engine's trace, kept in memory, the warnings caught from the log, or both. The Audio is local to
// the test or to a block inside it, so it is destroyed before the engine it was given. No test
// runs a frame, which is why the expected trace lines carry time and frame zero.
class AudioTest : public ::testing::Test {
protected:
    AudioTest() { engine.trace().keepInMemory(); }

    [[nodiscard]] std::vector<std::string> warnings() const { return warnings_; }

    Engine engine;

private:
    std::vector<std::string> warnings_;
    // Declared after warnings_, which its callback fills, so it is destroyed first and the
    // callback cannot reach a dead vector.
    log::Capture capture_{[this](log::Level level, std::string_view message) {
        if (level == log::Level::Warn) warnings_.emplace_back(message);
    }};
};

TEST_F(AudioTest, TracesEffectsWhileOnAndMusicWhenItsSwitchChanges) {
    Audio audio(engine, makeSilentBackend());
    audio.play("pickup");
    audio.setEffectsOn(false);
    audio.play("kick");  // off: neither played nor traced
    audio.setEffectsOn(true);
    audio.play("not_in_any_bank");  // traced all the same, so that the trace is the game's
    audio.setMusicOn(true);
    audio.setMusicOn(true);
    audio.setMusicOn(false);

    const std::vector<std::string> expected{
        R"({"t":0,"frame":0,"type":"sound","name":"pickup","volume":1})",
        R"({"t":0,"frame":0,"type":"sound","name":"not_in_any_bank","volume":1})",
        R"({"t":0,"frame":0,"type":"music","on":true})",
        R"({"t":0,"frame":0,"type":"music","on":false})",
    };
    EXPECT_EQ(engine.trace().lines(), expected);
    EXPECT_TRUE(warnings().empty());
}

TEST_F(AudioTest, AnOutputThatWillNotOpenIsOneWarningAndSilence) {
    {
        const AudioDriverScope noDevice("no_such_driver");
        Audio audio(engine, makeDeviceBackend());
        EXPECT_FALSE(audio.outputOpen());
        audio.loadBank({std::filesystem::temp_directory_path(), {}, ""});
        audio.setMusicOn(true);
        audio.play("pickup");
        audio.setMasterVolume(0.5f);
        engine.shutdown();
    }
    // Counted after the block, so a second warning from the shutdown or from the Audio's
    // destructor would fail it as well.
    ASSERT_EQ(warnings().size(), 1u);
    EXPECT_NE(warnings()[0].find("no sound output"), std::string::npos) << warnings()[0];
    EXPECT_EQ(engine.trace().lines().size(), 2u) << "music and sound are traced on a silent machine too";
}

TEST_F(AudioTest, MissingSoundFilesAreNamedInOneWarning) {
    const std::filesystem::path folder = std::filesystem::temp_directory_path() / "rf-audio-missing-files";
    std::filesystem::create_directories(folder);
    Audio audio(engine, makeSilentBackend());
    audio.loadBank({folder, {"tap", "kick"}, "music"});
    audio.loadBank({folder / "nowhere", {"tap"}, ""});
    std::filesystem::remove_all(folder);

    const std::vector<std::string> seen = warnings();
    ASSERT_FALSE(seen.empty());
    const std::string& files = seen[seen.size() - 2];
    for (const char* name : {"tap (", "kick (", "music ("})
        EXPECT_NE(files.find(name), std::string::npos) << files;
    EXPECT_NE(seen.back().find("no sound files in"), std::string::npos) << seen.back();
}

// The documented curve: in full beside the listener, half at 12 units, all but gone at 70.
TEST(AudioFalloff, FollowsItsCurve) {
    const struct {
        float distance;
        float volume;
    } cases[] = {{0.0f, 1.0f},  {2.0f, 1.0f},  {7.0f, 0.8f},  {12.0f, 0.5f},
                 {22.0f, 0.2f}, {32.0f, 0.1f}, {72.0f, 0.02f}};
    for (const auto& c : cases) EXPECT_NEAR(Audio::distanceVolume(c.distance), c.volume, 1e-6f) << c.distance;
    EXPECT_LT(Audio::distanceVolume(70.0f), 0.025f);
    for (float d = 0.0f; d < 100.0f; d += 0.5f)
        EXPECT_GE(Audio::distanceVolume(d), Audio::distanceVolume(d + 0.5f));
}

// What each play is traced with: the world's effects by their distance from the listener (a
// SoundListener's object), nothing between them and the interface's, silence while hushed.
TEST_F(AudioTest, TheWorldsEffectsAreTracedAtTheVolumeTheyPlay) {
    auto& audio = engine.addSubsystem<Audio>(engine, makeSilentBackend());
    audio.playAt("hammer_strike", Vec3{0.0f, 0.0f, 70.0f});  // no listener yet: in full

    SceneObject& farmer = engine.scene().createObject("Farmer");
    farmer.addComponent<SoundListener>();
    EXPECT_EQ(audio.listener(), &farmer);
    farmer.transform().setPosition({0.0f, 1.0f, 4.0f});
    audio.playAt("hammer_strike", Vec3{1.0f, 1.0f, 5.0f});   // beside it
    audio.playAt("hammer_strike", Vec3{0.0f, 1.0f, 16.0f});  // 12 units on
    audio.playAt("hammer_strike", Vec3{0.0f, 7.0f, 74.0f});  // across the gap, 70.3 units
    audio.play("button_tap");
    audio.hushWorld(true);
    audio.playAt("baddie_rebound", Vec3{1.0f, 1.0f, 5.0f});
    audio.play("level_failed");
    audio.hushWorld(false);
    audio.playAt("baddie_rebound", Vec3{1.0f, 1.0f, 5.0f});
    farmer.setActive(false);  // deaf no more: the world plays in full
    EXPECT_EQ(audio.listener(), nullptr);
    audio.playAt("hammer_strike", Vec3{0.0f, 1.0f, 16.0f});

    const std::vector<std::string> expected{
        R"({"t":0,"frame":0,"type":"sound","name":"hammer_strike","volume":1})",
        R"({"t":0,"frame":0,"type":"sound","name":"hammer_strike","volume":1})",
        R"({"t":0,"frame":0,"type":"sound","name":"hammer_strike","volume":0.5})",
        R"({"t":0,"frame":0,"type":"sound","name":"hammer_strike","volume":0.021})",
        R"({"t":0,"frame":0,"type":"sound","name":"button_tap","volume":1})",
        R"({"t":0,"frame":0,"type":"sound","name":"baddie_rebound","volume":0})",
        R"({"t":0,"frame":0,"type":"sound","name":"level_failed","volume":1})",
        R"({"t":0,"frame":0,"type":"sound","name":"baddie_rebound","volume":1})",
        R"({"t":0,"frame":0,"type":"sound","name":"hammer_strike","volume":1})",
    };
    EXPECT_EQ(engine.trace().lines(), expected);
}

// Records what Audio asks of the output; every effect lasts half a second.
class RecordingBackend final : public AudioBackend {
public:
    struct Seen {
        std::vector<float> effectVolumes;
        std::vector<float> musicVolumes;
    };
    explicit RecordingBackend(Seen& seen) : seen_(seen) {}
    bool open(const AudioFormat&, std::string&) override { return true; }
    [[nodiscard]] AudioFormat format() const override { return {}; }
    int loadEffect(const std::filesystem::path&, std::string&) override { return 0; }
    [[nodiscard]] float effectSeconds(int) const override { return 0.5f; }
    void playEffect(int, float volume) override { seen_.effectVolumes.push_back(volume); }
    bool loadMusic(const std::filesystem::path&, std::string&) override { return true; }
    void startMusic(float) override {}
    void stopMusic(float) override {}
    void setMusicVolume(float volume) override { seen_.musicVolumes.push_back(volume); }
    void setMasterVolume(float) override {}

private:
    Seen& seen_;
};

// A sting ducks the music while it sounds and lets it back after; a plain effect does not, and
// effects too faint to hear take no channel.
TEST_F(AudioTest, TheMusicDucksUnderAStingAndComesBack) {
    RecordingBackend::Seen seen;
    auto& audio = engine.addSubsystem<Audio>(engine, std::make_unique<RecordingBackend>(seen));
    audio.loadBank({std::filesystem::temp_directory_path(), {"tap", "cleared"}, "music"});
    audio.setMusicOn(true);
    auto runFor = [this](double seconds) {
        for (double t = 0.0; t < seconds - 1e-9; t += 1.0 / 60.0) engine.frame(1.0 / 60.0);
    };

    audio.play("tap");
    runFor(0.5);
    EXPECT_TRUE(seen.musicVolumes.empty());
    EXPECT_FLOAT_EQ(audio.musicDuck(), 1.0f);

    audio.playSting("cleared");
    runFor(Audio::kMusicDuckSeconds + 2.0 / 60.0);
    EXPECT_FLOAT_EQ(audio.musicDuck(), Audio::kMusicDuckVolume);
    runFor(0.3);  // the sting still sounds
    EXPECT_FLOAT_EQ(audio.musicDuck(), Audio::kMusicDuckVolume);
    runFor(0.1 + 0.4);
    EXPECT_GT(audio.musicDuck(), Audio::kMusicDuckVolume);
    EXPECT_LT(audio.musicDuck(), 1.0f);
    runFor(Audio::kMusicRecoverSeconds);
    EXPECT_FLOAT_EQ(audio.musicDuck(), 1.0f);
    ASSERT_FALSE(seen.musicVolumes.empty());
    EXPECT_FLOAT_EQ(seen.musicVolumes.back(), 1.0f);
    for (std::size_t i = 1; i < seen.musicVolumes.size(); ++i) {
        EXPECT_LE(std::abs(seen.musicVolumes[i] - seen.musicVolumes[i - 1]), 0.2f) << "a frame's step at " << i;
    }

    SceneObject& farmer = engine.scene().createObject("Farmer");
    farmer.addComponent<SoundListener>();
    audio.playAt("tap", Vec3{0.0f, 0.0f, 150.0f});  // traced, but too faint for a channel
    const std::vector<float> played{1.0f, 1.0f};
    EXPECT_EQ(seen.effectVolumes, played);
}

}  // namespace
}  // namespace rf::test
