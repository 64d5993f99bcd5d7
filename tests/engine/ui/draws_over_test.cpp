// What the interface draws over a point, whatever the pointer would do there: images at least half
// opaque and texts with something to show, shown and on an enabled canvas; not holders, faint
// washes, empty texts, hidden or shrunk elements, nor anything under the object asked to be left
// out.
#include "engine/ui/ui_text.hpp"
#include "tests/engine/ui/ui_fixture.hpp"

namespace rf::test {
namespace {

using DrawsOver = UiFixture;

TEST_F(DrawsOver, ShownImagesAndTextsCoverWhatTheyDrawOver) {
    UiRect& pill = image("Pill", {0, 500}, {400, 120});
    pill.object().getComponent<UiImage>()->color = {0.1f, 0.3f, 0.5f, 0.8f};
    pill.setRaycastTarget(false);  // the pointer passes; the eye does not
    UiRect& wash = image("Wash", {0, 0}, {1080, 200});
    wash.object().getComponent<UiImage>()->color = {0, 0, 0, 0.3f};
    UiRect& label = element("Label", {0, -500}, {300, 100});
    auto& text = label.object().addComponent<UiText>();
    text.setText("LEVEL 1");
    element("Holder", {0, 0}, {1080, 2340});
    frame();

    EXPECT_TRUE(ui.drawsOver(kCentre + Vec2{150, 500}));
    EXPECT_FALSE(ui.drawsOver(kCentre + Vec2{250, 500}));  // beside the pill
    EXPECT_FALSE(ui.drawsOver(kCentre));                   // the wash and the holder only
    EXPECT_TRUE(ui.drawsOver(kCentre + Vec2{0, -500}));
    text.setText("");
    EXPECT_FALSE(ui.drawsOver(kCentre + Vec2{0, -500}));

    pill.object().transform().setLocalScale({0.0f, 0.0f, 0.0f});
    EXPECT_FALSE(ui.drawsOver(kCentre + Vec2{0, 500}));
    pill.object().transform().setLocalScale(Vec3::one());
    pill.object().setActive(false);
    EXPECT_FALSE(ui.drawsOver(kCentre + Vec2{0, 500}));
    pill.object().setActive(true);
    canvas->setEnabled(false);
    EXPECT_FALSE(ui.drawsOver(kCentre + Vec2{0, 500}));
}

TEST_F(DrawsOver, WhatStandsUnderTheObjectLeftOutDoesNotCount) {
    UiRect& pointer = element("Pointer", {0, 0}, {1080, 2340});
    image("Badge", {0, 0}, {120, 120}, &pointer.object());
    UiRect& panel = image("Panel", {0, 0}, {60, 60});
    frame();
    EXPECT_TRUE(ui.drawsOver(kCentre + Vec2{50, 0}));
    EXPECT_FALSE(ui.drawsOver(kCentre + Vec2{50, 0}, &pointer.object()));
    EXPECT_TRUE(ui.drawsOver(kCentre, &pointer.object()));  // the panel is not under it
    panel.object().setActive(false);
    EXPECT_FALSE(ui.drawsOver(kCentre, &pointer.object()));
}

}  // namespace
}  // namespace rf::test
