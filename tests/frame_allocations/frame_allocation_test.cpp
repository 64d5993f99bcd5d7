// The real game scene, level 5 started with a tap and left to crumble under the standing farmer:
// the settled frames after its zone 1 is gone take no heap allocation, nor, once the game has
// been through them before, do the frames in which zone 1 falls cube by cube (bodies and colliders
// added and removed, sequences started, contacts delivered): what they build comes from pools that
// the first time through filled. Bullet's own memory counts too: its free lists take from
// operator new, and Bullet, asked for blocks all the while, gets them from those lists.
#include <gtest/gtest.h>

#include <filesystem>
#include <fstream>

#include "app/headless_session.hpp"
#include "engine/physics/bullet_memory.hpp"
#include "tests/support/counting_new.hpp"

namespace rf::test {
namespace {

constexpr double kFrameSeconds = 1.0 / 60.0;

class LevelFiveFrames : public ::testing::Test {
protected:
    void SetUp() override {
        script_ = std::filesystem::temp_directory_path() /
                  (std::string(::testing::UnitTest::GetInstance()->current_test_info()->name()) + ".jsonl");
        std::ofstream(script_) << R"({"t": 1.0, "type": "tap", "x": 540.0, "y": 1170.0})" << '\n';
        startGame();
    }
    // A new game in the same process, the one before it gone.
    void startGame() {
        session_.reset();
        app::Options options;
        options.command = app::Command::Sim;
        options.level = 5;
        options.input = script_.string();
        options.seconds = 1e6;
        options.secondsGiven = true;
        session_ = std::make_unique<app::HeadlessSession>(options);
    }
    void TearDown() override {
        session_.reset();
        std::filesystem::remove(script_);
    }

    void runUntil(double seconds) { session_->runUntil(seconds); }
    // The most any one frame allocated, from now until `seconds`, and Bullet's blocks meanwhile.
    std::uint64_t mostAllocatedInAFrameUntil(double seconds) {
        std::uint64_t most = 0;
        Engine& engine = session_->engine();
        const physics::BulletMemoryCounts before = physics::bulletMemoryCounts();
        while (engine.time().time + 1e-9 < seconds) {
            const AllocationWindow allocations;
            engine.frame(kFrameSeconds);
            most = std::max(most, allocations.count());
        }
        const physics::BulletMemoryCounts after = physics::bulletMemoryCounts();
        bulletRequests_ = after.requests - before.requests;
        bulletFromHeap_ = after.fromHeap - before.fromHeap;
        return most;
    }

    std::uint64_t bulletRequests_ = 0;
    std::uint64_t bulletFromHeap_ = 0;

    std::filesystem::path script_;
    std::unique_ptr<app::HeadlessSession> session_;
};

TEST_F(LevelFiveFrames, ZoneOneFallingAllocatesNothingTheSecondTimeThrough) {
    runUntil(12.0);
    startGame();
    runUntil(4.0);
    EXPECT_EQ(mostAllocatedInAFrameUntil(12.0), 0u);
    EXPECT_GT(bulletRequests_, 0u);  // cubes became bodies: Bullet was asked for memory
    EXPECT_EQ(bulletFromHeap_, 0u);
}

TEST_F(LevelFiveFrames, SettledFramesAfterZoneOneAllocateNothing) {
    runUntil(32.0);
    EXPECT_EQ(mostAllocatedInAFrameUntil(34.0), 0u);
    EXPECT_EQ(bulletFromHeap_, 0u);
}

}  // namespace
}  // namespace rf::test
