// The hammer's rhythm: a strike 2 s after its first frame and then every 2.2 s, the lift taking
// over 0.2 s into each strike, world angles whatever its cell, and the one move it still makes
// after it has hit.

#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>
#include <string>
#include <vector>

#include "farmer_actor_scene.hpp"

namespace rf::game::test {
namespace {

const Quat kStrike = Quat::euler(HammerRotate::kStrikeAngles);
const Quat kRest = Quat::euler(HammerRotate::kRestAngles);

// Where the hammers stand: off the farmer's row, so that nothing touches them by accident.
constexpr Vec3 kAside{0.0f, 2.0f, 10.0f};

struct Sample {
    double t;
    bool tweening;
    std::size_t tweens;
    Quat pivot;
};

class HammerRotateTest : public FarmerActorScene {
protected:
    // Runs frames to game time `until`, sampling the pivot after each.
    std::vector<Sample> sample(const Hammer& hammer, double until) {
        std::vector<Sample> samples;
        while (engine.time().time + 1e-9 < until) {
            frames(1);
            samples.push_back({engine.time().time, tweens.isTweening(*hammer.pivot), tweens.activeCount(),
                               hammer.pivot->transform().rotation()});
        }
        return samples;
    }

    // The farmer's capsule reaches the head, exactly between two frames.
    void touch(const Hammer& hammer) { ComponentEvents::triggerEnter(*hammer.hazard, *capsule); }

    static std::vector<double> strikeStarts(const std::vector<Sample>& samples) {
        std::vector<double> starts;
        for (std::size_t i = 0; i < samples.size(); ++i) {
            if (samples[i].tweening && (i == 0 || !samples[i - 1].tweening)) {
                starts.push_back(samples[i].t);
            }
        }
        return starts;
    }
};

TEST_F(HammerRotateTest, StrikesEvery2_2sWithTheLiftTakingOver0_2sIn) {
    const Hammer hammer = addHammer(kAside);
    const std::vector<Sample> samples = sample(hammer, 7.0);
    const double firstFrame = kFrame;

    const std::vector<double> starts = strikeStarts(samples);
    ASSERT_EQ(starts.size(), 3u);
    EXPECT_NEAR(starts[0], firstFrame + 2.0, 1e-6);
    EXPECT_NEAR(starts[1], firstFrame + 4.2, 1e-6);
    EXPECT_NEAR(starts[2], firstFrame + 6.4, 1e-6);

    for (const double start : starts) {
        SCOPED_TRACE("strike at " + std::to_string(start));
        for (const Sample& s : samples) {
            const double in = s.t - start;
            if (in < -1e-6 || in > 0.6) continue;
            // The first update of a tween advances by its whole frame: 30 updates make 0.5 s.
            if (in < 0.2 - 1e-6) {
                EXPECT_EQ(s.tweens, 1u) << "the strike alone, " << in << " s in";
            } else if (in < 0.5 - kFrame - 1e-6) {
                EXPECT_EQ(s.tweens, 2u) << "strike and lift together, " << in << " s in";
            } else {
                EXPECT_EQ(s.tweens, 0u) << "both ended together, " << in << " s in";
                EXPECT_LT(angleBetween(s.pivot, kRest), 0.05f);
            }
        }
    }
}

// The lift eases out (quint): most of the way up in its first moments, then a slow finish. Of the
// angle left after the lift's first frame, (1 - u)^5 / (1 - u0)^5 is left u into it.
TEST_F(HammerRotateTest, TheLiftEasesOutQuint) {
    const Hammer hammer = addHammer(kAside);
    const std::vector<Sample> samples = sample(hammer, 3.0);
    const auto lift = std::find_if(samples.begin(), samples.end(), [](const Sample& s) { return s.tweens == 2; });
    ASSERT_NE(lift, samples.end());
    constexpr double liftSeconds = 0.3;         // the lift's length
    const double first = kFrame / liftSeconds;  // the first update advances by its whole frame
    const float leftAtFirst = angleBetween(lift->pivot, kRest);
    ASSERT_GT(leftAtFirst, 10.0f);
    for (const int frame : {3, 6, 9}) {
        SCOPED_TRACE("frame " + std::to_string(frame) + " of the lift");
        const double u = (frame + 1) * kFrame / liftSeconds;
        const double expected = std::pow(1.0 - u, 5) / std::pow(1.0 - first, 5);
        EXPECT_NEAR(angleBetween((lift + frame)->pivot, kRest) / leftAtFirst, expected, 0.01);
    }
}

TEST_F(HammerRotateTest, StrikesAndRestsAtTheSameWorldAnglesOnAnyCell) {
    for (const float cellYaw : {0.0f, 90.0f, -135.0f}) {
        SCOPED_TRACE("cell turned " + std::to_string(cellYaw));
        const Hammer hammer = addHammer(kAside, cellYaw);
        const double begin = engine.time().time;
        const std::vector<Sample> samples = sample(hammer, begin + 5.0);

        const std::vector<double> starts = strikeStarts(samples);
        ASSERT_EQ(starts.size(), 2u);
        for (const double start : starts) {
            float closestToStrike = 180.0f;
            for (const Sample& s : samples) {
                if (s.t < start || s.t >= start + 0.2 - 1e-6) continue;
                closestToStrike = std::min(closestToStrike, angleBetween(s.pivot, kStrike));
            }
            // Out-bounce reaches the bottom before the lift takes over, then bounces.
            EXPECT_LT(closestToStrike, 2.0f);
        }
        EXPECT_LT(angleBetween(samples.back().pivot, kRest), 0.05f);
        engine.scene().destroy(*hammer.cell);
    }
}

struct LastMoveCase {
    const char* name;
    double hitAfterFirstStrike;  // seconds from the first strike's start; negative: before it
    bool endsDown;
};

TEST_F(HammerRotateTest, MakesOneMoreMoveAfterAHit) {
    const LastMoveCase cases[] = {
        {"during the first rest: one strike, and it stays down", -1.0, true},
        {"between strike and lift: the lift, and it rests", 0.1, false},
        {"during a later rest: one more strike, and it stays down", 1.0, true},
    };
    for (const LastMoveCase& c : cases) {
        SCOPED_TRACE(c.name);
        const Hammer hammer = addHammer(kAside);
        const double firstStrike = engine.time().time + kFrame + 2.0;
        sample(hammer, firstStrike + c.hitAfterFirstStrike);
        touch(hammer);
        ASSERT_TRUE(hammer.hazard->hasHitFarmer());

        const std::vector<Sample> after = sample(hammer, firstStrike + 8.0);
        const std::vector<double> starts = strikeStarts(after);
        ASSERT_FALSE(after.back().tweening);
        const float off = angleBetween(after.back().pivot, c.endsDown ? kStrike : kRest);
        EXPECT_LT(off, 0.05f);
        // Nothing moves the pivot once that last move has ended.
        const Quat settled = after.back().pivot;
        for (const Sample& s : after) {
            if (!s.tweening && s.t > after.front().t + 3.0) {
                EXPECT_LT(angleBetween(s.pivot, settled), 1e-3f) << "at " << s.t;
            }
        }
        EXPECT_LE(starts.size(), 1u) << "at most the one last move starts after the hit";
        engine.scene().destroy(*hammer.cell);
    }
}

TEST_F(HammerRotateTest, AFarmerWalkingUnderTheRestingHammerIsHit) {
    const Hammer hammer = addHammer(farmerAt() + Vec3{2.0f, 1.0f, 0.0f});
    frames(1);
    root->transform().setPosition(farmerAt() + Vec3{2.0f, 0.0f, 0.0f});
    run(0.1);
    EXPECT_TRUE(hammer.hazard->hasHitFarmer());
    EXPECT_TRUE(manager->FreezeControls);
    EXPECT_EQ(traceCount("hazard_hit", "\"object\":\"/Hammer/Pivot/Head\""), 1u);

    // Its next strike still comes, and the hammer stays down on the farmer.
    run(2.5);
    EXPECT_LT(angleBetween(hammer.pivot->transform().rotation(), kStrike), 0.05f);
}

}  // namespace
}  // namespace rf::game::test
