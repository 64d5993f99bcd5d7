// The game's sound in the real scene, heard through SDL's disk driver (no sound device): a fence
// pickup sounds within a frame of its event, sound off keeps it silent, music off fades the loop
// out, and the settings panel's choices outlast a restart with the same data folder. The disk
// driver writes in real time, so these runs pace their frames to the clock.

#include <gtest/gtest.h>
#include <unistd.h>

#include <algorithm>
#include <chrono>
#include <string>
#include <thread>

#include "app/asset_paths.hpp"
#include "engine/audio/audio.hpp"
#include "engine/core/engine.hpp"
#include "engine/core/scene_object.hpp"
#include "engine/services/app_services.hpp"
#include "engine/ui/ui_text.hpp"
#include "game/flow/game_manager.hpp"
#include "game/flow/game_sounds.hpp"
#include "game/flow/global_state_manager.hpp"
#include "game/flow/settings_panel.hpp"
#include "tests/game_e2e/game_session.hpp"
#include "tests/support/disk_audio.hpp"

namespace rf::e2e {
namespace {

// Taps on a 1080 × 2340 screen: the gear on the click-to-play panel, the settings panel's rows
// and its Done button.
constexpr const char* kGear = R"({"type": "tap", "x": 930, "y": 150)";
constexpr const char* kMusicRow = R"({"type": "tap", "x": 540, "y": 1320)";
constexpr const char* kSoundRow = R"({"type": "tap", "x": 540, "y": 1170)";
constexpr const char* kHapticsRow = R"({"type": "tap", "x": 540, "y": 1020)";
constexpr const char* kDone = R"({"type": "tap", "x": 540, "y": 850)";

// A script line: `tap` (one of the above) at game time `t`.
std::string at(double t, const char* tap) { return std::string(tap) + ", \"t\": " + std::to_string(t) + "}\n"; }

// Loud enough to be a sound rather than rounding, far below any of the game's.
constexpr int kAudible = 200;

// Launches the game on `data`, opens the settings, taps `rows` in turn and closes them again.
void choose(const std::filesystem::path& data, std::initializer_list<const char*> rows) {
    std::string script = at(0.3, kGear);
    double t = 0.6;
    for (const char* row : rows) {
        script += at(t, row);
        t += 0.3;
    }
    script += at(t, kDone);
    GameSession session(script, data);
    session.runUntil(t + 0.2);
}

class SoundRuns : public ::testing::Test {
protected:
    // Frames until `seconds` of game time, each when the clock reaches it; `afterFrame` may stop
    // the run early by returning true.
    void runPaced(GameSession& session, double seconds, const std::function<bool()>& afterFrame = {}) {
        const auto start = std::chrono::steady_clock::now() - std::chrono::duration<double>(session.time());
        while (session.time() + 1e-9 < seconds) {
            session.frame();
            if (afterFrame && afterFrame()) return;
            std::this_thread::sleep_until(start + std::chrono::duration<double>(session.time()));
        }
    }

    // Whether the trace has a line of `type` after the first `from` lines.
    static bool tracedSince(GameSession& session, std::size_t from, std::string_view type) {
        const auto& lines = session.traceLines();
        const std::string wanted = "\"type\":\"" + std::string(type) + "\"";
        for (std::size_t i = from; i < lines.size(); ++i) {
            if (lines[i].find(wanted) != std::string::npos) return true;
        }
        return false;
    }

    TempFolder data;
    test::DiskAudio disk{std::filesystem::temp_directory_path() /
                         ("rf-e2e-disk-audio-" + std::to_string(::getpid()) + ".raw")};
};

// The game's list and tools/make_sounds.sh name the same files.
TEST(SoundFiles, EverySoundTheGamePlaysWasSynthesized) {
    for (const std::string_view name : game::kGameSoundNames) {
        EXPECT_TRUE(std::filesystem::is_regular_file(app::soundsFolder() / (std::string(name) + ".wav"))) << name;
    }
    EXPECT_TRUE(std::filesystem::is_regular_file(app::soundsFolder() / (std::string(game::kMusicName) + ".wav")));
}

// Over a whole ring of level 1 and the start of level 2, the volumes the trace gives each effect:
// the zone-2 hammers all but silent from the start of zone 1, faint from its far end, and plain
// once the farmer is beside them, the world hushed behind the cleared panel while its own sounds play in full, and heard
// again once the next level has begun.
TEST(WorldSounds, FadeWithTheFarmersDistanceAndHushBehindTheEndPanel) {
    TempFolder data;
    GameSession session(scriptText("ring_the_baddie.jsonl"), data.path());
    session.runUntil(35.0);
    const double sliding = session.first("slide_start").t;
    const double onZone2 = session.first("slide_stop").t;
    double cleared = 0.0;
    double nextLevel = 0.0;
    for (const TraceEvent& e : session.events("panel_shown")) {
        if (e.text("object") == "PanelCleared") cleared = e.t;
    }
    for (const TraceEvent& e : session.events("panel_hidden")) {
        if (e.text("object") == "PanelCleared") nextLevel = e.t;
    }
    ASSERT_GT(cleared, onZone2);
    ASSERT_GT(nextLevel, cleared);

    double firstFromZone1 = -1.0;
    double loudestFromZone1 = 0.0;
    double loudestOnZone2 = 0.0;
    double loudestBehindPanel = 0.0;
    double loudestAfter = 0.0;
    int hushed = 0;
    for (const TraceEvent& e : session.events("sound")) {
        const double volume = e.number("volume");
        ASSERT_GE(volume, 0.0) << e.text("name");
        ASSERT_LE(volume, 1.0) << e.text("name");
        const std::string name = e.text("name");
        if (name != "hammer_strike" && name != "baddie_rebound") {
            EXPECT_EQ(volume, 1.0) << name << " at " << e.t << " is not of the world";
            continue;
        }
        if (name == "hammer_strike" && e.t < sliding) {
            if (firstFromZone1 < 0.0) firstFromZone1 = volume;
            loudestFromZone1 = std::max(loudestFromZone1, volume);
        }
        if (name == "hammer_strike" && e.t > onZone2 && e.t < cleared)
            loudestOnZone2 = std::max(loudestOnZone2, volume);
        if (e.t >= cleared && e.t < nextLevel) {
            loudestBehindPanel = std::max(loudestBehindPanel, volume);
            ++hushed;
        }
        if (e.t > nextLevel) loudestAfter = std::max(loudestAfter, volume);
    }
    EXPECT_LT(firstFromZone1, 0.025) << "hammers 70 units away, at zone 1's start";
    EXPECT_LT(loudestFromZone1, 0.1) << "hammers a zone away";
    EXPECT_GT(loudestOnZone2, 0.3) << "hammers on the farmer's zone";
    EXPECT_GT(hushed, 0) << "the hammers strike on behind the panel";
    EXPECT_EQ(loudestBehindPanel, 0.0);
    EXPECT_GT(loudestAfter, 0.0);
}

TEST_F(SoundRuns, AFencePickupSoundsWithinAFrameOfItsEvent) {
    choose(data.path(), {kMusicRow});  // the music off, so that only the effects sound
    GameSession session(scriptText("ring_the_baddie.jsonl"), data.path(), 1, 1, app::SoundOutput::Device);
    const Audio& audio = *session.engine().subsystem<Audio>();
    ASSERT_TRUE(audio.outputOpen());
    const AudioFormat format = audio.format();

    std::size_t atPickup = 0;
    std::size_t seen = 0;
    runPaced(session, 4.0, [&] {
        const bool picked = tracedSince(session, seen, "pickup");
        seen = session.traceLines().size();
        if (picked) atPickup = disk.frames(format.channels);
        return picked;
    });
    ASSERT_EQ(session.first("pickup").text("kind"), "PickupFence");
    ASSERT_GT(atPickup, static_cast<std::size_t>(format.frequency)) << "the pickup comes seconds into the run";

    const auto oneFrame = static_cast<std::size_t>(format.frequency * kFrameSeconds);
    ASSERT_TRUE(disk.waitForFrames(atPickup + oneFrame, format.channels));
    // The tap's blip is long over: what sounds now is the pickup's.
    const auto halfSecond = static_cast<std::size_t>(format.frequency / 2);
    EXPECT_LT(disk.peak(atPickup - halfSecond, halfSecond - 2 * format.bufferFrames, format.channels), kAudible);
    EXPECT_GT(disk.peak(atPickup, oneFrame, format.channels), kAudible);
}

TEST_F(SoundRuns, SoundAndMusicOffStaySilentThroughTheRun) {
    choose(data.path(), {kMusicRow, kSoundRow});
    GameSession session(scriptText("ring_the_baddie.jsonl"), data.path(), 1, 1, app::SoundOutput::Device);
    const AudioFormat format = session.engine().subsystem<Audio>()->format();
    runPaced(session, 3.0);
    ASSERT_FALSE(session.events("pickup").empty());
    EXPECT_TRUE(session.events("sound").empty()) << "no effect starts with sound off";
    EXPECT_EQ(disk.peak(0, disk.frames(format.channels), format.channels), 0);
}

TEST_F(SoundRuns, MusicOffOnThePanelFadesTheLoopOut) {
    choose(data.path(), {kSoundRow});  // effects off: what sounds is the music
    const std::string script = at(1.5, kGear) + at(1.8, kMusicRow);
    GameSession session(script, data.path(), 1, 1, app::SoundOutput::Device);
    const AudioFormat format = session.engine().subsystem<Audio>()->format();
    const auto rate = static_cast<std::size_t>(format.frequency);

    runPaced(session, 1.5);
    const std::size_t playing = disk.frames(format.channels);
    EXPECT_GT(disk.peak(playing - rate / 2, rate / 2, format.channels), kAudible) << "the loop plays";

    runPaced(session, 1.9);
    ASSERT_EQ(session.events("music").back().line.find("on")->asBool(), false);
    const std::size_t off = disk.frames(format.channels);
    const std::size_t faded = off +
                              static_cast<std::size_t>((Audio::kMusicFadeOutSeconds + 0.1f) * format.frequency);
    ASSERT_TRUE(disk.waitForFrames(faded + rate / 4, format.channels));
    EXPECT_EQ(disk.peak(faded, rate / 4, format.channels), 0);
}

TEST_F(SoundRuns, TheSettingsOutlastARestartWithTheSameDataFolder) {
    choose(data.path(), {kMusicRow, kSoundRow, kHapticsRow});

    GameSession again(scriptText("ring_the_baddie.jsonl"), data.path());
    again.runUntil(2.6);
    const Audio& audio = *again.engine().subsystem<Audio>();
    EXPECT_FALSE(audio.musicOn());
    EXPECT_FALSE(audio.effectsOn());
    EXPECT_FALSE(game::GlobalStateManager::Instance().GetMusic());
    EXPECT_FALSE(game::GlobalStateManager::Instance().GetSound());
    EXPECT_TRUE(again.events("music").empty()) << "the music never came on";
    EXPECT_TRUE(again.events("sound").empty());
    // The pickup's feedback asked for a pulse; none is queued.
    const Haptics& haptics = again.engine().subsystem<AppServices>()->haptics();
    EXPECT_GT(haptics.totalRequested(), 0u);
    EXPECT_TRUE(haptics.pending().empty());
    again.object("/GameScripts").getComponent<game::SettingsPanel>()->OpenSettings();
    for (const char* row : {"MusicSwitch", "SoundSwitch", "HapticsSwitch"}) {
        const auto& state = again.object("/Canvas/PanelSettings/" + std::string(row) + "/State");
        EXPECT_EQ(state.getComponent<UiText>()->text(), "OFF") << row;
    }

    // And back on, for the next launch.
    choose(data.path(), {kMusicRow, kSoundRow, kHapticsRow});
    GameSession third("", data.path());
    third.runUntil(0.1);
    EXPECT_TRUE(third.engine().subsystem<Audio>()->musicOn());
    EXPECT_TRUE(third.engine().subsystem<AppServices>()->haptics().enabled());
}

// The debug panel's RESET puts the game state back to its defaults, music and sound on among
// them, and the audio follows the state at once; the player's stored choices are left alone, so
// the next launch is muted again.
TEST_F(SoundRuns, TheDebugResetSoundsAgainUntilTheNextLaunch) {
    choose(data.path(), {kMusicRow, kSoundRow});
    {
        GameSession muted("", data.path());
        muted.runUntil(0.5);
        const Audio& audio = *muted.engine().subsystem<Audio>();
        ASSERT_FALSE(audio.musicOn());
        muted.object("/GameScripts").getComponent<game::GameManager>()->DEBUG_RESET();
        EXPECT_TRUE(audio.musicOn());
        EXPECT_TRUE(audio.effectsOn());
        const auto music = muted.events("music");
        ASSERT_FALSE(music.empty());
        EXPECT_TRUE(music.back().line.find("on")->asBool());
    }
    GameSession next("", data.path());
    next.runUntil(0.1);
    EXPECT_FALSE(next.engine().subsystem<Audio>()->musicOn());
}

}  // namespace
}  // namespace rf::e2e
