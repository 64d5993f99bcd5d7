#include "fence_scene.hpp"

namespace rf::game::test {
namespace {

using FenceLaying = FenceScene;

// Where a panel between `start` and `end` must stand, and how it must be turned, for a farmer
// whose root is at `root` and whose previous panel (or pole) left `headingBefore`.
void expectPanel(const SceneObject& panel, const Vec3& start, const Vec3& end, const Vec3& root,
                 float headingBefore) {
    const Vec3 at = panel.transform().position();
    EXPECT_NEAR(at.x, (start.x + end.x) * 0.5f, 1e-4f);
    EXPECT_NEAR(at.y, root.y + 1.05f, 1e-4f);
    EXPECT_NEAR(at.z, (start.z + end.z) * 0.5f, 1e-4f);
    EXPECT_TRUE(
        sameYaw(panel.transform().eulerAngles().y, angleSeenFromOrigin(start, end) + headingBefore + 90.0f));
    const Vec3 scale = panel.transform().lossyScale();
    EXPECT_NEAR(scale.x, 1.0f, 1e-5f);
    EXPECT_NEAR(scale.y, 1.0f, 1e-5f);
    EXPECT_NEAR(scale.z, 1.0f, 1e-5f);
}

TEST_F(FenceLaying, FirstPanelComesInTheFifthFarEnoughFrameAfterThePole) {
    frames(1);
    const SceneObject& pole = addPole(-4.0f, 0.0f, 20.0f);
    touch(pole);
    ASSERT_TRUE(farmer->layingFence());
    ASSERT_EQ(traceOf("fence_mode").size(), 1u);
    EXPECT_NE(traceOf("fence_mode")[0].find("\"on\":true"), std::string::npos);
    const Vec3 start = farmer->fencePanelStartForTests();
    // The pole's point at the farmer's height.
    EXPECT_EQ(start.x, -4.0f);
    EXPECT_NEAR(start.y, farmerAt().y, 1e-4f);
    EXPECT_EQ(start.z, 0.0f);
    EXPECT_EQ(farmer->skipFirstPanelForTests(), 4);

    standAt(-1.5f, 0.0f);  // 2.5 away
    frames(2);
    EXPECT_EQ(farmer->skipFirstPanelForTests(), 2);
    standAt(-3.0f, 0.0f);  // back within reach of the pole: these frames do not count
    frames(3);
    EXPECT_EQ(farmer->skipFirstPanelForTests(), 2);
    EXPECT_EQ(holder->childCount(), 0u);

    standAt(-1.5f, 0.5f, 45.0f);
    EXPECT_EQ(framesUntilPanel(), 3);  // two more skips, then the panel
    ASSERT_EQ(holder->childCount(), 1u);
    const Vec3 end = farmerAt();
    expectPanel(lastPanel(), start, end, end, 20.0f);  // turned from the pole's own yaw
    EXPECT_EQ(lastPanel().name(), "Fence");

    EXPECT_EQ(farmer->fenceSections, 98);
    EXPECT_EQ(fenceQty->text(), "98");
    EXPECT_EQ(stack->bundleCount(), 9);
    EXPECT_EQ(farmer->fencePanelStartForTests(), end);
    EXPECT_NEAR(farmer->fencePanelStartRotYForTests(), 45.0f, 1e-3f);
    const std::vector<std::string> laid = traceOf("panel_laid");
    ASSERT_EQ(laid.size(), 1u);
    EXPECT_NEAR(numberIn(laid[0], "x"), lastPanel().transform().position().x, 1e-4);
    EXPECT_NEAR(numberIn(laid[0], "z"), lastPanel().transform().position().z, 1e-4);
    EXPECT_TRUE(sameYaw(static_cast<float>(numberIn(laid[0], "yaw")), lastPanel().transform().eulerAngles().y));
    EXPECT_EQ(numberIn(laid[0], "sections"), 98.0);
    EXPECT_EQ(numberIn(traceOf("fence").back(), "count"), 98.0);
}

struct Walk {
    float x;
    float z;
    float heading;
    float fenceDistance;
    bool lays;
};

// Each panel after the first runs from the previous panel's end to the farmer, in the first
// frame in which the farmer is fenceDistance away, and is turned from the heading the farmer had
// when the previous panel was laid.
TEST_F(FenceLaying, LaterPanelsRunFromThePreviousEndOneFenceDistanceOn) {
    frames(1);
    touch(addPole(-4.0f, 0.0f, 20.0f));
    standAt(-1.5f, 0.5f, 45.0f);
    ASSERT_EQ(framesUntilPanel(), 5);

    const Walk walk[] = {
        {0.0f, 1.0f, 90.0f, 2.0f, false},   // 1.58 from the last end
        {0.4f, 0.5f, 90.0f, 2.0f, false},   // 1.9
        {0.6f, 0.5f, 100.0f, 2.0f, true},   // 2.1
        {2.0f, 1.5f, 0.0f, 2.0f, false},    // 1.72
        {2.0f, 2.5f, 0.0f, 2.0f, true},     // 2.44
        {3.5f, 3.9f, 180.0f, 2.0f, true},   // 2.05
        {5.0f, 5.0f, 270.0f, 2.0f, false},  // 1.86
        {5.0f, 5.0f, 270.0f, 1.8f, true},   // the same, with panels closer together
    };
    Vec3 lastEnd = farmerAt();
    float headingAtLastEnd = 45.0f;
    int sections = 98;
    for (const Walk& step : walk) {
        SCOPED_TRACE(testing::Message() << "to (" << step.x << ", " << step.z << ")");
        farmer->fenceDistance = step.fenceDistance;
        const std::size_t before = holder->childCount();
        standAt(step.x, step.z, step.heading);
        frames(1);
        ASSERT_EQ(holder->childCount(), before + (step.lays ? 1u : 0u));
        if (!step.lays) continue;
        const Vec3 end = farmerAt();
        expectPanel(lastPanel(), lastEnd, end, end, headingAtLastEnd);
        EXPECT_EQ(farmer->fenceSections, --sections);
        lastEnd = end;
        headingAtLastEnd = step.heading;
    }
}

TEST_F(FenceLaying, WalkingAwayFromAPoleLaysAPanelEveryFenceDistance) {
    farmer->fenceDistance = 1.5f;
    addPole(0.0f, 0.0f);  // under the farmer's start
    run(0.1);
    ASSERT_TRUE(farmer->layingFence());
    const Vec3 pole = farmer->fencePanelStartForTests();

    holdJoystick({400, 300}, {550, 300});  // full right: +x, heading 90
    std::vector<Vec3> ends{pole};
    std::vector<float> headings{0.0f};
    while (farmerAt().x < 10.0f && engine.time().time < 5.0) {
        const std::size_t before = holder->childCount();
        frames(1);
        if (holder->childCount() == before) continue;
        ends.push_back(farmer->fencePanelStartForTests());
        headings.push_back(farmer->fencePanelStartRotYForTests());
    }
    ASSERT_GE(holder->childCount(), 5u);
    ASSERT_EQ(ends.size(), holder->childCount() + 1);
    for (std::size_t i = 0; i < holder->childCount(); ++i) {
        SCOPED_TRACE(testing::Message() << "panel " << i);
        EXPECT_NEAR(headings[i + 1], 90.0f, 1e-3f);
        expectPanel(holder->child(i), ends[i], ends[i + 1], ends[i + 1], headings[i]);
        // A frame moves the farmer at most one 0.1 step, so later panels are barely longer.
        const float length = distance(ends[i], ends[i + 1]);
        EXPECT_GE(length, 1.5f);
        if (i > 0) {
            EXPECT_LT(length, 1.5f + 0.1f + 1e-4f);
        }
    }
}

struct ClosingCase {
    const char* name;
    float x;
    float z;
    bool closingPanel;
};

void PrintTo(const ClosingCase& c, std::ostream* out) { *out << c.name; }

class ClosingPole : public FenceScene, public testing::WithParamInterface<ClosingCase> {};

TEST_P(ClosingPole, EndsLayingAndTheFarmerCarriesItsWireAgain) {
    const ClosingCase& c = GetParam();
    frames(1);
    touch(addPole(-4.0f, 0.0f, 20.0f));
    run(0.3);
    ASSERT_TRUE(farmer->layingFence());
    // The wire is unrolled 0.2 s after the pole (for a step: the farmer is standing).
    const std::optional<double> started = traceTime("fence_mode", "\"on\":true");
    const std::optional<double> unrolled = traceTime("player_mode", "\"MakingFence\"");
    ASSERT_TRUE(started.has_value());
    ASSERT_TRUE(unrolled.has_value());
    EXPECT_NEAR(*unrolled, *started + 0.2, 1e-6);
    EXPECT_EQ(farmer->currentAnimMode, PlayerAnimationMode::Stop);
    const Vec3 start = farmer->fencePanelStartForTests();
    // The carry sequence sets its mode whatever the farmer is doing by then.
    ASSERT_TRUE(farmer->SetPlayerAnimation(PlayerAnimationMode::Sitting));

    const SceneObject& second = addPole(c.x, c.z, 70.0f);
    touch(second);
    EXPECT_FALSE(farmer->layingFence());
    ASSERT_EQ(holder->childCount(), c.closingPanel ? 1u : 0u);
    if (c.closingPanel) {
        // Up to the pole itself, whose point lies below the farmer's root.
        expectPanel(lastPanel(), start, second.transform().position(), farmerAt(), 20.0f);
        EXPECT_EQ(farmer->fenceSections, 98);
    } else {
        EXPECT_EQ(farmer->fenceSections, 99);
    }

    const std::optional<double> ended = traceTime("fence_mode", "\"on\":false");
    ASSERT_TRUE(ended.has_value());
    run(0.3);
    const std::optional<double> walking = traceTime("player_mode", "\"Walking\"");
    ASSERT_TRUE(walking.has_value());
    EXPECT_NEAR(*walking, *ended + 0.2, 1e-6);
    EXPECT_FALSE(farmer->layingFence());  // the pole it stands on does not start it again
}

INSTANTIATE_TEST_SUITE_P(FenceLaying, ClosingPole,
                         // From the first pole: 2.5, and 1.8 (2.06 to the foot of the pole,
                         // which lies lower than the farmer's root: the height does not count).
                         testing::Values(ClosingCase{"FarEnough", -2.0f, 1.5f, true},
                                         ClosingCase{"TooClose", -2.5f, 1.0f, false}),
                         [](const testing::TestParamInfo<ClosingCase>& info) {
                             return std::string(info.param.name);
                         });

// A trigger that is not a pole (a pickup, a hazard, the slide) touched while laying leaves the
// laying alone: no end, no closing panel, no carry sequence, the skips and start point kept.
TEST_F(FenceLaying, ANonPoleTriggerWhileLayingLeavesTheLayingAlone) {
    frames(1);
    touch(addPole(-4.0f, 0.0f, 20.0f));
    ASSERT_TRUE(farmer->layingFence());
    const Vec3 start = farmer->fencePanelStartForTests();
    const float startYaw = farmer->fencePanelStartRotYForTests();
    const int skips = farmer->skipFirstPanelForTests();
    run(0.3);  // the wire unrolled
    const std::size_t modeChanges = traceOf("fence_mode").size();

    SceneObject& pickup = make("Pickup");
    pickup.transform().setPosition(root->transform().position());
    pickup.addComponent<BoxCollider>(Vec3{3.0f, 3.0f, 3.0f}).setTrigger(true);
    run(0.5);
    EXPECT_TRUE(farmer->layingFence());
    EXPECT_EQ(traceOf("fence_mode").size(), modeChanges);
    EXPECT_EQ(farmer->skipFirstPanelForTests(), skips);
    EXPECT_EQ(farmer->fencePanelStartForTests(), start);
    EXPECT_EQ(farmer->fencePanelStartRotYForTests(), startYaw);
    EXPECT_EQ(holder->childCount(), 0u);
    EXPECT_FALSE(traceTime("player_mode", "\"Walking\"").has_value()) << "the carry sequence ran";
}

TEST_F(FenceLaying, APoleWithoutFenceChangesNothing) {
    frames(1);
    farmer->fenceSections = 0;
    touch(addPole(-4.0f, 0.0f));
    run(0.3);
    EXPECT_FALSE(farmer->layingFence());
    EXPECT_TRUE(traceOf("fence_mode").empty());
    EXPECT_FALSE(traceTime("player_mode", "\"MakingFence\"").has_value());
    standAt(-1.0f, 0.0f);
    frames(6);
    EXPECT_EQ(holder->childCount(), 0u);
}

struct LabelCase {
    int had;
    int collected;
    float rise;
};

TEST_F(FenceLaying, CollectedFenceLiftsTheLabelAStepPerTenAboveEighty) {
    frames(1);
    const LabelCase cases[] = {
        {0, 80, 0.0f},  {80, 1, 0.0f},  {0, 89, 0.0f},   {80, 10, 0.2f},
        {85, 10, 0.2f}, {0, 100, 0.4f}, {100, 25, 0.8f}, {90, 0, 0.2f},
    };
    for (const LabelCase& c : cases) {
        const int count = c.had + c.collected;
        SCOPED_TRACE(testing::Message() << c.had << " + " << c.collected);
        label->transform().setLocalPosition({0.0f, 9.0f, 0.0f});
        farmer->fenceSections = c.had;
        farmer->CollectFence(c.collected);
        EXPECT_EQ(farmer->fenceSections, count);
        EXPECT_EQ(fenceQty->text(), std::to_string(count));
        EXPECT_EQ(stack->bundleCount(), count / 10);
        const Vec3 at = label->transform().localPosition();
        EXPECT_EQ(at.x, 0.0f);
        EXPECT_NEAR(at.y, kLabelY + c.rise, 1e-5f);
        EXPECT_EQ(at.z, 0.0f);
        EXPECT_EQ(numberIn(traceOf("fence").back(), "count"), count);
    }
    EXPECT_FALSE(farmer->layingFence());  // only a pole starts laying
}

TEST_F(FenceLaying, LayingNeverLowersTheLabel) {
    frames(1);
    farmer->fenceSections = 0;
    farmer->CollectFence(100);
    touch(addPole(-4.0f, 0.0f));
    standAt(-1.5f, 0.0f);
    ASSERT_EQ(framesUntilPanel(), 5);
    EXPECT_EQ(farmer->fenceSections, 99);  // a count that, collected, would sit a step lower
    EXPECT_NEAR(label->transform().localPosition().y, kLabelY + 0.4f, 1e-5f);
}

TEST_F(FenceLaying, ThePanelUsingTheLastSectionFailsAtOnceAndTheNextCheckEndsLaying) {
    frames(1);
    farmer->fenceSections = 1;
    touch(addPole(-4.0f, 0.0f));
    standAt(-1.5f, 0.0f);
    ASSERT_EQ(framesUntilPanel(), 5);
    EXPECT_EQ(farmer->fenceSections, 0);
    EXPECT_EQ(fenceQty->text(), "0");
    EXPECT_TRUE(manager->GameOver);
    const std::optional<double> failed = traceTime("level_failed");
    ASSERT_TRUE(failed.has_value());
    EXPECT_EQ(failed, traceTime("panel_laid"));
    EXPECT_NE(traceOf("level_failed").front().find("\"cause\":\"last fence section\""), std::string::npos);
    EXPECT_TRUE(farmer->layingFence());

    // The frozen controls do not stop the check: the next far-enough frame finds no fence.
    frames(3);
    EXPECT_TRUE(farmer->layingFence());
    standAt(1.0f, 0.0f);
    frames(1);
    EXPECT_FALSE(farmer->layingFence());
    EXPECT_EQ(holder->childCount(), 1u);
    EXPECT_EQ(farmer->fenceSections, 0);
    EXPECT_EQ(traceOf("level_failed").size(), 1u);
    const std::optional<double> ended = traceTime("fence_mode", "\"on\":false");
    ASSERT_TRUE(ended.has_value());
    run(0.3);
    const std::optional<double> walking = traceTime("player_mode", "\"Walking\"");
    ASSERT_TRUE(walking.has_value());
    EXPECT_NEAR(*walking, *ended + 0.2, 1e-6);
}

// A level reset takes the fence but not the laying: the farmer stops laying at the first check
// that finds it far enough from the old end.
TEST_F(FenceLaying, ResetLeavesLayingToTheNextFarEnoughCheck) {
    frames(1);
    touch(addPole(-4.0f, 0.0f));
    standAt(-1.0f, 0.0f);
    ASSERT_EQ(framesUntilPanel(), 5);
    const Vec3 end = farmer->fencePanelStartForTests();

    farmer->PlayerReset();  // back to the start, 1 from the last end
    EXPECT_TRUE(farmer->layingFence());
    EXPECT_EQ(farmer->fencePanelStartForTests(), end);
    EXPECT_EQ(farmer->skipFirstPanelForTests(), 0);
    frames(5);
    EXPECT_TRUE(farmer->layingFence());

    standAt(1.5f, 0.0f);
    frames(1);
    EXPECT_FALSE(farmer->layingFence());
    EXPECT_EQ(holder->childCount(), 1u);
    EXPECT_EQ(farmer->fenceSections, 0);
    EXPECT_FALSE(manager->GameOver);  // running out at a check is not a failure
}

}  // namespace
}  // namespace rf::game::test
