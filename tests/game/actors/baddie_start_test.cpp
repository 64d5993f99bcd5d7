// The baddie's first frame (layers, references, the start velocity and the turn to face it), its
// animation modes and the inner child it holds still.

#include <gtest/gtest.h>

#include <cmath>
#include <cstdint>
#include <set>

#include "engine/core/random.hpp"
#include "tests/game/actors/baddie_scene.hpp"

namespace rf::game::test::baddie {
namespace {

using Direction = BaddieBounceStartDirection;

class BaddieStart : public BaddieScene {
protected:
    // Seeds the engine's random numbers, then runs the baddie's first frame.
    void startWithSeed(std::uint64_t seed) {
        engine.random().setSeed(seed);
        frames(1);
    }
    [[nodiscard]] Vec3 velocity() const { return baddieRb->velocity(); }
};

// The draws of one signed speed from `random`: the sign's draw, then the magnitude.
struct SignedDraw {
    int sign;
    float magnitude;
};
SignedDraw drawSigned(Random& random, float min, float max) {
    const int sign = random.range(0, 2);
    return {sign, random.range(min, max)};
}

TEST_F(BaddieStart, FirstFrameTakesItsOwnBodyAndStartsMoving) {
    addBaddie(kFarAway, {.direction = Direction::LeftRight, .minSpeed = 3.0f, .maxSpeed = 3.0f});
    frames(1);
    EXPECT_EQ(baddie->rb.get(), baddieRb);  // the scene's reference is replaced
    EXPECT_FLOAT_EQ(std::abs(baddieRb->velocity().x), 3.0f);
    EXPECT_FLOAT_EQ(body->velocity().x, 0.0f);  // the farmer's body got nothing
}

TEST_F(BaddieStart, RandomDrawsSignAndMagnitudeForXThenZ) {
    std::set<float> xSigns;
    std::set<float> zSigns;
    for (std::uint64_t seed = 1; seed <= 24; ++seed) {
        BaddieScene::BaddieOptions options{.direction = Direction::Random, .minSpeed = 2.0f, .maxSpeed = 4.0f};
        options.name = "Baddie" + std::to_string(seed);
        addBaddie(kFarAway + Vec3{10.0f * static_cast<float>(seed), 0.0f, 0.0f}, options);
        Random expected = engine.random();
        expected.setSeed(seed);
        const SignedDraw x = drawSigned(expected, 2.0f, 4.0f);
        const SignedDraw z = drawSigned(expected, 2.0f, 4.0f);
        startWithSeed(seed);

        const Vec3 v = velocity();
        SCOPED_TRACE(seed);
        EXPECT_GE(std::abs(v.x), 2.0f);
        EXPECT_LE(std::abs(v.x), 4.0f);
        EXPECT_GE(std::abs(v.z), 2.0f);
        EXPECT_LE(std::abs(v.z), 4.0f);
        EXPECT_FLOAT_EQ(v.y, 0.0f);
        // x first, sign before magnitude; the same sign draw gives the same sign on both axes.
        EXPECT_FLOAT_EQ(std::abs(v.x), x.magnitude);
        EXPECT_FLOAT_EQ(std::abs(v.z), z.magnitude);
        EXPECT_EQ(x.sign == z.sign, (v.x > 0.0f) == (v.z > 0.0f));
        xSigns.insert(std::copysign(1.0f, v.x));
        zSigns.insert(std::copysign(1.0f, v.z));
        // Nothing else draws until the next baddie: the engine has used exactly four numbers.
        EXPECT_EQ(engine.random().next(), expected.next());
    }
    EXPECT_EQ(xSigns.size(), 2u);  // each axis gets its own sign, both ways
    EXPECT_EQ(zSigns.size(), 2u);
}

// Each direction moves along its own axes only, each at a speed within the bounds (exactly the
// bound when both are equal), over several seeds.
TEST_F(BaddieStart, EachDirectionMovesAlongItsAxesWithinTheBounds) {
    struct Case {
        Direction direction;
        float minSpeed, maxSpeed;
        bool alongX, alongZ;
    };
    const Case cases[] = {{Direction::UpDown, 1.0f, 5.0f, false, true},
                          {Direction::LeftRight, 1.0f, 5.0f, true, false},
                          {Direction::Random, 2.5f, 2.5f, true, true}};
    int made = 0;
    for (const Case& c : cases) {
        for (std::uint64_t seed = 1; seed <= 8; ++seed) {
            BaddieScene::BaddieOptions options{.direction = c.direction,
                                               .minSpeed = c.minSpeed,
                                               .maxSpeed = c.maxSpeed};
            options.name = "Baddie" + std::to_string(++made);
            addBaddie(kFarAway + Vec3{10.0f * static_cast<float>(made), 0.0f, 0.0f}, options);
            startWithSeed(seed);
            SCOPED_TRACE(testing::Message() << "direction " << static_cast<int>(c.direction) << ", seed " << seed);
            const Vec3 v = velocity();
            EXPECT_FLOAT_EQ(v.y, 0.0f);
            for (const auto& [speed, used] : {std::pair{v.x, c.alongX}, std::pair{v.z, c.alongZ}}) {
                if (!used) {
                    EXPECT_FLOAT_EQ(speed, 0.0f);
                    continue;
                }
                EXPECT_GE(std::abs(speed), c.minSpeed);
                EXPECT_LE(std::abs(speed), c.maxSpeed);
            }
        }
    }
}

TEST_F(BaddieStart, MassPlaysNoPartInTheStartVelocity) {
    addBaddie(kFarAway, {.direction = Direction::UpDown, .minSpeed = 3.0f, .maxSpeed = 3.0f});
    baddieRb->setMass(7.0f);
    frames(1);
    EXPECT_FLOAT_EQ(std::abs(velocity().z), 3.0f);
}

TEST_F(BaddieStart, AnUnknownDirectionGivesNoStartVelocityAndNoTurn) {
    addBaddie(kFarAway, {.direction = static_cast<Direction>(7), .minSpeed = 3.0f, .maxSpeed = 3.0f});
    const Random before = engine.random();
    frames(1);
    EXPECT_EQ(velocity(), Vec3::zero());
    EXPECT_FALSE(tweens.isTweening(*baddieObject));
    Random copy = before;
    EXPECT_EQ(engine.random().next(), copy.next());  // nothing drawn
}

TEST_F(BaddieStart, TurnsToFaceItsTravelOverHalfASecond) {
    addBaddie(kFarAway, {.direction = Direction::Random, .minSpeed = 3.0f, .maxSpeed = 3.0f});
    frames(1);
    const Vec3 travel = velocity().normalized();
    EXPECT_TRUE(tweens.isTweening(*baddieObject));
    run(0.25);
    EXPECT_TRUE(tweens.isTweening(*baddieObject));
    EXPECT_GT(angleBetween(baddieObject->transform().localRotation(), Quat::lookRotation(travel, Vec3::up())),
              1.0f);  // halfway
    run(0.2);
    EXPECT_TRUE(tweens.isTweening(*baddieObject));  // 0.45 s in
    run(0.1);
    EXPECT_FALSE(tweens.isTweening(*baddieObject));
    EXPECT_LT(angleBetween(baddieObject->transform().localRotation(), Quat::lookRotation(travel, Vec3::up())),
              0.1f);
    EXPECT_NEAR(dot(baddieObject->transform().forward(), travel), 1.0f, 1e-4f);
}

TEST_F(BaddieStart, NoStartSpeedMeansNoTurn) {
    addBaddie(kFarAway);  // speeds 0
    frames(1);
    EXPECT_EQ(velocity(), Vec3::zero());
    EXPECT_FALSE(tweens.isTweening(*baddieObject));
}

TEST_F(BaddieStart, CameraEffectsAreOptional) {
    rig->setName("SomethingElse");  // no "/CameraRig": the kick goes on without effects
    addBaddie(kFarAway);
    frames(1);
    baddie->HitPlayer(*root, *stack, *farmer);
    run(2.5);
    EXPECT_FALSE(cameraEffects->isPlaying());
    EXPECT_EQ(traceCount("level_failed"), 1);
}

TEST_F(BaddieStart, ANewBaddieRunsAndModesSetTheirParameters) {
    addBaddie(kFarAway);
    EXPECT_EQ(baddie->animationMode(), BaddieAnimationMode::Running);
    EXPECT_FALSE(baddie->SetBaddieAnimation(BaddieAnimationMode::Running));
    EXPECT_EQ(baddieAnim->parameter("isKicking"), nullptr);  // nothing set
    EXPECT_EQ(traceCount("baddie_mode"), 0);

    EXPECT_TRUE(baddie->SetBaddieAnimation(BaddieAnimationMode::Kicking));
    EXPECT_TRUE(baddieAnim->getBool("isKicking"));
    EXPECT_EQ(baddieAnim->parameter("isCaptured"), nullptr);
    EXPECT_FALSE(baddie->SetBaddieAnimation(BaddieAnimationMode::Kicking));

    EXPECT_TRUE(baddie->SetBaddieAnimation(BaddieAnimationMode::Captured));
    EXPECT_TRUE(baddieAnim->getBool("isCaptured"));
    EXPECT_TRUE(baddieAnim->getBool("isKicking"));  // only Running clears it

    EXPECT_TRUE(baddie->SetBaddieAnimation(BaddieAnimationMode::Running));
    EXPECT_FALSE(baddieAnim->getBool("isKicking"));
    EXPECT_TRUE(baddieAnim->getBool("isCaptured"));  // never set back
    EXPECT_EQ(baddie->animationMode(), BaddieAnimationMode::Running);

    const auto modes = traceOf("baddie_mode");
    ASSERT_EQ(modes.size(), 3u);  // one per change, none for the unchanged calls
    EXPECT_EQ(textIn(modes[0], "object"), "Baddie");
    EXPECT_EQ(textIn(modes[0], "mode"), "Kicking");
    EXPECT_EQ(textIn(modes[1], "mode"), "Captured");
    EXPECT_EQ(textIn(modes[2], "mode"), "Running");
}

TEST_F(BaddieStart, TheInnerChildIsHeldAtItsStartEveryPhysicsStep) {
    addBaddie(kFarAway);
    inner->transform().setLocalPosition({0.0f, 0.7f, 0.0f});  // where it is on the first frame
    frames(1);
    inner->transform().setLocalPosition({5.0f, 5.0f, 5.0f});
    untilFirstPhysicsStep();
    EXPECT_EQ(inner->transform().localPosition(), (Vec3{0.0f, 0.7f, 0.0f}));
    inner->transform().setLocalPosition({-1.0f, 0.0f, 2.0f});
    framesOf(kStepFrame, 1);
    EXPECT_EQ(inner->transform().localPosition(), (Vec3{0.0f, 0.7f, 0.0f}));
}

TEST_F(BaddieStart, NoInnerChildIsFine) {
    addBaddie(kFarAway, {.innerStable = false});
    framesOf(kStepFrame, 12);
    EXPECT_EQ(baddie->animationMode(), BaddieAnimationMode::Running);
}

}  // namespace
}  // namespace rf::game::test::baddie
