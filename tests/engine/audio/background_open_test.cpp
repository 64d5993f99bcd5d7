// An output opened on a helper thread while the game starts: what the game does meanwhile is
// traced as ever, heard only once the output is open, and the switches it set take effect then.

#include <gtest/gtest.h>

#include <future>
#include <memory>
#include <string>
#include <thread>
#include <vector>

#include "engine/audio/audio.hpp"
#include "engine/core/engine.hpp"
#include "engine/core/log.hpp"

namespace rf::test {
namespace {

// What the game asked of the output, in order; open() waits until the test lets it finish.
struct Calls {
    std::vector<std::string> seen;
    std::promise<bool> openResult;  // true: it opens
};

class GatedBackend final : public AudioBackend {
public:
    explicit GatedBackend(Calls& calls) : calls_(calls), result_(calls.openResult.get_future()) {}

    bool open(const AudioFormat& wanted, std::string& error) override {
        format_ = wanted;
        const bool opens = result_.get();
        if (!opens) error = "no device here";
        return opens;
    }
    [[nodiscard]] AudioFormat format() const override { return format_; }
    int loadEffect(const std::filesystem::path& file, std::string&) override {
        calls_.seen.push_back("load " + file.filename().string());
        return 0;
    }
    [[nodiscard]] float effectSeconds(int) const override { return 0.0f; }
    void playEffect(int, float) override { calls_.seen.push_back("play"); }
    bool loadMusic(const std::filesystem::path&, std::string&) override { return true; }
    void startMusic(float) override { calls_.seen.push_back("start music"); }
    void stopMusic(float) override { calls_.seen.push_back("stop music"); }
    void setMusicVolume(float volume) override { calls_.seen.push_back("music volume " + std::to_string(volume)); }
    void setMasterVolume(float volume) override { calls_.seen.push_back("volume " + std::to_string(volume)); }

private:
    Calls& calls_;
    std::future<bool> result_;
    AudioFormat format_;
};

class BackgroundOpenTest : public ::testing::Test {
protected:
    BackgroundOpenTest() { engine.trace().keepInMemory(); }

    // The folder need not hold the files: the fake backend loads any name.
    [[nodiscard]] static SoundBank bank() { return {std::filesystem::temp_directory_path(), {"tap"}, "music"}; }

    Engine engine;
    Calls calls;
    std::vector<std::string> captured;
    log::Capture capture{[this](log::Level level, std::string_view message) {
        if (level == log::Level::Warn) captured.emplace_back(message);
    }};
};

TEST_F(BackgroundOpenTest, WhileOpeningEffectsAreTracedNotHeardAndTheSwitchesWaitForTheOutput) {
    Audio audio(engine, std::make_unique<GatedBackend>(calls), bank());
    audio.play("tap");
    audio.setMusicOn(true);
    audio.setMasterVolume(0.5f);
    audio.beginFrame();  // still opening: nothing changes
    EXPECT_TRUE(calls.seen.empty());

    calls.openResult.set_value(true);
    EXPECT_TRUE(audio.outputOpen());  // waits for the opening
    audio.beginFrame();
    audio.play("tap");
    const std::vector<std::string> expected{"load tap.wav", "start music", "volume 0.500000", "play"};
    EXPECT_EQ(calls.seen, expected);
    const std::vector<std::string> trace{
        R"({"t":0,"frame":0,"type":"sound","name":"tap","volume":1})",
        R"({"t":0,"frame":0,"type":"music","on":true})",
        R"({"t":0,"frame":0,"type":"sound","name":"tap","volume":1})",
    };
    EXPECT_EQ(engine.trace().lines(), trace);
}

// Whether the machine has a sound device must not show in the game's record: the warning reaches
// the console only, not the log's captures (a trace among them).
TEST_F(BackgroundOpenTest, AnOutputThatWillNotOpenGoesSilentWithoutAWordInTheCaptures) {
    {
        Audio audio(engine, std::make_unique<GatedBackend>(calls), bank());
        audio.setMusicOn(true);
        calls.openResult.set_value(false);
        engine.shutdown();  // waits for the opening, then closes
        EXPECT_FALSE(audio.outputOpen());
        audio.play("tap");
    }
    EXPECT_TRUE(calls.seen.empty()) << calls.seen.front();
    EXPECT_TRUE(captured.empty()) << captured.front();
    EXPECT_EQ(engine.trace().lines().size(), 2u);
}

// Torn down while the output is still opening: the helper thread ends before the backend goes.
TEST_F(BackgroundOpenTest, DestroyedWhileOpeningWaitsForTheHelper) {
    auto audio = std::make_unique<Audio>(engine, std::make_unique<GatedBackend>(calls), bank());
    std::thread release([this] { calls.openResult.set_value(true); });
    audio.reset();
    release.join();
    EXPECT_EQ(calls.seen, std::vector<std::string>{"load tap.wav"});
}

}  // namespace
}  // namespace rf::test
