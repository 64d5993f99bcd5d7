/*
 * Feeds mouse and touch input through the farmer's control code and checks the pointer events that
 * reach the joystick, where the joystick is placed and the movement that results. A press places
 * the joystick and sends Enter and Down, later held frames send Drag, and frames without a usable
 * press send Up and Exit. The recorder keeps the events in order, so tests clear it before the
 * part they measure.
 */
#include "farmer_scene.hpp"

namespace rf::game::test {
namespace {

using Type = PointerEventType;
using JoystickInput = FarmerScene;

TEST_F(JoystickInput, FirstFramePlacesJoystickThenOnlyDrags) {
    frames(2);
    recorder->events.clear();

    input.queueMouseDown(400, 300);
    frames(1);
    EXPECT_EQ(joystickObject->transform().position(), (Vec3{400, 300, 0}));
    EXPECT_TRUE(joystick->isEnabled());
    EXPECT_TRUE(farmer->moved);
    ASSERT_EQ(recorder->types(), (std::vector{Type::Enter, Type::Down}));
    EXPECT_EQ(recorder->events[0].position, (Vec2{400, 300}));
    EXPECT_EQ(recorder->events[1].position, (Vec2{400, 300}));

    recorder->events.clear();
    input.queueMouseMove(450, 300);
    frames(1);
    input.queueMouseMove(500, 320);
    frames(1);
    // Each drag carries the pointer of the frame before.
    ASSERT_EQ(recorder->types(), (std::vector{Type::Drag, Type::Drag}));
    EXPECT_EQ(recorder->events[0].position, (Vec2{400, 300}));
    EXPECT_EQ(recorder->events[1].position, (Vec2{450, 300}));
    EXPECT_EQ(joystickObject->transform().position(), (Vec3{400, 300, 0}));
}

TEST_F(JoystickInput, NoPressSendsUpThenExitEveryFrame) {
    frames(3);
    EXPECT_FALSE(joystick->isEnabled());
    EXPECT_FALSE(farmer->moved);
    ASSERT_EQ(recorder->types(), (std::vector{Type::Up, Type::Exit, Type::Up, Type::Exit, Type::Up, Type::Exit}));
    EXPECT_EQ(recorder->events[0].position, (Vec2{}));
}

TEST_F(JoystickInput, ReleaseKeepsMovingDirectionAndNextPressPlacesAgain) {
    holdJoystick({400, 300}, {550, 300});
    // Dragging 150 to the right gives 0.1 along x.
    EXPECT_NEAR(farmer->movingDirection.x, 0.1f, 1e-6f);
    input.queueMouseUp(550, 300);
    frames(1);
    EXPECT_FALSE(farmer->moved);
    // Release clears moved but not the direction, so a nonzero direction alone does not mean that
    // the farmer is being steered.
    EXPECT_NEAR(farmer->movingDirection.x, 0.1f, 1e-6f);

    recorder->events.clear();
    input.queueMouseDown(100, 120);
    frames(1);
    EXPECT_EQ(recorder->types(), (std::vector{Type::Enter, Type::Down}));
    EXPECT_EQ(joystickObject->transform().position(), (Vec3{100, 120, 0}));
}

TEST_F(JoystickInput, FrozenControlsIgnoreAHeldFinger) {
    holdJoystick({400, 300}, {550, 300});
    run(0.1);
    ASSERT_EQ(farmer->currentAnimMode, PlayerAnimationMode::Walking);

    // The finger is never lifted here, so the Up and Exit events below come from the freeze alone.
    manager->FreezeControls = true;
    recorder->events.clear();
    input.queueMouseMove(600, 300);
    frames(2);
    // Taken two frames after the freeze, so that the stopping itself does not count as movement.
    const Vec3 stoppedAt = root->transform().position();
    run(0.2);
    EXPECT_FALSE(joystick->isEnabled());
    EXPECT_EQ(farmer->currentAnimMode, PlayerAnimationMode::Stop);
    EXPECT_NEAR(root->transform().position().x, stoppedAt.x, 1e-4f);
    for (std::size_t i = 0; i < recorder->events.size(); ++i) {
        EXPECT_EQ(recorder->events[i].type, i % 2 == 0 ? Type::Up : Type::Exit) << i;
    }
    // At two events a frame this means at least four frames; without it the loop above would pass
    // on an empty list.
    EXPECT_GE(recorder->events.size(), 8u);
}

TEST_F(JoystickInput, TouchDrivesTheJoystickLikeTheMouse) {
    frames(1);
    recorder->events.clear();
    input.queueTouch(TouchPhase::Began, 200, 200);
    frames(1);
    input.queueTouch(TouchPhase::Moved, 200, 50);
    // Two frames are needed because a drag lags by one: the first still carries (200, 200), and
    // the second carries (200, 50), which is 150 down and gives -0.1 along z.
    frames(2);
    EXPECT_EQ(recorder->types(), (std::vector{Type::Enter, Type::Down, Type::Drag, Type::Drag}));
    EXPECT_NEAR(farmer->movingDirection.z, -0.1f, 1e-6f);
}

}  // namespace
}  // namespace rf::game::test
