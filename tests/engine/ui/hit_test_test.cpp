/*
 * Lays images, texts and buttons over the screen centre and asks what lies under a point. hitTest
 * gives the topmost element that stops the pointer, and eventTargetAt gives the object that would
 * answer its events, which can be a parent of that element or nobody. Most tests ask both directly
 * once a frame has run; the last sends touches through the input queue and looks at who reacted.
 */
#include "engine/input/on_screen_joystick.hpp"
#include "engine/ui/ui_text.hpp"
#include "tests/engine/ui/ui_fixture.hpp"

namespace rf::test {
namespace {

using HitTest = UiFixture;

TEST_F(HitTest, TopMostActiveElementWins) {
    UiRect& lower = image("Lower", {0, 0}, {400, 400});
    UiRect& child = image("Child", {0, 0}, {100, 100}, &lower.object());  // above its parent
    UiRect& upper = image("Upper", {0, 0}, {200, 200});                   // later sibling: above both
    frame();
    EXPECT_EQ(ui.hitTest(kCentre), &upper);
    // Upper reaches 100 from the centre and Child 50, so at 150 only Lower, which reaches 200, is
    // left.
    EXPECT_EQ(ui.hitTest(kCentre + Vec2{150, 0}), &lower);

    // No frame runs between hiding and asking, so the hit test has to see the change at once.
    upper.object().setActive(false);
    EXPECT_EQ(ui.hitTest(kCentre), &child);
    lower.object().setActive(false);  // hides its child too
    EXPECT_EQ(ui.hitTest(kCentre), nullptr);
}

TEST_F(HitTest, HigherCanvasIsAboveLowerOne) {
    UiRect& below = image("Below", {0, 0}, {200, 200});
    SceneObject& overlayObject = engine.scene().createObject("Overlay");
    auto& overlay = overlayObject.addComponent<UiCanvas>();
    overlay.sortOrder = 1;
    UiRect& above = image("Above", {0, 0}, {200, 200}, &overlayObject);
    frame();
    EXPECT_EQ(ui.hitTest(kCentre), &above);
    // The two images cover the same area, so only the canvases' sort order can decide between
    // them.
    overlay.sortOrder = -1;
    frame();
    EXPECT_EQ(ui.hitTest(kCentre), &below);
}

TEST_F(HitTest, ScaledPanelIsHitOnlyWithinItsScaledArea) {
    struct Case {
        float scale;
        Vec2 offset;
        bool hit;
    };
    // The panel reaches 200 from its centre at full scale, so 190 hits. At 0.2 it reaches 40: 35
    // hits, 45 and 190 miss. At scale 0 no area is left and even the centre misses.
    const Case cases[] = {
        {1.0f, {190, 0}, true}, {0.2f, {190, 0}, false}, {0.2f, {35, 0}, true},
        {0.2f, {0, 45}, false}, {0.0f, {0, 0}, false},
    };
    UiRect& panel = image("Panel", {0, 0}, {400, 400});
    for (const Case& c : cases) {
        SCOPED_TRACE(testing::Message() << "scale " << c.scale << " at +" << c.offset.x << ", +" << c.offset.y);
        panel.object().transform().setLocalScale({c.scale, c.scale, c.scale});
        EXPECT_EQ(ui.hitTest(kCentre + c.offset) == &panel, c.hit);
    }
}

TEST_F(HitTest, HoldersAndTextsLetThePointerThroughImagesStopIt) {
    UiButton& play = button("Play", {0, 0}, {400, 400});
    element("Holder", {0, 0}, {1000, 1000});
    element("Label", {0, 0}, {300, 100}).object().addComponent<UiText>();
    frame();
    EXPECT_EQ(ui.eventTargetAt(kCentre), &play.object());

    UiRect& cover = image("Cover", {0, 0}, {1000, 1000});
    EXPECT_EQ(ui.hitTest(kCentre), &cover);
    EXPECT_EQ(ui.eventTargetAt(kCentre), nullptr);  // nobody answers, nothing beneath is reached
    cover.setRaycastTarget(false);
    EXPECT_EQ(ui.eventTargetAt(kCentre), &play.object());
}

TEST_F(HitTest, EventsOfAButtonsFaceGoToTheButton) {
    UiButton& next = button("Next", {0, 0}, {400, 200});
    // The face is as large as the button, so it takes the hit everywhere, and the event has to go
    // up to its parent.
    image("Face", {0, 0}, {400, 200}, &next.object());
    frame();
    EXPECT_EQ(ui.hitTest(kCentre)->object().name(), "Face");
    EXPECT_EQ(ui.eventTargetAt(kCentre), &next.object());
}

// A control that code drives by hand must not also get the real pointer, or a touch would count
// twice; the element beneath gets it instead.
TEST_F(HitTest, NonRaycastTargetElementGetsNoRealPointerEvents) {
    UiButton& beneath = button("Beneath", {0, 0}, {600, 600});
    UiRect& stickRect = element("Joystick", {0, 0}, {300, 300});
    stickRect.setRaycastTarget(false);
    auto& stick = stickRect.object().addComponent<OnScreenJoystick>();
    // Shares the joystick's object, so an event delivered there is logged even if the stick does
    // not react to it.
    auto& recorder = stickRect.object().addComponent<Recorder>();
    frame();
    frame();

    input.queueTouch(TouchPhase::Began, kCentre.x, kCentre.y);
    frame();
    EXPECT_FALSE(stick.held());
    // The button beneath reaches 300 from the centre, so a slide of 50 stays on it and the release
    // still counts as a click.
    input.queueTouch(TouchPhase::Moved, kCentre.x + 50, kCentre.y);
    frame();
    input.queueTouch(TouchPhase::Ended, kCentre.x + 50, kCentre.y);
    frame();
    EXPECT_TRUE(recorder.log.empty());
    EXPECT_EQ(stick.handleDistance(), 0.0f);
    EXPECT_EQ(beneath.clickCount(), 1);
}

}  // namespace
}  // namespace rf::test
