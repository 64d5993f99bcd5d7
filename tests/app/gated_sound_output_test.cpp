// The window game's sound output opens once its first frame is shown: until the gate opens the
// opening waits (on Audio's helper thread), and a game that ends first never hangs on it.

#include <gtest/gtest.h>

#include <chrono>
#include <cstdlib>
#include <future>
#include <memory>
#include <string>

#include "app/game_runtime.hpp"
#include "app/gated_sound_output.hpp"

namespace rf::app {
namespace {

// Counts the opens that reach it (and, for the page's output, what comes after).
class CountingOutput final : public AudioBackend {
public:
    explicit CountingOutput(int& opens, bool opens_ok = true, std::string* seen = nullptr)
        : opens_(opens), ok_(opens_ok), seen_(seen) {}
    bool open(const AudioFormat& wanted, std::string& error) override {
        ++opens_;
        format_ = wanted;
        if (!ok_) error = "no audio context";
        return ok_;
    }
    [[nodiscard]] AudioFormat format() const override { return format_; }
    int loadEffect(const std::filesystem::path&, std::string&) override { return 0; }
    [[nodiscard]] float effectSeconds(int) const override { return 0.0f; }
    void playEffect(int, float) override { note("play"); }
    bool loadMusic(const std::filesystem::path&, std::string&) override { return true; }
    void startMusic(float) override { note("music"); }
    void stopMusic(float) override {}
    void setMusicVolume(float volume) override { note("music volume " + std::to_string(volume)); }
    void setMasterVolume(float volume) override { note("volume " + std::to_string(volume)); }

private:
    void note(const std::string& what) {
        if (seen_ != nullptr) *seen_ += what + "; ";
    }
    int& opens_;
    bool ok_;
    std::string* seen_;
    AudioFormat format_;
};

bool stillWaiting(const std::future<bool>& opening) {
    return opening.wait_for(std::chrono::milliseconds(50)) == std::future_status::timeout;
}

TEST(GatedSoundOutput, OpensOnlyOnceTheGateOpensOrItsPromiseIsGone) {
    for (const bool kept : {true, false}) {
        SCOPED_TRACE(kept ? "gate opened" : "promise gone");
        int opens = 0;
        auto gate = std::make_unique<std::promise<void>>();
        auto output = makeGatedOutput(std::make_unique<CountingOutput>(opens), gate->get_future().share());
        std::future<bool> opening = std::async(std::launch::async, [&output] {
            std::string error;
            return output->open(AudioFormat{}, error);
        });
        EXPECT_TRUE(stillWaiting(opening));
        EXPECT_EQ(opens, 0);
        if (kept) {
            gate->set_value();
        } else {
            gate.reset();
        }
        EXPECT_TRUE(opening.get());
        EXPECT_EQ(opens, 1);
    }
}

// The page's output: Audio's open costs nothing, the first sound that loads opens the device and
// gives it the volume asked for meanwhile; one that will not open fails every load and plays nothing.
TEST(OutputOpenedAtFirstLoad, OpensWithTheFirstSoundThatLoads) {
    int opens = 0;
    std::string seen;
    auto output = makeOutputOpenedAtFirstLoad(std::make_unique<CountingOutput>(opens, true, &seen));
    std::string error;
    ASSERT_TRUE(output->open(AudioFormat{22050, 1, 512}, error));
    output->setMasterVolume(0.5f);
    output->setMusicVolume(0.3f);
    output->playEffect(0, 1.0f);
    output->startMusic(1.0f);
    EXPECT_EQ(opens, 0);
    EXPECT_EQ(seen, "");
    EXPECT_EQ(output->format().frequency, 22050);
    EXPECT_EQ(output->loadEffect("tap.ogg", error), 0);
    EXPECT_EQ(output->loadEffect("kick.ogg", error), 0);
    output->playEffect(0, 1.0f);
    EXPECT_EQ(opens, 1);
    EXPECT_EQ(seen, "volume 0.500000; music volume 0.300000; play; ");

    int failedOpens = 0;
    std::string unheard;
    auto silent = makeOutputOpenedAtFirstLoad(std::make_unique<CountingOutput>(failedOpens, false, &unheard));
    ASSERT_TRUE(silent->open(AudioFormat{}, error));
    for (const char* file : {"tap.ogg", "kick.ogg"}) {
        error.clear();
        EXPECT_EQ(silent->loadEffect(file, error), -1);
        EXPECT_EQ(error, "no sound output: no audio context");
    }
    EXPECT_FALSE(silent->loadMusic("music.ogg", error));
    silent->playEffect(0, 1.0f);
    EXPECT_EQ(failedOpens, 1) << "tried once, not at every sound";
    EXPECT_EQ(unheard, "");
}

// A game that ends before its first frame (a bad scene, a trace that cannot be written) shuts
// Audio down, which waits for the opening: the gate must open first, or this never returns.
TEST(GatedSoundOutput, ARuntimeThatNeverShowedAFrameShutsDown) {
    setenv("SDL_AUDIODRIVER", "dummy", 1);
    RuntimeSettings settings;
    settings.sound = SoundOutput::DeviceAfterFirstFrame;
    auto ended = std::async(std::launch::async, [&settings] { GameRuntime runtime(settings); });
    ASSERT_EQ(ended.wait_for(std::chrono::seconds(20)), std::future_status::ready) << "the shutdown hangs";
    ended.get();
}

}  // namespace
}  // namespace rf::app
