/*
 * Checks that UI elements land on the right screen pixels when the screen, the safe area, their
 * parents or their own fields change. The canvas turns the screen size into a scale factor, and
 * elements are then placed from anchors, pivot, offset and size inside their parent's rectangle.
 * The tests change something, run a frame so that the layout pass sees it, and compare rectangles
 * in pixels with y growing upwards. Expected numbers assume a reference resolution of 1080 x 2340.
 * Later tests move elements through their transforms, where the pass must adopt the new place
 * instead of undoing it.
 */
#include <cmath>
#include <functional>
#include <utility>

#include "tests/engine/ui/ui_fixture.hpp"

namespace rf::test {
namespace {

using CanvasLayoutTest = UiFixture;

TEST_F(CanvasLayoutTest, CanvasScalesTheReferenceResolutionToTheScreen) {
    struct Case {
        int width, height;
        // A match of 0 takes the factor from the width, 1 from the height, and values between
        // blend the two.
        float match, factor;
    };
    const Case cases[] = {
        {1080, 2340, 0.0f, 1.0f},           {540, 1170, 0.0f, 0.5f},
        {1080, 1920, 0.0f, 1.0f},            // a shorter phone keeps the width
        {1080, 1920, 1.0f, 1920.0f / 2340},  // ... or the height
        {2160, 1170, 0.5f, 1.0f},            // twice as wide, half as tall, blended evenly
        {1440, 3120, 0.0f, 1440.0f / 1080},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(testing::Message() << c.width << " x " << c.height << " match " << c.match);
        canvas->matchWidthOrHeight = c.match;
        input.setScreen(c.width, c.height, 0);
        frame();
        EXPECT_NEAR(canvas->scaleFactor(), c.factor, 1e-5f);
        // Canvas units times the factor give pixels. At 1080 x 1920 matched to the height, the
        // factor is about 0.82 and the canvas becomes 1316.25 x 2340 units.
        EXPECT_NEAR(canvas->size().x * c.factor, static_cast<float>(c.width), 1e-2f);
        EXPECT_NEAR(canvas->size().y * c.factor, static_cast<float>(c.height), 1e-2f);
        // The canvas's corners are the screen's.
        const Vec3 topRight = canvasObject.transform().transformPoint(
            {canvas->size().x / 2, canvas->size().y / 2, 0});
        EXPECT_NEAR(topRight.x, static_cast<float>(c.width), 1e-2f);
        EXPECT_NEAR(topRight.y, static_cast<float>(c.height), 1e-2f);
    }
}

TEST_F(CanvasLayoutTest, AnchorsKeepElementsInPlaceWhenTheScreenChanges) {
    UiRect& topBar = element("TopBar", {0, -50}, {600, 100}, nullptr, {0.5f, 1.0f});
    UiRect& corner = element("Corner", {-60, 60}, {80, 80}, nullptr, {1.0f, 0.0f});
    // Once the anchors are stretched, the size is added to the parent's: 1080 - 100 by 2340 - 200
    // gives 980 x 2140, centred, hence 50 and 100 pixels of margin.
    UiRect& fill = element("Fill", {0, 0}, {-100, -200});
    fill.setAnchorMin({0, 0});
    fill.setAnchorMax({1, 1});
    UiRect& inner = element("Inner", {0, 0}, {0, 0}, &fill.object());  // stretched over Fill
    inner.setAnchorMin({0, 0});
    inner.setAnchorMax({1, 1});
    frame();
    // The anchor is the middle of the top edge at (540, 2340); 50 below it lies the centre of a
    // 600 x 100 bar.
    expectRect(topBar.screenRect(), {{240, 2240}, {840, 2340}});
    expectRect(corner.screenRect(), {{980, 20}, {1060, 100}});
    expectRect(fill.screenRect(), {{50, 100}, {1030, 2240}});
    expectRect(inner.screenRect(), fill.screenRect());

    input.setScreen(1080, 1920, 0);
    frame();
    expectRect(topBar.screenRect(), {{240, 1820}, {840, 1920}});
    expectRect(corner.screenRect(), {{980, 20}, {1060, 100}});
    expectRect(inner.screenRect(), {{50, 100}, {1030, 1820}});

    input.setScreen(540, 960, 0);  // half the pixels: every length halves
    frame();
    expectRect(topBar.screenRect(), {{120, 910}, {420, 960}});
    // The offset is in canvas units, so it stays the same while the pixels halve.
    EXPECT_EQ(topBar.anchoredPosition(), Vec2(0, -50));
}

// The pass places again only what changed, but anything a layout reads counts: a parent's size
// carries down to its stretched children, a field set and a parent taken away are seen.
TEST_F(CanvasLayoutTest, ALaterPassFollowsEveryChangeThatALayoutReads) {
    UiRect& panel = element("Panel", {0, 0}, {400, 400});
    UiRect& inner = element("Inner", {0, 0}, {0, 0}, &panel.object());
    inner.setAnchorMin({0, 0});
    inner.setAnchorMax({1, 1});
    UiRect& badge = element("Badge", {0, 0}, {20, 20}, &panel.object(), {1.0f, 1.0f});
    frame();
    expectRect(inner.screenRect(), {{340, 970}, {740, 1370}});
    // The badge's centre sits on the panel's top-right corner at (740, 1370), so it reaches 10
    // pixels to each side.
    expectRect(badge.screenRect(), {{730, 1360}, {750, 1380}});

    panel.setSizeDelta({600, 200});
    frame();
    expectRect(inner.screenRect(), {{240, 1070}, {840, 1270}});
    expectRect(badge.screenRect(), {{830, 1260}, {850, 1280}});

    badge.setPivot({1, 1});
    frame();
    // With its pivot at the top-right, the badge now lies wholly inside the corner at (840, 1270).
    expectRect(badge.screenRect(), {{820, 1250}, {840, 1270}});

    // Under the canvas itself now: anchored to the canvas's top-right corner.
    badge.object().setParent(&canvasObject, false);
    frame();
    expectRect(badge.screenRect(), {{1060, 2320}, {1080, 2340}});
}

// The pass leaves the elements alone while nothing it reads changed; each change below must still
// reach the next pass, which leaves every element laid out as it would be from scratch.
TEST_F(CanvasLayoutTest, EveryChangeBetweenPassesReachesTheNextPass) {
    UiRect& panel = element("Panel", {0, -200}, {400, 400}, nullptr, {0.5f, 1.0f});
    UiRect& inner = element("Inner", {0, 0}, {0, 0}, &panel.object());
    inner.setAnchorMin({0, 0});
    inner.setAnchorMax({1, 1});
    UiRect& badge = element("Badge", {0, 0}, {20, 20}, &panel.object(), {1.0f, 1.0f});
    // Starts without a rect, so that one can be added after the first pass has already run.
    SceneObject& plain = engine.scene().createObject("Plain", &panel.object());
    frame();

    // The changes build on one another, since nothing is reset between them; moving an entry
    // changes the state in which the later ones run.
    const std::pair<const char*, std::function<void()>> changes[] = {
        {"nothing", [] {}},
        // As a tween does: 0.1 is not kept to the bit by the pass's take-over (1170 + (0.1 − 1170)).
        {"a nested element moved by code",
         [&] {
             badge.object().transform().setLocalPosition({3, 0.1f, 0});
         }},
        {"a parent's size",
         [&] {
             panel.setSizeDelta({600, 300});
         }},
        {"a pivot",
         [&] {
             badge.setPivot({1, 1});
         }},
        {"inside the safe area", [&] { panel.setInsideSafeArea(true); }},
        {"safe insets", [&] { input.setSafeInsets(90, 30); }},
        {"the screen", [&] { input.setScreen(1080, 1920, 0); }},
        {"the canvas's match", [&] { canvas->matchWidthOrHeight = 1.0f; }},
        {"the canvas moved by code",
         [&] {
             canvasObject.transform().setPosition({10, 20, 0});
         }},
        {"a rect added to a live object",
         [&] {
             plain.addComponent<UiRect>().setSizeDelta({10, 10});
         }},
        {"a parent moved by code",
         [&] {
             panel.object().transform().setLocalPosition({5, 0.3f, 0});
         }},
    };
    for (const auto& [what, change] : changes) {
        SCOPED_TRACE(what);
        change();
        frame();
        // Collected anew after each change, so the rect added to the plain object is checked from
        // then on.
        for (const UiRect* rect : canvasObject.getComponentsInChildren<UiRect>(true)) {
            EXPECT_TRUE(rect->laidOutIn(rect->parentRect())) << rect->object().name();
        }
    }
    EXPECT_EQ(canvasObject.transform().position(), Vec3(540, 960, 0));  // put back by its fit
    // Stretched without any margin, the inner rect must still match its panel after all the
    // changes.
    expectRect(inner.screenRect(), panel.screenRect());
}

TEST_F(CanvasLayoutTest, SafeAreaKeepsElementsClearOfTheNotch) {
    UiRect& label = element("Label", {0, -50}, {600, 100}, nullptr, {0.5f, 1.0f});
    label.setInsideSafeArea(true);
    UiRect& backdrop = element("Backdrop", {0, -50}, {600, 100}, nullptr, {0.5f, 1.0f});
    input.setSafeInsets(120, 40);
    frame();
    // The safe area ends 120 below the top edge, at 2220, and the label hangs from there; the
    // backdrop has the same placement but ignores the insets.
    expectRect(label.screenRect(), {{240, 2120}, {840, 2220}});
    expectRect(backdrop.screenRect(), {{240, 2240}, {840, 2340}});
}

TEST_F(CanvasLayoutTest, ElementsMovedByOtherCodeKeepTheirPlaceAndTheirAnchoring) {
    UiRect& hand = element("Hand", {0, -300}, {100, 100}, nullptr, {0.5f, 1.0f});
    frame();
    hand.object().transform().setPosition({700, 1900, 0});  // as position code and tweens do
    // Read before a frame runs, so the offset has to come from the moved transform: 700 - 540 and
    // 1900 - 2340.
    EXPECT_EQ(hand.anchoredPosition(), Vec2(160, -440));
    frame();
    EXPECT_EQ(hand.screenPosition(), Vec2(700, 1900));

    input.setScreen(1080, 1940, 0);  // 400 pixels shorter: the hand stays 440 below the top
    frame();
    EXPECT_EQ(hand.screenPosition(), Vec2(700, 1500));

    hand.setScreenPosition({100, 200});
    frame();
    EXPECT_EQ(hand.screenPosition(), Vec2(100, 200));
}

TEST_F(CanvasLayoutTest, ScaleShrinksTheElementAboutItsPivot) {
    UiRect& panel = element("Panel", {0, 0}, {400, 200});
    panel.object().transform().setLocalScale({0.2f, 0.2f, 0.2f});
    // A scale of 0.2 leaves 80 x 40 pixels around the centre pivot at (540, 1170).
    expectRect(panel.screenRect(), {{500, 1150}, {580, 1190}});
    panel.setPivot({0, 0});  // scales towards its bottom-left corner now
    // Places the element directly, without waiting for a frame; the pivot point stays at (540,
    // 1170) and the rect now extends up and right from it.
    panel.applyLayout();
    expectRect(panel.screenRect(), {{540, 1170}, {620, 1210}});
}

TEST_F(CanvasLayoutTest, TemplateCopiesKeepTheirAnchoringOrTheRequestedPosition) {
    SceneObject& prefab = engine.scene().createObject("Badge", &engine.scene().templates());
    auto& original = prefab.addComponent<UiRect>();
    original.setAnchors({0.5f, 1.0f});
    original.setAnchoredPosition({0, -100});

    SceneObject& kept = engine.scene().instantiate(prefab, &canvasObject);
    SceneObject& placed = engine.scene().instantiate(prefab, {300, 400, 0}, Quat::identity(), &canvasObject);
    frame();
    // The copy without a position keeps the template's anchoring, 100 below the top edge.
    EXPECT_EQ(kept.getComponent<UiRect>()->screenPosition(), Vec2(540, 2240));
    // The requested position wins over the copied offset and must survive the layout pass.
    EXPECT_EQ(placed.getComponent<UiRect>()->screenPosition(), Vec2(300, 400));
}

}  // namespace
}  // namespace rf::test
