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

// Counts the opens that reach it.
class CountingOutput final : public AudioBackend {
public:
    explicit CountingOutput(int& opens) : opens_(opens) {}
    bool open(const AudioFormat& wanted, std::string&) override {
        ++opens_;
        format_ = wanted;
        return true;
    }
    [[nodiscard]] AudioFormat format() const override { return format_; }
    int loadEffect(const std::filesystem::path&, std::string&) override { return 0; }
    [[nodiscard]] float effectSeconds(int) const override { return 0.0f; }
    void playEffect(int, float) override {}
    bool loadMusic(const std::filesystem::path&, std::string&) override { return true; }
    void startMusic(float) override {}
    void stopMusic(float) override {}
    void setMusicVolume(float) override {}
    void setMasterVolume(float) override {}

private:
    int& opens_;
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
