/*
 * Queues mouse and touch input, runs frames and checks what the elements under the pointer were
 * told. Clicks are counted by the operation the buttons are bound to, and the other events by the
 * log of a Recorder on the element. Queued input is handled in the next frame, so a test queues,
 * runs a frame and then looks. Tests that loop over cases keep one scene for all of them and must
 * reset what a case leaves behind.
 */
#include <functional>

#include "tests/engine/ui/ui_fixture.hpp"

namespace rf::test {
namespace {

using PointerDispatchTest = UiFixture;

TEST_F(PointerDispatchTest, ClickCallsTheBoundOperationOnce) {
    button("Play", {0, 0}, {400, 400});
    frame();
    input.queueMouseDown(kCentre.x, kCentre.y);
    for (int i = 0; i < 5; ++i) frame();  // held: no click yet
    EXPECT_EQ(counter.hits, 0);
    input.queueMouseUp(kCentre.x, kCentre.y);
    frame();
    EXPECT_EQ(counter.hits, 1);
    // A further frame without input shows that the release is not handled twice.
    frame();
    EXPECT_EQ(counter.hits, 1);
}

TEST_F(PointerDispatchTest, OnlyAPressAndReleaseOnTheSameButtonClicks) {
    // Left covers x from -450 to -150 and Right from 150 to 450, measured from the centre, so an
    // offset of 0 falls in the gap between them.
    UiButton& left = button("Left", {-300, 0}, {300, 300});
    button("Right", {300, 0}, {300, 300});
    frame();
    struct Case {
        const char* what;
        Vec2 press, release;
        int clicks;
    };
    const Case cases[] = {
        {"within the button", {-300, 0}, {-200, 100}, 1},
        {"slid off to nothing", {-300, 0}, {0, 0}, 0},
        {"slid onto another button", {-300, 0}, {300, 0}, 0},
        {"pressed on nothing, released on it", {0, 0}, {-300, 0}, 0},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        // The buttons share one counter, which would otherwise carry the first case's click into
        // the next.
        counter.hits = 0;
        mouseTap(kCentre + c.press, kCentre + c.release);
        EXPECT_EQ(counter.hits, c.clicks);
        // The pressed state has to end with the release wherever that happens, also off the
        // button.
        EXPECT_FALSE(left.pressed());
    }
}

TEST_F(PointerDispatchTest, HiddenOrNonInteractableButtonsDoNotClick) {
    UiButton& play = button("Play", {0, 0}, {400, 400});
    // The first tap's own click hides the button, so the second finds nothing to press and the
    // count stays at 1.
    counter.hideOnHit = &play.object();  // the way a play panel hides itself
    frame();
    mouseTap(kCentre, kCentre);
    EXPECT_EQ(counter.hits, 1);
    EXPECT_FALSE(play.object().activeSelf());
    mouseTap(kCentre, kCentre);
    EXPECT_EQ(counter.hits, 1);

    // Shown again, so that only the interactable flag can hold back the click.
    play.object().setActive(true);
    play.interactable = false;
    mouseTap(kCentre, kCentre);
    EXPECT_EQ(counter.hits, 1);
}

TEST_F(PointerDispatchTest, TouchDeliversEnterDownDragUpClickExitInOrder) {
    auto& recorder = element("Pad", {0, 0}, {400, 400}).object().addComponent<Recorder>();
    frame();
    input.queueTouch(TouchPhase::Began, 540, 1170);
    frame();
    frame();  // stationary: no drag
    input.queueTouch(TouchPhase::Moved, 560, 1150);
    frame();
    input.queueTouch(TouchPhase::Ended, 560, 1150);
    frame();
    frame();
    // The whole log is compared, so an event that is repeated, missing or out of order fails the
    // test.
    EXPECT_EQ(recorder.log, (std::vector<std::string>{"enter", "down", "drag", "up", "click", "exit"}));
    // Index 2 is the drag, after enter and down. Its delta is the step from (540, 1170) to (560,
    // 1150), while pressPosition stays where the touch began.
    const PointerEventData& drag = recorder.events[2];
    EXPECT_EQ(drag.position, Vec2(560, 1150));
    EXPECT_EQ(drag.pressPosition, Vec2(540, 1170));
    EXPECT_EQ(drag.delta, Vec2(20, -20));
}

TEST_F(PointerDispatchTest, MouseHoverEntersAndExits) {
    auto& recorder = element("Pad", {0, 0}, {400, 400}).object().addComponent<Recorder>();
    frame();
    input.queueMouseMove(540, 1170);
    frame();
    input.queueMouseMove(550, 1180);
    frame();
    input.queueMouseMove(10, 10);
    frame();
    // The move from (540, 1170) to (550, 1180) stays on the pad and must not enter it again.
    EXPECT_EQ(recorder.log, (std::vector<std::string>{"enter", "exit"}));
}

// A pointer that stays where it is keeps its last target only while nothing under it changed.
TEST_F(PointerDispatchTest, AStillPointerFollowsWhatChangesUnderIt) {
    struct Case {
        const char* what;
        std::function<void(UiRect& pad)> change;
    };
    const Case cases[] = {
        {"hidden", [](UiRect& pad) { pad.object().setActive(false); }},
        {"its handler disabled", [](UiRect& pad) { pad.object().getComponent<Recorder>()->setEnabled(false); }},
        {"moved by code",
         [](UiRect& pad) {
             pad.object().transform().setPosition({100, 100, 0});
         }},
        {"its parent moved",
         [](UiRect& pad) {
             // Only the parent moves; the pad's own local position is unchanged, so watching the
             // pad alone would miss this.
             pad.object().parent()->transform().setLocalPosition({0, 900, 0});
         }},
        {"no longer a raycast target", [](UiRect& pad) { pad.setRaycastTarget(false); }},
        {"shrunk",
         [](UiRect& pad) {
             // The pad now reaches 10 from its centre, and the pointer stands 60 away on both
             // axes.
             pad.setSizeDelta({20, 20});
         }},
        {"covered",
         [&](UiRect&) {
             // Added to the canvas after the holder, so it lies above the pad; it has no handler,
             // so nothing is hovered.
             image("Cover", {0, 0}, {400, 400});
         }},
        {"the screen", [&](UiRect&) { input.setScreen(1080, 1500, 0); }},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        // Undoes the screen case, which lowers the centre from y 1170 to 750 and so takes the pad
        // away from a pointer at 1230.
        input.setScreen(1080, 2340, 0);
        SceneObject& holder = engine.scene().createObject("Holder", &canvasObject);
        UiRect& pad = element("Pad", {0, 0}, {200, 200}, &holder, {0.5f, 0.5f});
        pad.object().addComponent<Recorder>();
        frame();
        input.queueMouseMove(kCentre.x + 60, kCentre.y + 60);
        frame();
        frame();  // the same point again
        EXPECT_EQ(ui.hoveredObject(), &pad.object());
        c.change(pad);
        // No pointer input is queued after the change, so this frame has to notice it by itself.
        frame();
        EXPECT_EQ(ui.hoveredObject(), nullptr);
        // The pad goes with its holder, but a cover hangs on the canvas and needs its own destroy.
        // The frame that follows lets both go before the next case builds its pad.
        engine.scene().destroy(holder);
        if (SceneObject* cover = canvasObject.findChild("Cover")) engine.scene().destroy(*cover);
        frame();
    }
}

TEST_F(PointerDispatchTest, APressAndAReleaseInOneFrameClickInThatFrame) {
    button("Play", {0, 0}, {400, 400});
    frame();
    // After both events the mouse button is up again, so comparing its state from frame to frame
    // would show no press at all.
    input.queueMouseDown(kCentre.x, kCentre.y);
    input.queueMouseUp(kCentre.x, kCentre.y);  // both between two frames
    frame();
    EXPECT_EQ(counter.hits, 1);
    frame();
    EXPECT_EQ(counter.hits, 1);

    // Several taps in one frame are each a click; a touch's too.
    for (int i = 0; i < 3; ++i) {
        input.queueTouch(TouchPhase::Began, kCentre.x, kCentre.y);
        input.queueTouch(TouchPhase::Ended, kCentre.x, kCentre.y);
    }
    // The three taps add to the mouse click before them: 1 + 3 = 4.
    frame();
    EXPECT_EQ(counter.hits, 4);
}

}  // namespace
}  // namespace rf::test
