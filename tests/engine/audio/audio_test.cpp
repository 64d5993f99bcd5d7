// What the game sees of the audio whatever the machine has: the trace, the switches, and an
// output or sound files that are not there.

#include <gtest/gtest.h>

#include <filesystem>
#include <string>
#include <vector>

#include "engine/audio/audio.hpp"
#include "engine/core/engine.hpp"
#include "engine/core/log.hpp"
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
    // Already on, so this call adds no line: the three music calls leave two, on and then off.
    audio.setMusicOn(true);
    audio.setMusicOn(false);

    const std::vector<std::string> expected{
        R"({"t":0,"frame":0,"type":"sound","name":"pickup"})",
        R"({"t":0,"frame":0,"type":"sound","name":"not_in_any_bank"})",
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

    // A named copy, because warnings() returns by value and the reference taken below must point
    // into something that lasts.
    const std::vector<std::string> seen = warnings();
    ASSERT_FALSE(seen.empty());
    const std::string& files = seen[seen.size() - 2];
    for (const char* name : {"tap (", "kick (", "music ("}) EXPECT_NE(files.find(name), std::string::npos) << files;
    EXPECT_NE(seen.back().find("no sound files in"), std::string::npos) << seen.back();
}

}  // namespace
}  // namespace rf::test
