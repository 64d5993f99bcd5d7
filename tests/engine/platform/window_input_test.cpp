/*
 * Pushes scripted device events into an offscreen window and checks what the pointer input and the
 * key state report after the next engine frame. Each test queues events with the push calls, runs
 * pumpAndFrame, and only then reads the results. Events queued between two such calls land in the
 * same frame, so a check on a phase or a press belongs to one particular pump. Mouse events count
 * pixels from the top-left with y down, while positions read back have y up from the bottom.
 */
#include "tests/engine/platform/window_fixture.hpp"

namespace rf::test {
namespace {

using WindowInputTest = WindowFixture;

TEST_F(WindowInputTest, AFingerIsOneTouchAndItsMouseEchoIsSkipped) {
    // Asserted first because the expected positions below are worked out from this size: 0.25 ×
    // 540 = 135 across and 0.1 × 1170 = 117 down.
    ASSERT_EQ(window->drawableWidth(), 540);
    ASSERT_EQ(window->drawableHeight(), 1170);
    // SDL reports the finger from the top-left in 0…1 and echoes it as a touch mouse.
    window->pushFinger(TouchPhase::Began, 0.25f, 0.1f);
    // The last argument marks the event as the echo of a finger; it sits on the finger's own
    // point, and without the mark it would read as a real click.
    window->pushMouseButton(true, 135, 117, true);
    pumpAndFrame();
    ASSERT_EQ(input.touchCount(), 1);
    EXPECT_EQ(input.touch().phase, TouchPhase::Began);
    EXPECT_FLOAT_EQ(input.touch().position.x, 135.0f);
    // 1170 − 117 = 1053.
    EXPECT_FLOAT_EQ(input.touch().position.y, 1053.0f) << "origin bottom-left, y up";
    EXPECT_FALSE(input.mouseButton());
    EXPECT_FALSE(input.mousePresent());

    window->pushFinger(TouchPhase::Moved, 0.5f, 0.5f);
    window->pushMouseMotion(270, 585, true);
    window->pushFinger(TouchPhase::Began, 0.9f, 0.9f, 2);  // a second finger is not the touch
    pumpAndFrame();
    EXPECT_EQ(input.touch().phase, TouchPhase::Moved);
    EXPECT_FLOAT_EQ(input.touch().position.x, 270.0f);
    EXPECT_FLOAT_EQ(input.touch().position.y, 585.0f);

    // The second finger is still down and moves far away; the touch must go on reporting the first
    // finger's 270.
    window->pushFinger(TouchPhase::Moved, 0.1f, 0.1f, 2);
    window->pushFinger(TouchPhase::Ended, 0.5f, 0.5f);
    window->pushMouseButton(false, 270, 585, true);
    pumpAndFrame();
    EXPECT_EQ(input.touch().phase, TouchPhase::Ended);
    EXPECT_FLOAT_EQ(input.touch().position.x, 270.0f);
    // Ended lasts for one frame, so a pump with no events is enough to bring the count to zero.
    pumpAndFrame();
    EXPECT_EQ(input.touchCount(), 0);
    EXPECT_FALSE(input.mousePresent());
}

TEST_F(WindowInputTest, TheMouseIsButtonZeroWithYFlipped) {
    window->pushMouseMotion(100, 100);
    window->pushMouseButton(true, 100, 200);
    pumpAndFrame();
    EXPECT_TRUE(input.mouseButtonDown());
    EXPECT_FLOAT_EQ(input.mousePosition().x, 100.0f);
    // The press carries its own position, which replaces the motion's y of 100: 1170 − 200 = 970.
    EXPECT_FLOAT_EQ(input.mousePosition().y, 970.0f);
    EXPECT_EQ(input.touchCount(), 0);
    window->pushMouseButton(false, 120, 220);
    pumpAndFrame();
    EXPECT_TRUE(input.mouseButtonUp());
    EXPECT_FLOAT_EQ(input.mousePosition().y, 950.0f);
}

TEST_F(WindowInputTest, KeysAreHeldUntilReleasedAndPressedOnlyInThePumpTheyWentDown) {
    window->pushKey(Key::Left, true);
    window->pushKey(Key::Up, true);
    window->pushKey(Key::Confirm, true);
    pumpAndFrame();
    EXPECT_TRUE(window->keys().pressed(Key::Confirm));
    // Left and Up add up to (-1, 1), whose length is √2; scaled back to length 1, each part is
    // 1/√2 = 0.7071.
    EXPECT_NEAR(window->keys().steering().x, -0.7071f, 1e-3f) << "diagonals stay inside the unit circle";
    EXPECT_NEAR(window->keys().steering().y, 0.7071f, 1e-3f);
    // No key event arrives in this pump, so pressed drops while held stays.
    pumpAndFrame();
    EXPECT_FALSE(window->keys().pressed(Key::Confirm));
    EXPECT_TRUE(window->keys().held(Key::Confirm));
    window->pushKey(Key::Up, false);
    pumpAndFrame();
    EXPECT_EQ(window->keys().steering(), (Vec2{-1, 0}));
}

TEST_F(WindowInputTest, EachKeyboardKeyReadsAsTheGamesKey) {
    struct Case {
        const char* name;
        bool alt;
        Key key;
    };
    for (const Case& c :
         {Case{"Up", false, Key::Up}, Case{"W", false, Key::Up}, Case{"Down", false, Key::Down},
          Case{"S", false, Key::Down}, Case{"Left", false, Key::Left}, Case{"A", false, Key::Left},
          Case{"Right", false, Key::Right}, Case{"D", false, Key::Right}, Case{"Space", false, Key::Confirm},
          Case{"Return", false, Key::Confirm}, Case{"Keypad Enter", false, Key::Confirm},
          Case{"R", false, Key::Restart}, Case{"Escape", false, Key::Pause}, Case{"P", false, Key::Pause},
          Case{"F11", false, Key::Fullscreen}, Case{"Return", true, Key::Fullscreen}}) {
        window->pushKeyNamed(c.name, true, c.alt);
        pumpAndFrame();
        // Every key is checked, not just the expected one, so Alt with Return has to give
        // Fullscreen without also giving Confirm.
        for (std::size_t k = 0; k < kKeyCount; ++k) {
            EXPECT_EQ(window->keys().pressed(static_cast<Key>(k)), static_cast<Key>(k) == c.key)
                << c.name << (c.alt ? " with Alt" : "") << ", key " << k;
        }
        // Let go before the next row, because several rows share one key and each needs a fresh
        // press.
        window->pushKeyNamed(c.name, false, c.alt);
        pumpAndFrame();
        EXPECT_FALSE(window->keys().held(c.key)) << c.name << " let go";
    }
}

TEST_F(WindowInputTest, LosingFocusPausesCancelsTheTouchAndReleasesKeys) {
    window->pushFinger(TouchPhase::Began, 0.5f, 0.5f);
    window->pushKey(Key::Right, true);
    pumpAndFrame();
    EXPECT_FALSE(window->events().pause);
    window->pushFocusLost();
    pumpAndFrame();
    EXPECT_TRUE(window->events().pause);
    // The touch is still counted in the frame that cancels it, so a reader of the phase gets to
    // see Canceled.
    ASSERT_EQ(input.touchCount(), 1);
    EXPECT_EQ(input.touch().phase, TouchPhase::Canceled);
    EXPECT_FALSE(window->keys().anySteering());

    pumpAndFrame();
    EXPECT_FALSE(window->events().pause) << "reported once";
    window->pushEnterBackground();
    pumpAndFrame();
    EXPECT_TRUE(window->events().pause) << "a phone interrupting the game pauses it too";
}

// Everything one pump brings plays out in the frame after it: a click is a tap in that frame, and
// a finger that strays past the window's edge is held at the edge.
TEST_F(WindowInputTest, APumpsPressesAndReleasesAllReachOneFrameOnTheScreen) {
    window->pushMouseButton(true, 100, 200);
    window->pushMouseButton(false, 100, 200);
    window->pushFinger(TouchPhase::Began, 0.5f, 0.5f);
    window->pushFinger(TouchPhase::Moved, 1.5f, -0.25f);
    pumpAndFrame();
    EXPECT_TRUE(input.mouseButtonDown());
    EXPECT_TRUE(input.mouseButtonUp());
    ASSERT_EQ(input.touchCount(), 1);
    // The phase stays Began although a move came in the same pump, while the position is already
    // the moved one.
    EXPECT_EQ(input.touch().phase, TouchPhase::Began);
    // 1.5 is held at 1, giving x = 540; -0.25 is held at 0, the top edge, giving y = 1170.
    EXPECT_EQ(input.touch().position, (Vec2{540, 1170}));
    EXPECT_EQ(input.changes().size(), 3u);
    pumpAndFrame();
    EXPECT_FALSE(input.mouseButtonUp());
    EXPECT_TRUE(input.changes().empty());
}

TEST_F(WindowInputTest, AQuitRequestClosesTheWindowLoop) {
    EXPECT_TRUE(pumpAndFrame());
    window->pushQuit();
    EXPECT_FALSE(pumpAndFrame());
    EXPECT_TRUE(window->events().quit);
}

}  // namespace
}  // namespace rf::test
