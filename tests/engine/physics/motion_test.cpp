/*
 * Steps a physics world at a fixed rate and compares falls, pushes, bounces and resting bodies
 * with values worked out by hand. Most tests build boxes or capsules through the shared fixture,
 * run a number of steps and read the velocity or the transform back. The bounce and determinism
 * tests make engines of their own, so that every run starts from an empty world. A step lasts 0.02
 * s, so 50 steps are one second. Several tests wait for a body to fall asleep first, because the
 * change under test must wake it.
 */
#include <gtest/gtest.h>

#include <bit>
#include <cmath>
#include <cstdint>
#include <memory>

#include "physics_fixture.hpp"

namespace rf::test {
namespace {

using Motion = PhysicsTest;

TEST_F(Motion, BoxFallsHalfGTSquaredInOneSecond) {
    RigidBody& box = dynamicBox("Box", {0, 100, 0});
    steps(50);
    const float fall = 100.0f - box.transform().position().y;
    // Semi-implicit Euler: after n steps from rest the fall is g·dt²·n(n+1)/2, which is 1/n
    // (2.0 %) past ½·g·t² at n = 50.
    EXPECT_NEAR(fall, 9.81f * 0.02f * 0.02f * 1275.0f, 1e-3f);
    // The exact sum is 5.0031 against the ideal 4.905, a gap of 0.098, just inside this tolerance
    // of 0.1006.
    EXPECT_NEAR(fall, 4.905f, 0.0205f * 4.905f);
    EXPECT_NEAR(box.velocity().y, -9.81f, 1e-3f);
}

TEST_F(Motion, ForceModesChangeVelocityAsDocumented) {
    struct Case {
        ForceMode mode;
        float atOnce;    // velocity right after the call
        float oneStep;   // after one step
        float twoSteps;  // after a second step without a new push
    };
    // Force 10 on mass 2: a continuous force acts over the next step only.
    const Case cases[] = {
        {ForceMode::Force, 0.0f, 0.1f, 0.1f},
        {ForceMode::Impulse, 5.0f, 5.0f, 5.0f},
        {ForceMode::VelocityChange, 10.0f, 10.0f, 10.0f},
    };
    float z = 0.0f;  // each case apart from the others
    for (const Case& c : cases) {
        SCOPED_TRACE(static_cast<int>(c.mode));
        z += 10.0f;
        RigidBody& body = dynamicBox("Body", {0, 0, z}, Vec3::one(), 2.0f);
        body.setUseGravity(false);
        body.addForce({10, 0, 0}, c.mode);
        EXPECT_NEAR(body.velocity().x, c.atOnce, 1e-5f);
        steps(1);
        EXPECT_NEAR(body.velocity().x, c.oneStep, 1e-5f);
        steps(1);
        EXPECT_NEAR(body.velocity().x, c.twoSteps, 1e-5f);
        // Stops the body, which stays in the world while the next cases run.
        body.setVelocity({});
    }
}

TEST_F(Motion, ExplosionPushesFromTheNearestPointWithLinearFalloff) {
    struct Case {
        const char* name;
        Vec3 centre;
        float radius;
        float upwards;
        Vec3 velocity;  // of a unit box of mass 1 at (3, 0, 0), impulse of strength 10
    };
    // With an upward modifier of 1 the push runs along (2.5, 1). Scaled to strength 10 this is
    // about (9.28, 3.71), and lift is the second number.
    const float lift = 10.0f / std::sqrt(2.5f * 2.5f + 1.0f);
    // The distance counts to the box's near face at x = 2.5, not to its middle. With radius 5 the
    // strength is 1 - 2.5/5 = 0.5, with radius 4 it is 0.375, and with radius 2 the face is out of
    // reach. A centre at 3.2 lies inside the box and pushes from there towards the middle at 3,
    // hence the minus.
    const Case cases[] = {
        {"radius 0 is full strength", {0, 0, 0}, 0.0f, 0.0f, {10, 0, 0}},
        {"half way to the radius", {0, 0, 0}, 5.0f, 0.0f, {5, 0, 0}},
        {"linear falloff", {0, 0, 0}, 4.0f, 0.0f, {3.75f, 0, 0}},
        {"beyond the radius", {0, 0, 0}, 2.0f, 0.0f, {0, 0, 0}},
        {"upward modifier lifts", {0, 0, 0}, 0.0f, 1.0f, {2.5f * lift, lift, 0}},
        {"centre inside pushes the centre of mass", {3.2f, 0, 0}, 0.0f, 0.0f, {-10, 0, 0}},
    };
    float z = 0.0f;  // each case apart from the others
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        z += 10.0f;
        RigidBody& body = dynamicBox("Body", {3, 0, z});
        body.setUseGravity(false);
        // The centre moves along with the body's z offset, so the distances in the table hold for
        // every case. An impulse shows in the velocity at once, without a step.
        body.addExplosionForce(10.0f, c.centre + Vec3{0, 0, z}, c.radius, c.upwards, ForceMode::Impulse);
        const Vec3 v = body.velocity();
        EXPECT_NEAR(v.x, c.velocity.x, 0.02f);
        EXPECT_NEAR(v.y, c.velocity.y, 0.02f);
        EXPECT_NEAR(v.z, c.velocity.z, 0.02f);
    }
}

TEST_F(Motion, FrozenRotationAxesStayStillWhileOthersTurn) {
    SceneObject& player = object("Player", {0, 0, 0});
    player.addComponent<CapsuleCollider>(0.5f, 2.0f);
    RigidBody& body = player.addComponent<RigidBody>();
    body.setUseGravity(false);
    body.setConstraints(Freeze::RotationX | Freeze::RotationZ);
    // Off-centre push: torque (5, −5, 0) about x and y.
    body.addForceAtPosition({0, 0, 5}, {1, 1, 0}, ForceMode::Impulse);
    steps(10);
    // Exactly zero, not merely small: a frozen axis takes up none of the torque.
    EXPECT_EQ(body.angularVelocity().x, 0.0f);
    EXPECT_EQ(body.angularVelocity().z, 0.0f);
    EXPECT_LT(body.angularVelocity().y, -0.1f);
    // Compares the rotation with one built from its yaw alone, so any tilt picked up along the way
    // would show as an angle.
    EXPECT_NEAR(angleBetween(player.transform().rotation(), Quat::euler(0, player.transform().eulerAngles().y, 0)),
                0.0f, 1e-2f);
}

TEST_F(Motion, ShrunkPlatformDropsWhatRestedOnItAtTheNextStep) {
    // The platform reaches to x = 2 and the box spans 1.25 to 1.75, so it rests on the outer part.
    // Cut to width 1, the platform ends at 0.5 and nothing is left underneath.
    BoxCollider& platform = staticBox("Platform", {0, 0, 0}, {4, 1, 4});
    RigidBody& box = dynamicBox("Box", {1.5f, 0.75f, 0}, {0.5f, 0.5f, 0.5f});
    steps(150);  // settles and falls asleep
    ASSERT_TRUE(box.isSleeping());
    const float rest = box.transform().position().y;
    platform.setSize({1, 1, 1});
    // A sleeping body does not move, so the resize has to wake the box for this one step to give
    // it speed.
    steps(1);
    EXPECT_LT(box.velocity().y, -0.1f);
    EXPECT_LT(box.transform().position().y, rest);
}

// A platform moved to another layer stays a sleeping static object; what rests on it wakes only
// to find out what the new layer means for it.
TEST_F(Motion, PlatformOnAnotherLayerDropsWhatNoLongerMeetsItAndKeepsWhatDoes) {
    LayerTable& layers = scene.layers();
    // Turns off contact between the box's layer 8 and layer 10, while 8 and 9 still meet.
    layers.setTouches(8, 10, false);
    struct Case {
        const char* name;
        int layer;
        bool falls;
    } const cases[] = {
        {"a layer the box meets", 9, false},
        {"a layer kept apart from the box's", 10, true},
    };
    float x = 0.0f;  // each case well apart from the others
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        x += 20.0f;
        BoxCollider& platform = staticBox("Platform", {x, 0, 0}, {4, 1, 4});
        RigidBody& box = dynamicBox("Box", {x + 1.5f, 0.75f, 0}, {0.5f, 0.5f, 0.5f});
        box.object().setLayer(8);
        steps(150);  // settles and falls asleep
        ASSERT_TRUE(box.isSleeping());
        const float rest = box.transform().position().y;
        platform.object().setLayer(c.layer);
        steps(2);
        // Two steps from rest fall 9.81 · 0.0004 · 3 = 0.0118, just past the 0.01 asked for. One
        // step would give 0.0039 and miss it.
        EXPECT_EQ(box.transform().position().y < rest - 0.01f, c.falls);
        steps(150);
        EXPECT_EQ(box.transform().position().y < rest - 1.0f, c.falls);
        // The box that stayed up must have gone back to sleep after being woken; the other is
        // still falling.
        EXPECT_EQ(box.isSleeping(), !c.falls);
    }
}

TEST_F(Motion, GrownCapsuleLiftsItsBodyAtTheNextStepAndSettlesBackWhenRestored) {
    staticBox("Floor", {0, -0.5f, 0}, {20, 1, 20});
    SceneObject& player = object("Player", {0, 1, 0});
    auto& capsule = player.addComponent<CapsuleCollider>(0.5f, 2.0f);
    // Without frozen rotation the capsule could tip over, and its height would no longer tell how
    // far its end is from the floor.
    player.addComponent<RigidBody>().setConstraints(Freeze::Rotation);
    steps(100);
    const float rest = player.transform().position().y;
    ASSERT_NEAR(rest, 1.0f, 0.05f);
    // The height of 2 is now less than the diameter of 4, so the radius alone sets the shape.
    capsule.setRadius(2.0f);  // a sphere of radius 2: 1 m into the floor
    steps(1);
    EXPECT_GT(player.transform().position().y, rest + 0.01f);
    steps(100);
    EXPECT_NEAR(player.transform().position().y, 2.0f, 0.05f);
    // The centre is at 2 with a half height of 1 again, so the capsule hangs 1 m above the floor
    // and drops back.
    capsule.setRadius(0.5f);
    steps(100);
    EXPECT_NEAR(player.transform().position().y, rest, 0.05f);
}

TEST_F(Motion, TemplateCopiesCarryTheConfigurationAndJoinTheWorldOnTheirOwn) {
    staticBox("Floor", {0, -0.5f, 0}, {20, 1, 20});
    SceneObject& crate = scene.createObject("Crate", &scene.templates());
    auto& shape = crate.addComponent<BoxCollider>(Vec3{0.5f, 0.5f, 0.5f});
    shape.setMaterial({0.1f, 0.3f, MaterialCombine::Minimum, MaterialCombine::Maximum});
    crate.addComponent<RigidBody>(3.0f).setConstraints(Freeze::Rotation);
    EXPECT_EQ(world.colliderCount(), 1u);  // templates are inactive: only the floor

    // The copies stand 3 m apart, so neither disturbs the other's landing.
    SceneObject& a = scene.instantiate(crate, {0, 2, 0}, Quat{});
    SceneObject& b = scene.instantiate(crate, {3, 2, 0}, Quat{});
    EXPECT_EQ(world.colliderCount(), 3u);
    EXPECT_EQ(world.bodyCount(), 2u);
    const auto* copy = a.getComponent<BoxCollider>();
    EXPECT_EQ(copy->size(), (Vec3{0.5f, 0.5f, 0.5f}));
    EXPECT_EQ(copy->material(), shape.material());
    EXPECT_EQ(a.getComponent<RigidBody>()->mass(), 3.0f);
    EXPECT_EQ(a.getComponent<RigidBody>()->constraints(), Freeze::Rotation);
    // The copied collider must belong to the copy's own body, not to the one on the template.
    EXPECT_EQ(copy->attachedRigidBody(), a.getComponent<RigidBody>());
    steps(100);
    // Half of the box's height of 0.5, with the top of the floor at 0.
    EXPECT_NEAR(a.transform().position().y, 0.25f, 0.02f);
    EXPECT_NEAR(b.transform().position().y, 0.25f, 0.02f);
    scene.destroy(a);
    // The destroyed copy is counted out after a step, which leaves the floor and one box.
    steps(1);
    EXPECT_EQ(world.colliderCount(), 2u);
    EXPECT_EQ(world.bodyCount(), 1u);
}

TEST(MaterialCombine, TheStrongerModeWins) {
    struct Case {
        MaterialCombine a;
        MaterialCombine b;
        float expected;  // of 0.2 and 0.8
    };
    // The cases rank the modes Average, Minimum, Multiply, Maximum from weak to strong. Multiply
    // against Minimum gives 0.2 · 0.8 = 0.16, not 0.2.
    const Case cases[] = {
        {MaterialCombine::Average, MaterialCombine::Average, 0.5f},
        {MaterialCombine::Average, MaterialCombine::Minimum, 0.2f},
        {MaterialCombine::Multiply, MaterialCombine::Minimum, 0.16f},
        {MaterialCombine::Multiply, MaterialCombine::Maximum, 0.8f},
        {MaterialCombine::Maximum, MaterialCombine::Average, 0.8f},
    };
    for (const Case& c : cases) {
        EXPECT_FLOAT_EQ(combineMaterial(0.2f, c.a, 0.8f, c.b), c.expected);
        // Swaps the values together with their modes: the result may not depend on which collider
        // comes first.
        EXPECT_FLOAT_EQ(combineMaterial(0.8f, c.b, 0.2f, c.a), c.expected);
    }
}

// However deep the step that finds a bounce, or however far short of the wall, the ball leaves
// at its bounciness times the speed it came in with: a bounciness of 1 keeps the speed exactly.
TEST_F(Motion, ABounceGivesBackItsBouncinessTimesTheSpeedWhateverTheStepFound) {
    struct Case {
        float bounciness;
        float speed;
        int rebounds;
        float speedAfter;
    };
    // Speeds that reach the walls at different depths within a step.
    const Case cases[] = {{1.0f, 5.0f, 20, 5.0f},
                          {1.0f, 3.7f, 20, 3.7f},
                          {1.0f, 11.3f, 20, 11.3f},
                          {0.5f, 6.0f, 1, 3.0f},
                          {0.5f, 6.0f, 2, 1.5f}};
    for (const Case& c : cases) {
        SCOPED_TRACE(testing::Message() << "bounciness " << c.bounciness << ", speed " << c.speed);
        Engine run;
        run.addSubsystem<PhysicsWorld>(run);
        Scene& walls = run.scene();
        auto box = [&walls](const char* name, const Vec3& at, const Vec3& size) {
            SceneObject& o = walls.createObject(name);
            o.transform().setPosition(at);
            o.addComponent<BoxCollider>(size);
        };
        // Walls and floor keep the default material; the ball's combine modes decide.
        box("Floor", {0, -0.5f, 0}, {20, 1, 20});
        box("Left", {-3, 1, 0}, {1, 2, 20});
        box("Right", {3, 1, 0}, {1, 2, 20});
        SceneObject& ball = walls.createObject("Ball");
        ball.transform().setPosition({0, 0.25f, 0});
        auto& sphere = ball.addComponent<CapsuleCollider>(0.25f, 0.5f);
        // Zero friction with Minimum, and no angular drag below, leave the walls as the one thing
        // that changes the speed along x.
        sphere.setMaterial({0.0f, c.bounciness, MaterialCombine::Minimum, MaterialCombine::Maximum});
        RigidBody& body = ball.addComponent<RigidBody>();
        body.setAngularDrag(0.0f);
        body.setVelocity({c.speed, 0, 0});
        int rebounds = 0;
        float lastSign = 1.0f;
        // A rebound is a change of sign of the x velocity; the ball sets out towards +x, which is
        // why lastSign starts at 1. The frame limit ends the loop for a ball that gets stuck, and
        // the assertion after it then reports the missing rebounds.
        for (int i = 0; i < 4000 && rebounds < c.rebounds; ++i) {
            run.frame(kStep);
            const float sign = body.velocity().x >= 0.0f ? 1.0f : -1.0f;
            if (sign != lastSign) ++rebounds;
            lastSign = sign;
        }
        ASSERT_EQ(rebounds, c.rebounds);
        EXPECT_NEAR(std::abs(body.velocity().x), c.speedAfter, 1e-3f * c.speed);
        // Gravity stays on, so this also shows that the ball keeps to the floor and is not made to
        // hop by its own bounciness.
        EXPECT_NEAR(body.velocity().y, 0.0f, 1e-3f);
    }
}

// Drops a pile of boxes in a fresh engine and folds their final poses into one number. Nothing is
// carried over from an earlier call, so two calls differ only if the simulation itself does.
std::uint64_t dropPileAndHash() {
    Engine engine;
    engine.addSubsystem<PhysicsWorld>(engine);
    Scene& scene = engine.scene();
    SceneObject& floor = scene.createObject("Floor");
    floor.transform().setPosition({0, -0.5f, 0});
    floor.addComponent<BoxCollider>(Vec3{20, 1, 20});
    std::vector<SceneObject*> boxes;
    // Four layers of ten by ten. Box 237 is in layer 2, column 7, row 3: it starts at (1.35, 1.7,
    // -0.65), turned by 19 and 21 degrees.
    for (int i = 0; i < 400; ++i) {
        SceneObject& box = scene.createObject("Box");
        // Tilted and staggered, so that the pile tumbles.
        box.transform().setPosition(
            {(i % 10) * 0.45f - 2.0f + (i / 100) * 0.1f, 0.5f + (i / 100) * 0.6f, ((i / 10) % 10) * 0.45f - 2.0f});
        box.transform().setEulerAngles({static_cast<float>(i * 7 % 40), static_cast<float>(i * 13 % 90), 0});
        box.addComponent<BoxCollider>(Vec3{0.4f, 0.4f, 0.4f});
        box.addComponent<RigidBody>();
        boxes.push_back(&box);
    }
    for (int i = 0; i < 150; ++i) engine.frame(kStep);
    std::uint64_t hash = 1469598103934665603ull;
    // Works on the bits of the float, not its value, so a difference in the last digit counts.
    // Multiplying after each xor makes the order matter too, and the unsigned product may wrap.
    auto mix = [&hash](float f) {
        hash ^= std::bit_cast<std::uint32_t>(f);
        hash *= 1099511628211ull;
    };
    for (const SceneObject* box : boxes) {
        const Vec3 p = box->transform().position();
        const Quat q = box->transform().rotation();
        for (float f : {p.x, p.y, p.z, q.x, q.y, q.z, q.w}) mix(f);
    }
    return hash;
}

TEST(Determinism, SameDropOfFourHundredBoxesGivesTheSamePoses) {
    const std::uint64_t first = dropPileAndHash();
    // Compares two runs with each other, not with a stored number, so changed physics settings do
    // not call for a new constant.
    EXPECT_EQ(dropPileAndHash(), first);
}

}  // namespace
}  // namespace rf::test

namespace rf::test {
namespace {

// A falling body remembers that its parents sit at the identity; once one moves, what it writes
// back must be in the parent's frame again.
TEST_F(Motion, FallingBodyWritesInItsParentsFrameAfterTheParentMoves) {
    SceneObject& holder = scene.createObject("Holder");
    SceneObject& box = scene.createObject("Box", &holder);
    box.transform().setLocalPosition({0, 100, 0});
    box.addComponent<BoxCollider>(Vec3::one());
    box.addComponent<RigidBody>(1.0f);
    steps(5);
    EXPECT_NEAR(box.transform().localPosition().x, 0.0f, 1e-5f);

    // Moves the parent in the middle of the fall. The box has no sideways offset from it, so
    // turning the parent by 90 degrees leaves the box straight above the parent's origin, at x =
    // 10.
    holder.transform().setLocalPosition({10, 0, 0});
    holder.transform().setLocalEulerAngles({0, 90, 0});
    steps(5);
    EXPECT_NEAR(box.transform().position().x, 10.0f, 1e-3f);
    EXPECT_NEAR(box.transform().position().z, 0.0f, 1e-3f);
    // The first five steps fall just 0.059, to 99.94, so getting below 99.9 takes the steps after
    // the move.
    EXPECT_LT(box.transform().position().y, 99.9f);  // still falling
    // A world position written straight into the local one would read 10 here.
    EXPECT_NEAR(box.transform().localPosition().x, 0.0f, 1e-3f);
}

}  // namespace
}  // namespace rf::test
