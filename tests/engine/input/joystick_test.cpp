/*
 * Drives an on-screen joystick with hand-made pointer events and checks its axes, its grab state
 * and its lookup by name. The fixture places the object at (500, 300), gives the joystick a radius
 * of 100 and runs one frame, so a pointer offset of 50 reads as 0.5 on an axis. Events go straight
 * to the joystick's object through the event system and take effect without a frame in between.
 * Frames matter for the first reading of the position and for destroyed objects.
 */
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "engine/core/engine.hpp"
#include "engine/core/log.hpp"
#include "engine/input/on_screen_joystick.hpp"
#include "engine/input/ui_event_system.hpp"

namespace rf {
namespace {

PointerEventData at(float x, float y) {
    PointerEventData event;
    event.position = {x, y};
    return event;
}

class JoystickTest : public testing::Test {
protected:
    JoystickTest() {
        object.transform().setPosition({500, 300, 0});
        joystick.radius = 100;
        frame();  // the joystick reads its position on its first frame
    }

    void frame() { engine.frame(1.0 / 60); }
    void send(PointerEventType type, float x, float y) { events.send(object, type, at(x, y)); }

    // The engine has to stay the first member: the references below are initialised from it, in
    // order of declaration.
    Engine engine;
    UiEventSystem& events = engine.addSubsystem<UiEventSystem>();
    SceneObject& object = engine.scene().createObject("Joystick");
    OnScreenJoystick& joystick = object.addComponent<OnScreenJoystick>();
};

TEST_F(JoystickTest, DownGrabsDragsMoveTheHandleClampedToTheRimUpReleases) {
    send(PointerEventType::Down, 500, 300);
    EXPECT_TRUE(joystick.held());
    EXPECT_EQ(joystick.handleDistance(), 0.0f);

    struct Case {
        Vec2 pointer;
        float horizontal, vertical, distance;
    };
    // The offset from the centre is divided by the radius, then cut to length 1 keeping its
    // direction. A pointer at (800, 700) is (300, 400) away, length 500, which gives (0.6, 0.8).
    // The last case returns to the centre, so offsets left over from earlier drags would show.
    const Case cases[] = {
        {{550, 300}, 0.5f, 0.0f, 0.5f}, {{500, 240}, 0.0f, -0.6f, 0.6f},
        {{530, 340}, 0.3f, 0.4f, 0.5f}, {{500, 600}, 0.0f, 1.0f, 1.0f},  // beyond the rim
        {{800, 700}, 0.6f, 0.8f, 1.0f},  // beyond the rim, slanted: stays on the unit circle
        {{500, 300}, 0.0f, 0.0f, 0.0f},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(testing::Message() << "drag to " << c.pointer.x << ", " << c.pointer.y);
        send(PointerEventType::Drag, c.pointer.x, c.pointer.y);
        EXPECT_NEAR(joystick.horizontalAxis(), c.horizontal, 1e-5f);
        EXPECT_NEAR(joystick.verticalAxis(), c.vertical, 1e-5f);
        EXPECT_NEAR(joystick.handleDistance(), c.distance, 1e-5f);
        EXPECT_TRUE(joystick.held());
    }

    // The handle is at the rim when the release comes, so the zeros below come from letting go.
    send(PointerEventType::Drag, 600, 300);
    send(PointerEventType::Up, 600, 300);
    EXPECT_FALSE(joystick.held());
    EXPECT_EQ(joystick.horizontalAxis(), 0.0f);
    EXPECT_EQ(joystick.handleDistance(), 0.0f);
}

TEST_F(JoystickTest, DownOutsideTheRadiusDoesNotGrab) {
    // 101 units below or above the centre is just past the radius of 100. The drag that follows is
    // well inside, and would read 0.5 if the press had been taken.
    send(PointerEventType::Down, 500, 401);
    send(PointerEventType::Drag, 550, 300);
    EXPECT_FALSE(joystick.held());
    EXPECT_EQ(joystick.horizontalAxis(), 0.0f);
}

TEST_F(JoystickTest, DisabledJoystickIsReleasedIgnoresEventsAndIsStillFoundByName) {
    send(PointerEventType::Down, 500, 300);
    send(PointerEventType::Drag, 550, 300);
    // Disabling lets go at once, without an Up event or a frame.
    joystick.disable();
    EXPECT_FALSE(joystick.held());
    EXPECT_EQ(joystick.horizontalAxis(), 0.0f);

    send(PointerEventType::Down, 500, 300);
    EXPECT_FALSE(joystick.held());
    EXPECT_EQ(findJoystick(engine.scene(), "Player"), &joystick);

    joystick.enable();
    send(PointerEventType::Down, 500, 300);
    EXPECT_TRUE(joystick.held());
}

TEST_F(JoystickTest, MovedJoystickUsesItsNewPlaceAfterRecentreAndRefresh) {
    send(PointerEventType::Down, 500, 300);
    send(PointerEventType::Drag, 550, 300);
    object.transform().setPosition({200, 800, 0});
    // Recentring returns the handle to the middle; the refresh then takes the centre from the
    // object's new position. The next press must land near (200, 800) to grab.
    joystick.recentre();
    EXPECT_EQ(joystick.handleDistance(), 0.0f);
    joystick.refresh();
    EXPECT_EQ(joystick.centre(), Vec2(200, 800));

    send(PointerEventType::Down, 200, 800);
    send(PointerEventType::Drag, 200, 850);
    EXPECT_NEAR(joystick.verticalAxis(), 0.5f, 1e-5f);
}

TEST_F(JoystickTest, RadiusInPixelsFollowsTheWorldScale) {
    SceneObject& canvas = engine.scene().createObject("Canvas");
    canvas.transform().setLocalScale({2, 2, 1});
    object.setParent(&canvas, false);
    object.transform().setLocalPosition({250, 150, 0});  // still at (500, 300) on screen
    joystick.refresh();
    // The canvas scale of 2 turns the radius of 100 into 200 pixels, so a drag of 100 pixels is
    // half way.
    EXPECT_EQ(joystick.radiusPixels(), 200.0f);
    send(PointerEventType::Down, 500, 300);
    send(PointerEventType::Drag, 600, 300);
    EXPECT_NEAR(joystick.horizontalAxis(), 0.5f, 1e-5f);
}

// The farmer's controller: a press places the joystick where the finger lands and sends enter and
// down there; later frames send drags; a release disables it and sends up and exit every frame.
TEST_F(JoystickTest, DrivenByHandFromAFloatingPress) {
    // The centre is settled while the joystick is off, so the first event after enabling already
    // measures from (300, 400). The drag to x = 240 then gives -60/100 = -0.6.
    joystick.disable();
    object.transform().setPosition({300, 400, 0});
    joystick.recentre();
    joystick.refresh();
    joystick.enable();
    send(PointerEventType::Enter, 300, 400);
    send(PointerEventType::Down, 300, 400);
    EXPECT_TRUE(joystick.held());
    EXPECT_EQ(joystick.handleDistance(), 0.0f);

    frame();
    send(PointerEventType::Drag, 240, 400);
    EXPECT_NEAR(joystick.horizontalAxis(), -0.6f, 1e-5f);

    // The second pass repeats the release on a joystick that is already disabled, which has to
    // change nothing.
    for (int i = 0; i < 2; ++i) {
        frame();
        joystick.disable();
        send(PointerEventType::Up, 0, 0);
        send(PointerEventType::Exit, 0, 0);
        EXPECT_FALSE(joystick.held());
        EXPECT_EQ(joystick.horizontalAxis(), 0.0f);
        EXPECT_FALSE(joystick.isEnabled());
    }
}

TEST_F(JoystickTest, LookupByRegisteredName) {
    SceneObject& other = engine.scene().createObject("Other");
    // This one carries the name "Player" by default too. It is added before the capture begins, so
    // the single warning counted below belongs to the third.
    auto& second = other.addComponent<OnScreenJoystick>();
    EXPECT_EQ(findJoystick(engine.scene(), "Player"), &joystick);
    EXPECT_EQ(findJoystick(engine.scene(), "Nobody"), nullptr);

    std::vector<std::string> warnings;
    log::Capture capture([&](log::Level level, std::string_view m) {
        if (level == log::Level::Warn) warnings.emplace_back(m);
    });
    SceneObject& third = engine.scene().createObject("Third");
    third.addComponent<OnScreenJoystick>();  // a second "Player": the first keeps the name
    EXPECT_EQ(warnings.size(), 1u);
    EXPECT_EQ(findJoystick(engine.scene(), "Player"), &joystick);

    engine.scene().destroy(object);
    frame();
    EXPECT_EQ(findJoystick(engine.scene(), "Player"), &second);  // the next one by that name
    engine.scene().destroy(other);
    engine.scene().destroy(third);
    frame();
    EXPECT_EQ(findJoystick(engine.scene(), "Player"), nullptr);
}

}  // namespace
}  // namespace rf
