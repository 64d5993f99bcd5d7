/*
 * Checks when the physics world reports that a trigger overlap begins or ends, and when it must
 * stay silent. Each test places colliders, hangs recording components on their objects, advances
 * the simulation and compares what was heard with what the geometry predicts. Moves, layer
 * changes, matrix changes and removing a body show at the next step, while disabling, deactivating
 * or destroying a collider's side reports the leave inside the call itself. Tests that run several
 * cases build a fresh Engine for each, so no collider or log entry carries over.
 */
#include <gtest/gtest.h>

#include <functional>

#include "physics_fixture.hpp"

namespace rf::test {
namespace {

using Triggers = PhysicsTest;
using Entry = ContactLog::Entry;

TEST_F(Triggers, BodyPassingThroughAVolumeEntersOnceAndLeavesOnce) {
    struct Case {
        const char* name;
        bool kinematic;
    };
    // Both ways of moving must give the same pair of events: the first body is carried by gravity,
    // the second is placed by hand before each frame.
    for (const Case c : {Case{"dynamic, falling", false}, Case{"kinematic, moved by game code", true}}) {
        SCOPED_TRACE(c.name);
        Engine engine;
        engine.addSubsystem<PhysicsWorld>(engine);
        SceneObject& volume = engine.scene().createObject("Volume");
        auto& trigger = volume.addComponent<BoxCollider>(Vec3{2, 2, 2});
        trigger.setTrigger(true);
        auto& volumeLog = volume.addComponent<ContactLog>();
        SceneObject& mover = engine.scene().createObject("Mover");
        mover.transform().setPosition({0, 5, 0});
        auto& box = mover.addComponent<BoxCollider>(Vec3{0.5f, 0.5f, 0.5f});
        mover.addComponent<RigidBody>().setKinematic(c.kinematic);
        auto& moverLog = mover.addComponent<ContactLog>();
        for (int i = 0; i < 100; ++i) {
            // The height is computed from i rather than accumulated. The half heights add up to 1
            // + 0.25, so overlap runs from about i = 38 (y = 1.2) to i = 62 (y = -1.2), and the
            // last position is -4.9, well clear of the volume.
            if (c.kinematic) mover.transform().setPosition({0, 5.0f - 0.1f * static_cast<float>(i), 0});
            engine.frame(kStep);
        }
        // Makes sure the mover really came out below the volume; otherwise a missing leave would
        // say nothing about the events.
        ASSERT_LT(mover.transform().position().y, -3.0f);
        // Comparing whole vectors checks order and count together: a repeated enter while inside
        // would fail here. Each side's log names the collider of the other side.
        EXPECT_EQ(volumeLog.entries, (std::vector<Entry>{{"enter", &box}, {"leave", &box}}));
        EXPECT_EQ(moverLog.entries, (std::vector<Entry>{{"enter", &trigger}, {"leave", &trigger}}));
    }
}

// The two boxes sit at x = -1 and x = 1 on one body, both within the volume's -2 to 2, so they
// fall through it side by side. Pairs are kept per collider, not per body, which gives two enters
// and two leaves on both sides.
TEST_F(Triggers, EachColliderOfABodyIsItsOwnPair) {
    auto& trigger = staticBox("Volume", {0, 0, 0}, {4, 1, 4}, true);
    auto& volumeLog = trigger.object().addComponent<ContactLog>();
    SceneObject& mover = object("Mover", {0, 4, 0});
    auto& left = mover.addComponent<BoxCollider>(Vec3{0.5f, 0.5f, 0.5f}, Vec3{-1, 0, 0});
    auto& right = mover.addComponent<BoxCollider>(Vec3{0.5f, 0.5f, 0.5f}, Vec3{1, 0, 0});
    mover.addComponent<RigidBody>();
    auto& moverLog = mover.addComponent<ContactLog>();
    steps(100);
    EXPECT_EQ(volumeLog.count("enter"), 2);
    EXPECT_EQ(volumeLog.count("leave"), 2);
    EXPECT_EQ(moverLog.count("enter"), 2);
    EXPECT_EQ(moverLog.count("leave"), 2);
    // Guards the indexing below. Which box is reported first is left open; the first two entries
    // only have to name different ones.
    ASSERT_GE(volumeLog.entries.size(), 2u);
    EXPECT_NE(volumeLog.entries[0].other, volumeLog.entries[1].other);
    for (const Entry& e : volumeLog.entries) EXPECT_TRUE(e.other == &left || e.other == &right);
    for (const Entry& e : moverLog.entries) EXPECT_EQ(e.other, &trigger);
}

// Overlap alone is not enough: at least one side needs a RigidBody. One box rests inside the
// volume from the start, and another is moved through it, so both the still and the moving static
// collider are covered.
TEST_F(Triggers, CollidersWithoutABodyNeverMeet) {
    auto& volumeLog = staticBox("Volume", {0, 0, 0}, {2, 2, 2}, true).object().addComponent<ContactLog>();
    auto& insideLog = staticBox("Inside", {0, 0, 0}, {1, 1, 1}).object().addComponent<ContactLog>();
    BoxCollider& sweeper = staticBox("Sweeper", {-4, 0, 0}, {1, 1, 1});
    auto& sweeperLog = sweeper.object().addComponent<ContactLog>();
    for (int i = 0; i < 80; ++i) {
        // Runs from x = -4 to 3.9. With half widths of 1 and 0.5 the sweeper overlaps the volume
        // from about -1.5 to 1.5, so it passes all the way through.
        sweeper.transform().setPosition({-4.0f + 0.1f * static_cast<float>(i), 0, 0});
        steps(1);
    }
    EXPECT_TRUE(volumeLog.entries.empty());
    EXPECT_TRUE(insideLog.entries.empty());
    EXPECT_TRUE(sweeperLog.entries.empty());
}

TEST_F(Triggers, LayersThatTheMatrixKeepsApartDoNotMeetUntilItChanges) {
    LayerTable& layers = scene.layers();
    layers.setName(8, "Player");
    layers.setName(9, "Pickup");
    // Set before the first step, so the overlapping pair is kept apart from the start and the log
    // can be expected to stay empty.
    layers.setTouches(8, 9, false);
    auto& trigger = staticBox("Pickup", {0, 0, 0}, {2, 2, 2}, true);
    trigger.object().setLayer(9);
    auto& volumeLog = trigger.object().addComponent<ContactLog>();
    RigidBody& body = dynamicBox("Player", {0, 0, 0}, {0.5f, 0.5f, 0.5f});
    body.setUseGravity(false);
    body.object().setLayer(8);
    steps(100);  // the body falls asleep inside
    EXPECT_TRUE(volumeLog.entries.empty());
    // Nothing moves here, so the matrix change by itself has to bring the pair to life, even with
    // the body at rest.
    layers.setTouches(8, 9, true);
    steps(1);
    EXPECT_EQ(volumeLog.entries, (std::vector<Entry>{{"enter", body.object().getComponent<Collider>()}}));
    layers.setTouches(8, 9, false);
    steps(1);
    EXPECT_EQ(volumeLog.count("leave"), 1);
    // Moving the body to a layer that touches brings the pair back.
    body.object().setLayer(0);
    // Only layers 8 and 9 were separated, so layer 0 still touches the volume's layer 9.
    steps(1);
    EXPECT_EQ(volumeLog.count("enter"), 2);
}

TEST_F(Triggers, SleepingBodyTeleportedIntoAVolumeEnters) {
    auto& volumeLog = staticBox("Volume", {10, 0, 0}, {2, 2, 2}, true).object().addComponent<ContactLog>();
    RigidBody& body = dynamicBox("Body", {0, 0, 0}, {0.5f, 0.5f, 0.5f});
    body.setUseGravity(false);
    steps(150);
    // Without this the test could pass with a body that is still awake, which is the easier case.
    ASSERT_TRUE(body.isSleeping());
    body.transform().setPosition({10, 0, 0});
    steps(1);
    EXPECT_EQ(volumeLog.count("enter"), 1);
    // The position set from outside must survive the step rather than be overwritten by the place
    // where the body slept.
    EXPECT_NEAR(body.transform().position().x, 10.0f, 1e-4f);
}

// Here the volume moves and the body sleeps, the reverse of the teleport case. The body rests on
// the floor's top at y = 0, its centre at 0.25, and the hammer comes in along x at a height that
// overlaps it.
TEST_F(Triggers, MovedStaticVolumeCarriesItsTriggerOntoASleepingBody) {
    staticBox("Floor", {0, -0.5f, 0}, {20, 1, 20});
    RigidBody& body = dynamicBox("Body", {0, 0.25f, 0}, {0.5f, 0.5f, 0.5f});
    auto& bodyLog = body.object().addComponent<ContactLog>();
    BoxCollider& hammer = staticBox("Hammer", {5, 0.5f, 0}, {1, 1, 1}, true);
    auto& hammerLog = hammer.object().addComponent<ContactLog>();
    steps(150);
    ASSERT_TRUE(body.isSleeping());
    bodyLog.entries.clear();  // the floor's collision begin
    // Stops at the first entry so that the hammer's position tells when contact was noticed. The
    // half widths add up to 0.75, so the first overlap is expected at i = 43, where x = 0.7; the
    // limit of 50 would bring it to the body's centre.
    for (int i = 1; i <= 50 && hammerLog.entries.empty(); ++i) {
        hammer.transform().setPosition({5.0f - 0.1f * static_cast<float>(i), 0.5f, 0});
        steps(1);
    }
    EXPECT_EQ(hammerLog.entries, (std::vector<Entry>{{"enter", body.object().getComponent<Collider>()}}));
    EXPECT_EQ(bodyLog.entries, (std::vector<Entry>{{"enter", &hammer}}));
    EXPECT_GT(hammer.transform().position().x, 0.5f);  // entered on first touch, not when centred
}

// A body at rest inside a volume, both logging; each case removes one side and brings it back.
TEST_F(Triggers, RemovedCollidersLeaveAtOnceAndEnterAgainWhenBack) {
    struct Case {
        const char* name;
        std::function<void(BoxCollider& trigger, RigidBody& body)> remove;
        std::function<void(BoxCollider& trigger, RigidBody& body)> restore;
        // Whether that side's log is expected to receive the leave; a log on a deactivated object
        // does not.
        bool volumeHearsLeave;
        bool bodyHearsLeave;
    };
    const Case cases[] = {
        {"trigger disabled", [](BoxCollider& t, RigidBody&) { t.setEnabled(false); },
         [](BoxCollider& t, RigidBody&) { t.setEnabled(true); }, true, true},
        {"body's collider disabled",
         [](BoxCollider&, RigidBody& b) { b.object().getComponent<Collider>()->setEnabled(false); },
         [](BoxCollider&, RigidBody& b) { b.object().getComponent<Collider>()->setEnabled(true); }, true, true},
        // The deactivated object's own log is inactive too, so only the volume hears.
        {"body's object deactivated", [](BoxCollider&, RigidBody& b) { b.object().setActive(false); },
         [](BoxCollider&, RigidBody& b) { b.object().setActive(true); }, true, false},
        {"trigger destroyed", [](BoxCollider& t, RigidBody&) { t.scene().destroyImmediate(t); },
         [](BoxCollider&, RigidBody&) {}, true, true},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        Engine engine;
        engine.addSubsystem<PhysicsWorld>(engine);
        SceneObject& volume = engine.scene().createObject("Volume");
        auto& trigger = volume.addComponent<BoxCollider>(Vec3{2, 2, 2});
        trigger.setTrigger(true);
        auto& volumeLog = volume.addComponent<ContactLog>();
        SceneObject& mover = engine.scene().createObject("Body");
        mover.addComponent<BoxCollider>(Vec3{0.5f, 0.5f, 0.5f});
        auto& body = mover.addComponent<RigidBody>();
        body.setUseGravity(false);
        auto& bodyLog = mover.addComponent<ContactLog>();
        engine.frame(kStep);
        ASSERT_EQ(volumeLog.count("enter"), 1);
        ASSERT_EQ(bodyLog.count("enter"), 1);

        // No frame runs between the removal and the next two checks, so the leave has to be
        // delivered during the call. The frame after them shows that the step does not report it a
        // second time.
        c.remove(trigger, body);
        EXPECT_EQ(volumeLog.count("leave"), c.volumeHearsLeave ? 1 : 0);
        EXPECT_EQ(bodyLog.count("leave"), c.bodyHearsLeave ? 1 : 0);
        engine.frame(kStep);
        EXPECT_EQ(volumeLog.count("leave"), c.volumeHearsLeave ? 1 : 0);  // nothing more
        EXPECT_EQ(bodyLog.count("leave"), c.bodyHearsLeave ? 1 : 0);

        // In the last case trigger refers to a collider already destroyed, so that case's restore
        // must not touch it.
        c.restore(trigger, body);
        engine.frame(kStep);
        // False only where the trigger was destroyed: with no collider to return, the count stays
        // at the first enter.
        const bool back = volume.getComponent<Collider>() != nullptr;
        EXPECT_EQ(volumeLog.count("enter"), back ? 2 : 1);
        EXPECT_EQ(bodyLog.count("enter"), back ? 2 : 1);
    }
}

// Counts the trigger leaves its object hears into a count that outlives the scene.
class LeaveCounter : public ComponentOf<LeaveCounter> {
public:
    static constexpr std::string_view kTypeName = "LeaveCounter";
    explicit LeaveCounter(int* leaves = nullptr) : leaves_(leaves) {}

protected:
    void onTriggerLeave(Collider& /*other*/) override { ++*leaves_; }

private:
    // Not owned. It must point to a live int whenever a leave arrives, since the handler writes
    // through it unchecked.
    int* leaves_;
};

// Tearing the whole scene down is no frame: overlapping pairs end untold, whichever side goes
// first (the scene goes from its last object back), and the world is left empty.
TEST_F(Triggers, TearingTheSceneDownSendsNoLeave) {
    for (const bool bodyFirst : {false, true}) {
        SCOPED_TRACE(bodyFirst ? "the body goes first" : "the volume goes first");
        Engine engine;
        PhysicsWorld& physics = engine.addSubsystem<PhysicsWorld>(engine);
        int leaves = 0;
        // Called either before or after the body is created, because creation order decides
        // teardown order and both have to be tried.
        auto addVolume = [&] {
            SceneObject& volume = engine.scene().createObject("Volume");
            volume.addComponent<BoxCollider>(Vec3{2, 2, 2}).setTrigger(true);
            volume.addComponent<LeaveCounter>(&leaves);
        };
        if (!bodyFirst) addVolume();
        SceneObject& mover = engine.scene().createObject("Body");
        mover.addComponent<BoxCollider>(Vec3{0.5f, 0.5f, 0.5f});
        mover.addComponent<RigidBody>().setUseGravity(false);
        mover.addComponent<LeaveCounter>(&leaves);
        auto& moverLog = mover.addComponent<ContactLog>();
        if (bodyFirst) addVolume();
        engine.frame(kStep);
        // Proves that a pair exists before teardown; without one, zero leaves would mean nothing.
        ASSERT_EQ(moverLog.count("enter"), 1);

        engine.scene().destroyEverything();
        EXPECT_EQ(leaves, 0);
        EXPECT_EQ(physics.colliderCount(), 0u);
        EXPECT_EQ(physics.bodyCount(), 0u);
    }
}

// A reset that moves a body out of a volume ends its stay there untold; one moved to where it
// still overlaps the volume enters it again.
TEST_F(Triggers, LeavingQuietlyTellsNeitherSideAndStillInsideEntersAgain) {
    for (const bool stillInside : {false, true}) {
        SCOPED_TRACE(stillInside ? "still inside" : "moved out");
        Engine engine;
        engine.addSubsystem<PhysicsWorld>(engine);
        SceneObject& volume = engine.scene().createObject("Volume");
        volume.addComponent<BoxCollider>(Vec3{2, 2, 2}).setTrigger(true);
        auto& volumeLog = volume.addComponent<ContactLog>();
        SceneObject& mover = engine.scene().createObject("Body");
        mover.addComponent<CapsuleCollider>(0.25f, 1.0f);
        auto& body = mover.addComponent<RigidBody>();
        body.setUseGravity(false);
        auto& bodyLog = mover.addComponent<ContactLog>();
        engine.frame(kStep);
        ASSERT_EQ(bodyLog.count("enter"), 1);

        mover.transform().setPosition(stillInside ? Vec3{0.1f, 0, 0} : Vec3{10, 0, 0});
        // Called after the move and before the next frame, so the old pair is already forgotten
        // when the step looks at the new position. At x = 0.1 the body still overlaps and is found
        // as a new pair; at 10 it is not.
        body.leaveTriggersQuietly();
        engine.frame(kStep);
        // The second frame would expose a late leave or an enter repeated on every step.
        engine.frame(kStep);
        EXPECT_EQ(volumeLog.count("leave"), 0);
        EXPECT_EQ(bodyLog.count("leave"), 0);
        EXPECT_EQ(volumeLog.count("enter"), stillInside ? 2 : 1);
        EXPECT_EQ(bodyLog.count("enter"), stillInside ? 2 : 1);
        // Pairs found afterwards come and go as ever.
        mover.transform().setPosition(stillInside ? Vec3{10, 0, 0} : Vec3{0, 0, 0});
        engine.frame(kStep);
        // The body that stayed inside now leaves, its first reported leave; the one that was moved
        // out returns for its second enter.
        EXPECT_EQ(volumeLog.count(stillInside ? "leave" : "enter"), stillInside ? 1 : 2);
    }
}

TEST_F(Triggers, DestroyingTheBodyEndsItsPairsWithStaticVolumesAtTheNextStep) {
    auto& volumeLog = staticBox("Volume", {0, 0, 0}, {2, 2, 2}, true).object().addComponent<ContactLog>();
    RigidBody& body = dynamicBox("Body", {0, 0, 0}, {0.5f, 0.5f, 0.5f});
    body.setUseGravity(false);
    // Taken before the body is destroyed, since the reference to the component cannot be used
    // afterwards while its object lives on.
    SceneObject& owner = body.object();
    steps(1);
    ASSERT_EQ(volumeLog.count("enter"), 1);
    scene.destroyImmediate(body);
    // Unlike removing a collider, removing the body reports nothing until the next step.
    EXPECT_EQ(volumeLog.count("leave"), 0);
    steps(1);
    // Its collider stays as a static one, and two static colliders do not meet.
    EXPECT_EQ(volumeLog.entries.back(), (Entry{"leave", owner.getComponent<Collider>()}));
    EXPECT_EQ(volumeLog.count("leave"), 1);
    // A new body on the same object makes the remaining collider able to meet the volume again,
    // without anything having moved.
    owner.addComponent<RigidBody>().setUseGravity(false);
    steps(1);
    EXPECT_EQ(volumeLog.count("enter"), 2);
}

}  // namespace
}  // namespace rf::test
