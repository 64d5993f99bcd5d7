/*
 * Checks where tweens put an object: in world or local space, along the short way round, on a
 * single axis, and in local scale. Most cases run under a parent that is offset, turned and
 * scaled, since an identity parent would hide a mix-up of the two spaces. Several tests also
 * change transforms before each frame, the way game code does, so a tween has to work from the
 * current state and not from values cached at its start. Tables of small functions let one loop
 * run the same checks on different calls.
 */
#include <gtest/gtest.h>

#include <functional>

#include "tween_fixture.hpp"

namespace rf::test {
namespace {

using TweenPlacement = TweenTest;

// A parent that is offset, turned a quarter right and doubled, so world and local targets differ.
class TweenUnderParent : public TweenTest {
protected:
    // The parent member is already set by its initializer when this body runs.
    TweenUnderParent() {
        parent.transform().setLocalPosition({5, 0, 0});
        parent.transform().setLocalEulerAngles({0, 90, 0});
        parent.transform().setLocalScale({2, 2, 2});
    }
    // Base classes are built before members, so the engine that make() needs exists by now.
    SceneObject& parent = make("Parent");
};

TEST_F(TweenUnderParent, WorldTargetHoldsWhileTheParentMovesAndLocalTargetTravelsWithIt) {
    SceneObject& world = make("World", &parent);
    SceneObject& local = make("Local", &parent);
    const Vec3 target{1, 2, 3};
    const Vec3 worldFrom = world.transform().position();
    const Vec3 localFrom = local.transform().localPosition();
    tweens.move(world, target, 1.0f, Space::World).ease(Ease::Linear);
    tweens.move(local, target, 1.0f, Space::Local).ease(Ease::Linear);
    for (int frame = 1; frame <= 60; ++frame) {
        Transform& p = parent.transform();
        // Moves the parent before the tweens advance, 3 along x and 6 along z over the whole run.
        // The world target must not feel this, while the local one ends at (8, 0, 6) + (6, 4, -2)
        // = (14, 4, 4).
        p.setLocalPosition(p.localPosition() + Vec3{0.05f, 0, 0.1f});
        frames(1);
        if (frame == 30) {
            EXPECT_TRUE(near(world.transform().position(), lerp(worldFrom, target, 0.5f)));
            EXPECT_TRUE(near(local.transform().localPosition(), lerp(localFrom, target, 0.5f)));
        }
    }
    EXPECT_TRUE(near(world.transform().position(), target));
    // With a tolerance of zero the local end value has to be exact, while the world one goes
    // through the parent's transform and gets the default tolerance.
    EXPECT_TRUE(near(local.transform().localPosition(), target, 0.0f));
    // Turned and doubled by the parent: local z 3 is world x 6 past the parent.
    EXPECT_TRUE(near(local.transform().position(), parent.transform().position() + Vec3{6, 4, -2}));
}

TEST_F(TweenUnderParent, RotationTargetsAreWorldOrLocal) {
    SceneObject& world = make("World", &parent);
    SceneObject& local = make("Local", &parent);
    tweens.rotate(world, Vec3{0, 30, 0}, 0.5f, Space::World);
    tweens.rotate(local, Vec3{0, 30, 0}, 0.5f, Space::Local);
    for (int frame = 1; frame <= 30; ++frame) {
        // Turns the parent from 90 to 120 degrees, a degree a frame, so the world tween has to
        // make up for a different parent rotation each time.
        parent.transform().setLocalEulerAngles({0, 90.0f + frame, 0});  // keeps turning
        frames(1);
    }
    EXPECT_LT(angleBetween(world.transform().rotation(), Quat::euler(0, 30, 0)), 0.01f);
    EXPECT_LT(angleBetween(local.transform().localRotation(), Quat::euler(0, 30, 0)), 0.01f);
    // The local 30 degrees sit on top of the parent's final 120.
    EXPECT_LT(angleBetween(local.transform().rotation(), Quat::euler(0, 150, 0)), 0.01f);
}

TEST_F(TweenPlacement, RotationTurnsTheShortWayThroughZero) {
    struct Case {
        const char* name;
        std::function<void(TweenSystem&, SceneObject&)> start;
    };
    const Quat target = Quat::euler(0, 10, 0);
    const Case cases[] = {
        {"euler",
         [](TweenSystem& t, SceneObject& o) {
             t.rotate(o, Vec3{0, 10, 0}, 1.0f).ease(Ease::Linear);
         }},
        {"quaternion, local",
         [&](TweenSystem& t, SceneObject& o) { t.rotate(o, target, 1.0f, Space::Local).ease(Ease::Linear); }},
        // The same rotation with every sign flipped: a plain blend of the four numbers would
        // take the long way round.
        {"negated quaternion",
         [&](TweenSystem& t, SceneObject& o) {
             // A quaternion and its negation describe the same rotation, so this must behave like
             // the other two cases.
             t.rotate(o, Quat{-target.x, -target.y, -target.z, -target.w}, 1.0f).ease(Ease::Linear);
         }},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        SceneObject& o = make(c.name);
        // From 350 to 10 degrees is 20 degrees through zero, or 340 the other way.
        o.transform().setEulerAngles({0, 350, 0});
        c.start(tweens, o);
        for (int frame = 1; frame <= 60; ++frame) {
            frames(1);
            const Vec3 euler = o.transform().eulerAngles();
            EXPECT_NEAR(wrapDegrees180(euler.x), 0.0f, 0.01f);
            EXPECT_NEAR(wrapDegrees180(euler.z), 0.0f, 0.01f);
            // On the short way the angle stays between -10 and 10; the long way would pass through
            // 180 and fail here.
            ASSERT_LE(std::abs(wrapDegrees180(euler.y)), 10.01f) << "frame " << frame;
            if (frame == 30) {
                // Halfway through a linear turn from -10 to 10 the object faces zero.
                EXPECT_NEAR(wrapDegrees180(euler.y), 0.0f, 0.1f);
            }
        }
        EXPECT_LT(angleBetween(o.transform().rotation(), target), 0.01f);
    }
}

TEST_F(TweenUnderParent, OneAxisTweensLeaveTheOtherAxesToOtherCode) {
    struct Case {
        const char* name;
        Axis axis;
        std::function<void(TweenSystem&, SceneObject&)> start;
        std::function<Vec3(const Transform&)> read;
        std::function<void(Transform&, const Vec3&)> write;
    };
    const Case cases[] = {
        {"world x", Axis::X,
         [](TweenSystem& t, SceneObject& o) { t.moveAxis(o, Axis::X, 8.0f, 1.0f, Space::World); },
         [](const Transform& t) { return t.position(); }, [](Transform& t, const Vec3& v) { t.setPosition(v); }},
        {"local y", Axis::Y,
         [](TweenSystem& t, SceneObject& o) { t.moveAxis(o, Axis::Y, 8.0f, 1.0f, Space::Local); },
         [](const Transform& t) { return t.localPosition(); },
         [](Transform& t, const Vec3& v) { t.setLocalPosition(v); }},
        {"scale z", Axis::Z, [](TweenSystem& t, SceneObject& o) { t.scaleAxis(o, Axis::Z, 8.0f, 1.0f); },
         [](const Transform& t) { return t.localScale(); },
         [](Transform& t, const Vec3& v) { t.setLocalScale(v); }},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        SceneObject& o = make(c.name, &parent);
        // Read in the same space that the tween works in, because under this parent the world and
        // local values differ.
        const float from = component(c.read(o.transform()), c.axis);
        c.start(tweens, o);
        for (int frame = 1; frame <= 60; ++frame) {
            // Other code drives the two free axes every frame, before the tweens advance.
            const Vec3 current = c.read(o.transform());
            const Vec3 driven{0.1f * frame, -0.2f * frame, 0.3f * frame};
            // Writes the tweened axis back as it was read and changes only the other two. For the
            // world x case at frame 10 this writes the current x with -2 and 3.
            c.write(o.transform(), withComponent(driven, c.axis, component(current, c.axis)));
            frames(1);
            const float t = static_cast<float>(frame) / 60.0f;
            // The tweens in the table set no curve, so the expected path uses the default one.
            const float along = from + (8.0f - from) * ease(Ease::Default, t);
            const Vec3 expected = withComponent(driven, c.axis, along);
            ASSERT_TRUE(near(c.read(o.transform()), expected, 1e-3f)) << "frame " << frame;
        }
        // The last step must land exactly on the target, although the other axes were rewritten
        // throughout.
        EXPECT_EQ(component(c.read(o.transform()), c.axis), 8.0f);
    }
}

TEST_F(TweenPlacement, ScaleTweensSetLocalScaleFromEachAxisStart) {
    struct Case {
        const char* name;
        std::function<void(TweenSystem&, SceneObject&)> start;
        Vec3 end;
    };
    const Case cases[] = {
        {"uniform", [](TweenSystem& t, SceneObject& o) { t.scale(o, 4.0f, 1.0f).ease(Ease::Linear); }, {4, 4, 4}},
        {"three axes",
         [](TweenSystem& t, SceneObject& o) {
             t.scale(o, Vec3{2, 0, -1}, 1.0f).ease(Ease::Linear);
         },
         {2, 0, -1}},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        SceneObject& parent = make("Parent");
        // A parent scale other than one shows that the target is a local scale and is not divided
        // by the parent's.
        parent.transform().setLocalScale({3, 3, 3});
        SceneObject& o = make(c.name, &parent);
        const Vec3 from{1, 2, 3};
        o.transform().setLocalScale(from);
        c.start(tweens, o);
        frames(30);
        // Each axis starts from its own value: the uniform case is at (2.5, 3, 3.5) here, and the
        // three-axes case at (1.5, 1, 1), on its way to zero and a negative scale.
        EXPECT_TRUE(near(o.transform().localScale(), lerp(from, c.end, 0.5f)));
        frames(30);
        EXPECT_EQ(o.transform().localScale(), c.end);
    }
}

}  // namespace
}  // namespace rf::test
