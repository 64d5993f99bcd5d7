// A frame of the real game scene drawn offscreen (SDL's offscreen driver, Mesa's software OpenGL):
// a real picture with sky at the top and the level label drawn where its rectangle is.

#include <gtest/gtest.h>

#include <cstdlib>
#include <set>

#include "app/headless_session.hpp"
#include "engine/core/scene.hpp"
#include "engine/platform/offscreen_renderer.hpp"
#include "engine/ui/ui_rect.hpp"

namespace rf::app {
namespace {

constexpr int kWidth = 540;
constexpr int kHeight = 1170;

std::uint32_t packed(Color32 c) { return (std::uint32_t{c.r} << 16) | (std::uint32_t{c.g} << 8) | c.b; }

TEST(GamePicture, TheStartScreenIsARealPictureWithSkyAboveAndTheLevelLabelOnTop) {
    setenv("SDL_VIDEODRIVER", "offscreen", 1);
    Options options;
    options.command = Command::Sim;
    options.screenWidth = kWidth;
    options.screenHeight = kHeight;
    options.seconds = 1.0;
    HeadlessSession session(options);
    session.runUntil(1.0);
    std::string whyNot;
    auto offscreen = OffscreenRenderer::open(&whyNot);
    ASSERT_TRUE(offscreen.has_value()) << whyNot;
    const Image picture = offscreen->capture(session.engine(), kWidth, kHeight);
    ASSERT_EQ(picture.width, kWidth);

    std::set<std::uint32_t> colours;
    for (int y = 0; y < kHeight; y += 3) {
        for (int x = 0; x < kWidth; x += 3) colours.insert(packed(picture.pixel(x, y)));
    }
    EXPECT_GT(colours.size(), 500u) << "a lit, shaded scene, not a few flat fills";

    // The sky shows past the platform at the top corners: blue above the rest.
    const Color32 sky = picture.pixel(kWidth - 3, kHeight - 3);
    EXPECT_GT(sky.b, sky.r);
    EXPECT_GT(sky.b, 200);

    // The label's pixels change when the label and its backdrop are hidden.
    Scene& scene = session.engine().scene();
    SceneObject* label = scene.find("/Canvas/LevelLabel");
    SceneObject* backdrop = scene.find("/Canvas/LevelBackdrop");
    ASSERT_NE(label, nullptr);
    const ScreenRect rect = label->getComponent<UiRect>()->screenRect();
    EXPECT_GT(rect.min.y, kHeight * 0.8f) << "the label sits at the top of the screen";
    label->setActive(false);
    if (backdrop != nullptr) backdrop->setActive(false);
    const Image bare = offscreen->capture(session.engine(), kWidth, kHeight);
    int changed = 0;
    int total = 0;
    for (int y = static_cast<int>(rect.min.y); y < static_cast<int>(rect.max.y); ++y) {
        for (int x = static_cast<int>(rect.min.x); x < static_cast<int>(rect.max.x); ++x, ++total) {
            if (packed(picture.pixel(x, y)) != packed(bare.pixel(x, y))) ++changed;
        }
    }
    EXPECT_GT(changed, total / 10) << "the level label is drawn inside its rectangle";
}

}  // namespace
}  // namespace rf::app
