// The game scene's chrome on phones' screens: with each panel shown, every button it holds lies
// inside the safe area (clear of the notch and the home indicator), and so does the pause button
// of play; every panel's card fits on the screen; a panel's card and the settings' backdrop are
// opaque, so that no panel shows through another.

#include <gtest/gtest.h>

#include <optional>
#include <string>
#include <vector>

#include "app/asset_paths.hpp"
#include "app/game_runtime.hpp"
#include "app/screen_setup.hpp"
#include "engine/core/scene.hpp"
#include "engine/ui/ui_button.hpp"
#include "engine/ui/ui_canvas.hpp"
#include "engine/ui/ui_image.hpp"
#include "engine/ui/ui_rect.hpp"
#include "engine/ui/ui_system.hpp"

namespace rf::app {
namespace {

struct Phone {
    const char* name;
    int width;
    int height;
    std::optional<SafeInsets> insets;  // none: the game's own fractions of the height
};

void PrintTo(const Phone& phone, std::ostream* out) { *out << phone.name; }

// The panels a player meets, and the pause button of play, each shown alone.
constexpr const char* kShown[] = {"PanelClickToPlay", "PanelCleared",   "PanelFailed", "PanelPaused",
                                  "PanelSettings",    "PanelDebugHand", "PauseButton"};

class PhoneChrome : public testing::TestWithParam<Phone> {
protected:
    void SetUp() override {
        const Phone& phone = GetParam();
        RuntimeSettings settings;
        settings.screenWidth = phone.width;
        settings.screenHeight = phone.height;
        runtime.emplace(settings);
        applyScreen(runtime->pointer(), phone.width, phone.height, 0.0f, phone.insets);
        runtime->loadScene(defaultScenePath());
        runtime->engine().frame(1.0 / 60);
        runtime->engine().frame(1.0 / 60);
    }

    SceneObject& canvas() { return *runtime->engine().scene().find("/Canvas"); }

    // Shows `name` alone among kShown and lays the screen out.
    void showAlone(std::string_view name) {
        for (const char* each : kShown) canvas().findChild(each)->setActive(name == each);
        runtime->engine().subsystem<UiSystem>()->layout();
    }

    // The safe area in screen pixels.
    [[nodiscard]] ScreenRect safeArea() {
        const auto* c = canvas().getComponent<UiCanvas>();
        const LocalRect safe = c->safeRect();
        const Vec3 low = c->transform().transformPoint({safe.min.x, safe.min.y, 0});
        const Vec3 high = c->transform().transformPoint({safe.max.x, safe.max.y, 0});
        return {{low.x, low.y}, {high.x, high.y}};
    }

    std::optional<GameRuntime> runtime;
};

bool inside(const ScreenRect& r, const ScreenRect& area) {
    constexpr float kRounding = 0.01f;
    return r.min.x >= area.min.x - kRounding && r.min.y >= area.min.y - kRounding &&
           r.max.x <= area.max.x + kRounding && r.max.y <= area.max.y + kRounding;
}

std::string describe(const ScreenRect& r) {
    return "(" + std::to_string(r.min.x) + ", " + std::to_string(r.min.y) + ") to (" + std::to_string(r.max.x) +
           ", " + std::to_string(r.max.y) + ")";
}

TEST_P(PhoneChrome, EveryButtonOfEachPanelLiesInsideTheSafeArea) {
    const ScreenRect safe = safeArea();
    ASSERT_GT(safe.max.y - safe.min.y, 0.0f);
    const ScreenRect screen{{0, 0}, {static_cast<float>(GetParam().width), static_cast<float>(GetParam().height)}};
    for (const char* name : kShown) {
        SCOPED_TRACE(name);
        showAlone(name);
        SceneObject& shown = *canvas().findChild(name);
        int buttons = 0;
        for (UiButton* button : shown.getComponentsInChildren<UiButton>(false)) {
            const ScreenRect r = button->object().getComponent<UiRect>()->screenRect();
            EXPECT_TRUE(inside(r, safe))
                << button->object().path() << " at " << describe(r) << " outside " << describe(safe);
            ++buttons;
        }
        EXPECT_GT(buttons, 0);
        // The card: the panel's own image, or its first child's for a full-screen panel.
        for (const UiImage* image : shown.getComponentsInChildren<UiImage>(false)) {
            const ScreenRect r = image->object().getComponent<UiRect>()->screenRect();
            if (&image->object() == &shown && r.max.y - r.min.y >= screen.max.y - 1.0f) continue;  // a backdrop
            EXPECT_TRUE(inside(r, screen)) << image->object().path() << " at " << describe(r) << " off the screen";
        }
    }
}

TEST_P(PhoneChrome, NoPanelShowsThroughTheOneAboveIt) {
    for (const char* path : {"/Canvas/PanelClickToPlay/Card", "/Canvas/PanelCleared", "/Canvas/PanelFailed",
                             "/Canvas/PanelPaused/Card", "/Canvas/PanelSettings/Card", "/Canvas/PanelSettings"}) {
        SCOPED_TRACE(path);
        const auto* image = runtime->engine().scene().find(path)->getComponent<UiImage>();
        ASSERT_NE(image, nullptr);
        EXPECT_FLOAT_EQ(image->color.a, 1.0f);
    }
    // The settings open over the click-to-play and pause panels and cover them whole.
    showAlone("PanelSettings");
    const ScreenRect settings =
        runtime->engine().scene().find("/Canvas/PanelSettings")->getComponent<UiRect>()->screenRect();
    EXPECT_LE(settings.min.y, 0.0f);
    EXPECT_GE(settings.max.y, static_cast<float>(GetParam().height));
}

INSTANTIATE_TEST_SUITE_P(Screens, PhoneChrome,
                         testing::Values(Phone{"the_default_screen", 1080, 2340, std::nullopt},
                                         Phone{"a_phone_with_a_notch", 1170, 2532, SafeInsets{141, 102}},
                                         Phone{"a_large_phone_with_a_notch", 1284, 2778, SafeInsets{141, 102}},
                                         Phone{"a_phone_at_two_pixels_a_point", 828, 1792, SafeInsets{96, 68}},
                                         Phone{"a_sixteen_by_nine_phone", 1080, 1920, std::nullopt}),
                         [](const auto& info) { return std::string(info.param.name); });

}  // namespace
}  // namespace rf::app
