/*
 * Walks the farmer off the platform edge and checks when the effects of the fall happen, then
 * checks that hitting the kill floor twice fails the level once. The first test samples the scene
 * after each frame and measures from the traced "Falling" event, so the schedule is relative to
 * the fall and not to the test's start.
 */
#include "farmer_scene.hpp"

namespace rf::game::test {
namespace {

using FallSequence = FarmerScene;

struct Sample {
    double time;
    float radius;
    bool colliderOn;
    bool following;
    bool gameOver;
};

// The first sampled time at which `pick` holds, or -1.
template <typename Pick>
double firstTime(const std::vector<Sample>& samples, Pick pick) {
    for (const Sample& s : samples) {
        if (pick(s)) return s.time;
    }
    return -1.0;
}

TEST_F(FallSequence, WidensReportsAndDropsOnSchedule) {
    frames(1);
    // Once the farmer faces +x its probes lie 0.6 to either side: 2.6 is over the cube that ends
    // at x = 3, 3.8 is past it.
    root->transform().setPosition({3.2f, 2.0f, 0.0f});  // the back probe just over the last cube
    holdJoystick({400, 300}, {550, 300});

    std::vector<Sample> samples;
    while (engine.time().time < 3.0) {
        frames(1);
        samples.push_back(
            {engine.time().time, capsule->radius(), capsule->enabled(), follow->isFollowing(), manager->GameOver});
    }
    const std::optional<double> fell = traceTime("player_mode", "\"Falling\"");
    ASSERT_TRUE(fell.has_value());
    const double t0 = *fell;

    // The delays are whole numbers of 1/60 s frames (0.1 s is 6, 0.4 s is 24, 1.2 s is 72), hence
    // the tight tolerance. A change that never came gives -1 and fails.
    EXPECT_NEAR(firstTime(samples, [](const Sample& s) { return s.radius > 1.9f; }), t0 + 0.1, 1e-6);
    EXPECT_FLOAT_EQ(capsule->radius(), 2.0f);
    EXPECT_NEAR(firstTime(samples, [](const Sample& s) { return s.gameOver; }), t0 + 0.4, 1e-6);
    EXPECT_NEAR(firstTime(samples, [](const Sample& s) { return !s.colliderOn; }), t0 + 0.4, 1e-6);
    EXPECT_NEAR(firstTime(samples, [](const Sample& s) { return !s.following; }), t0 + 0.4, 1e-6);
    // The collider is also on before the fall, so only samples past t0 + 0.5 can show it coming
    // back.
    EXPECT_NEAR(firstTime(samples, [t0](const Sample& s) { return s.time > t0 + 0.5 && s.colliderOn; }), t0 + 1.2,
                1e-6);

    const std::optional<double> failed = traceTime("level_failed");
    ASSERT_TRUE(failed.has_value());
    EXPECT_NEAR(*failed, t0 + 0.4, 1e-6);
    ASSERT_EQ(traceOf("level_failed").size(), 1u);
    EXPECT_NE(traceOf("level_failed").front().find("\"cause\":\"fall\""), std::string::npos);
    EXPECT_FALSE(follow->isFollowing());  // still, until the next reset
}

TEST_F(FallSequence, KillFloorReportsOnceAndAlwaysLogs) {
    frames(1);
    farmer->FellToDeath();
    EXPECT_TRUE(manager->GameOver);
    farmer->FellToDeath();

    std::size_t logged = 0;
    for (const std::string& line : traceOf("log")) {
        logged += line.find("\"FellToDeath\"") != std::string::npos ? 1 : 0;
    }
    // Both calls log, but only the first one reports the failure.
    EXPECT_EQ(logged, 2u);
    EXPECT_EQ(traceOf("level_failed").size(), 1u);
}

}  // namespace
}  // namespace rf::game::test
