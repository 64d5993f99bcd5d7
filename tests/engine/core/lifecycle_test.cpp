#include <gtest/gtest.h>

#include <algorithm>

#include "probe.hpp"

namespace rf::test {
namespace {

// Only the calls of one kind, in order.
CallLog only(const CallLog& log, const std::string& suffix) {
    CallLog out;
    std::copy_if(log.begin(), log.end(), std::back_inserter(out),
                 [&](const std::string& s) { return s.ends_with(":" + suffix); });
    return out;
}

TEST(Lifecycle, FirstFrameComesBeforeTheFirstStepAndFrame) {
    CallLog log;  // outlives the engine, whose shutdown still logs
    Engine engine;
    engine.scene().createObject("A").addComponent<Probe>(&log, "a");
    EXPECT_EQ(log, (CallLog{"a:create", "a:enable"}));
    log.clear();
    engine.frame(1.0 / 50);  // exactly one physics step
    EXPECT_EQ(log, (CallLog{"a:first", "a:step", "a:frame", "a:after"}));
}

TEST(Lifecycle, ExecutionOrderThenCreationOrder) {
    CallLog log;  // outlives the engine, whose shutdown still logs
    Engine engine;
    auto& o = engine.scene().createObject("O");
    o.addComponent<Probe>(&log, "late", 10);
    o.addComponent<Probe>(&log, "b", 0);
    o.addComponent<Probe>(&log, "early", -5);
    o.addComponent<Probe>(&log, "c", 0);
    engine.frame(1.0 / 60);
    EXPECT_EQ(only(log, "first"), (CallLog{"early:first", "b:first", "c:first", "late:first"}));
    EXPECT_EQ(only(log, "frame"), (CallLog{"early:frame", "b:frame", "c:frame", "late:frame"}));
}

// Creates an object with a probe the first time it gets onFrame.
class Spawner : public ComponentOf<Spawner> {
public:
    static constexpr std::string_view kTypeName = "Spawner";
    explicit Spawner(CallLog* log) : log_(log) {}
    Probe* spawned = nullptr;

protected:
    void onFrame(float) override {
        if (spawned == nullptr) spawned = &scene().createObject("child").addComponent<Probe>(log_, "new");
    }

private:
    CallLog* log_;
};

TEST(Lifecycle, ObjectCreatedInFrameNStartsInFrameNPlusOne) {
    CallLog log;  // outlives the engine, whose shutdown still logs
    Engine engine;
    auto& spawner = engine.scene().createObject("S").addComponent<Spawner>(&log);
    engine.frame(1.0 / 50);
    ASSERT_NE(spawner.spawned, nullptr);
    EXPECT_EQ(log, (CallLog{"new:create", "new:enable"}));  // nothing else in frame N
    log.clear();
    engine.frame(1.0 / 50);
    EXPECT_EQ(log, (CallLog{"new:first", "new:step", "new:frame", "new:after"}));
}

// Activates its targets in its first frame.
class Activator : public ComponentOf<Activator> {
public:
    static constexpr std::string_view kTypeName = "Activator";
    std::vector<SceneObject*> targets;

protected:
    void onFirstFrame() override {
        for (SceneObject* t : targets) t->setActive(true);
    }
};

// A component woken by another's first frame starts in the same pass when it comes later in frame
// order, in the next pass (the physics step's) when it comes earlier.
TEST(Lifecycle, ComponentsWokenByAFirstFrameStartInFrameOrder) {
    CallLog log;  // outlives the engine, whose shutdown still logs
    Engine engine;
    auto& earlier = engine.scene().createObject("Earlier");
    earlier.addComponent<Probe>(&log, "earlier", -5);
    earlier.setActive(false);
    auto& later = engine.scene().createObject("Later");
    later.addComponent<Probe>(&log, "later", 5);
    later.setActive(false);
    engine.scene().createObject("A").addComponent<Activator>().targets = {&earlier, &later};
    log.clear();
    engine.frame(1.0 / 50);  // exactly one physics step
    EXPECT_EQ(log, (CallLog{"earlier:enable", "later:enable", "later:first", "earlier:first", "earlier:step",
                            "later:step", "earlier:frame", "later:frame", "earlier:after", "later:after"}));
}

TEST(Lifecycle, InactiveObjectGetsNoCallbacksUntilActivated) {
    CallLog log;  // outlives the engine, whose shutdown still logs
    Engine engine;
    auto& parent = engine.scene().createObject("P");
    auto& child = engine.scene().createObject("C", &parent);
    auto& probe = child.addComponent<Probe>(&log, "c");
    parent.setActive(false);
    EXPECT_EQ(log, (CallLog{"c:create", "c:enable", "c:disable"}));
    EXPECT_FALSE(child.activeInHierarchy());
    EXPECT_TRUE(child.activeSelf());
    log.clear();
    for (int i = 0; i < 5; ++i) engine.frame(1.0 / 60);
    EXPECT_TRUE(log.empty());
    EXPECT_FALSE(probe.started());
    parent.setActive(true);
    engine.frame(1.0 / 50);
    EXPECT_EQ(log, (CallLog{"c:enable", "c:first", "c:step", "c:frame", "c:after"}));
}

TEST(Lifecycle, DisabledComponentGetsNoCallbacks) {
    CallLog log;  // outlives the engine, whose shutdown still logs
    Engine engine;
    auto& probe = engine.scene().createObject("O").addComponent<Probe>(&log, "p");
    engine.frame(1.0 / 60);
    probe.setEnabled(false);
    const int frames = probe.frames;
    engine.frame(1.0 / 60);
    EXPECT_EQ(probe.frames, frames);
    EXPECT_FALSE(probe.isActiveAndEnabled());
}

// Destroys its victim in its second frame and looks at the tree later in that frame.
struct Destroyer : ComponentOf<Destroyer> {
    static constexpr std::string_view kTypeName = "Destroyer";
    Ref<SceneObject> victim;
    std::size_t childCountAfter = 99;
    bool stillFound = false;
    int frame = 0;
    void onFrame(float) override {
        if (++frame == 2 && victim) scene().destroy(*victim);
    }
    void onAfterFrame() override {
        if (frame == 2) {
            childCountAfter = scene().find("/P")->childCount();
            stillFound = scene().find("/P/C") != nullptr;
        }
    }
};

TEST(Lifecycle, DeferredDestructionKeepsTheChildListedUntilTheEndOfTheFrame) {
    CallLog log;  // outlives the engine, whose shutdown still logs
    Engine engine;
    auto& parent = engine.scene().createObject("P");
    auto& child = engine.scene().createObject("C", &parent);
    child.addComponent<Probe>(&log, "c");
    Ref<SceneObject> ref(child);

    auto& destroyer = engine.scene().createObject("D").addComponent<Destroyer>();
    destroyer.victim = ref;
    engine.frame(1.0 / 60);
    log.clear();
    engine.frame(1.0 / 60);
    EXPECT_EQ(destroyer.childCountAfter, 1u);
    EXPECT_TRUE(destroyer.stillFound);
    EXPECT_FALSE(ref);  // gone once the frame ended
    EXPECT_EQ(parent.childCount(), 0u);
    EXPECT_EQ(only(log, "destroy"), CallLog{"c:destroy"});
    EXPECT_EQ(only(log, "disable"), CallLog{"c:disable"});
}

TEST(Lifecycle, DelayedDestructionHappensAtTheFirstFrameEndPastTheDelay) {
    Engine engine;
    auto& obj = engine.scene().createObject("Doomed");
    Ref<SceneObject> ref(obj);
    engine.scene().destroyAfter(obj, 0.5);
    int frames = 0;
    while (ref && frames < 100) {
        engine.frame(0.1);
        ++frames;
    }
    EXPECT_EQ(frames, 5);
}

TEST(Lifecycle, DestroyImmediateRemovesTheComponentAtOnce) {
    CallLog log;  // outlives the engine, whose shutdown still logs
    Engine engine;
    auto& obj = engine.scene().createObject("O");
    auto& probe = obj.addComponent<Probe>(&log, "p");
    engine.frame(1.0 / 60);
    log.clear();
    engine.scene().destroyImmediate(probe);
    EXPECT_EQ(log, (CallLog{"p:disable", "p:destroy"}));
    EXPECT_EQ(obj.getComponent<Probe>(), nullptr);
    engine.frame(1.0 / 60);
    EXPECT_EQ(log.size(), 2u);
}

TEST(Lifecycle, ShutdownDestroysEverything) {
    CallLog log;
    {
        Engine engine;
        engine.scene().createObject("O").addComponent<Probe>(&log, "p");
        engine.frame(1.0 / 60);
    }
    EXPECT_EQ(only(log, "destroy"), CallLog{"p:destroy"});
}

// A sequence whose local guard traces as the sequence's frame goes, as a kick's time-scale guard
// does when its baddie is removed in play.
class GuardedWaiter : public ComponentOf<GuardedWaiter> {
public:
    static constexpr std::string_view kTypeName = "GuardedWaiter";

protected:
    void onFirstFrame() override { startSequence(waitLong()); }

private:
    struct Guard {
        Engine* engine;
        ~Guard() { (void)engine->trace().event("guard_gone"); }
    };
    Sequence waitLong() {
        const Guard guard{&engine()};
        co_await wait(100.0);
    }
};

TEST(Lifecycle, TearingTheWholeSceneDownTracesNothing) {
    for (const bool replaced : {false, true}) {
        SCOPED_TRACE(replaced ? "the scene replaced" : "the engine shut down");
        Engine engine;
        engine.trace().keepInMemory();
        engine.scene().createObject("O").addComponent<GuardedWaiter>();
        engine.frame(1.0 / 60);
        const std::size_t traced = engine.trace().lines().size();
        if (replaced) {
            engine.scene().destroyEverything();
        } else {
            engine.shutdown();
        }
        EXPECT_EQ(engine.trace().lines().size(), traced);
        EXPECT_FALSE(engine.scene().tearingDown());
        if (replaced) {
            // The next scene's frames trace as before, and removing an object in play is heard.
            engine.scene().createObject("P").addComponent<GuardedWaiter>();
            engine.frame(1.0 / 60);
            engine.scene().destroy(*engine.scene().find("/P"));
            engine.frame(1.0 / 60);
            ASSERT_EQ(engine.trace().lines().size(), traced + 1);
            EXPECT_NE(engine.trace().lines().back().find("guard_gone"), std::string::npos);
        }
    }
}

TEST(FrameLoop, PhysicsStepsFollowGameTime) {
    struct Case {
        double fps;
        int frames;
        int expectedSteps;
    };
    for (const Case c :
         {Case{60, 60, 50}, Case{50, 50, 50}, Case{7, 7, 35} /* clamped to 0.1 s a frame */, Case{120, 30, 12}}) {
        Engine engine;
        auto& probe = engine.scene().createObject("O").addComponent<Probe>(nullptr);
        for (int i = 0; i < c.frames; ++i) engine.frame(1.0 / c.fps);
        EXPECT_EQ(probe.steps, c.expectedSteps) << c.fps << " fps";
    }
}

TEST(FrameLoop, LongFramesAreClampedAndStepsBounded) {
    Engine engine;
    auto& probe = engine.scene().createObject("O").addComponent<Probe>(nullptr);
    engine.frame(5.0);
    EXPECT_NEAR(engine.time().time, Engine::kMaxFrameTime, 1e-9);
    EXPECT_LE(probe.steps, Engine::kMaxStepsPerFrame);
    engine.setTimeScale(0.0f);
    const int steps = probe.steps;
    engine.frame(0.1);
    EXPECT_EQ(probe.steps, steps);
    EXPECT_EQ(engine.time().deltaTime, 0.0f);
}

}  // namespace
}  // namespace rf::test
