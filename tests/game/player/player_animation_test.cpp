/*
 * Checks what SetPlayerAnimation does to the farmer for each mode: animator flags and speed,
 * visibility of the bundle and head label, and the model's height. Flags and visibility change
 * within the call, while the height is tweened and needs time to run. The call returns whether the
 * mode was accepted; asking for the current mode again is refused before anything is touched.
 */
#include <array>
#include <optional>

#include "farmer_scene.hpp"

namespace rf::game::test {
namespace {

using PlayerAnimation = FarmerScene;
using Mode = PlayerAnimationMode;

// The order matters: PoseCase::flags is matched to these names by index.
constexpr std::array<std::string_view, 5> kFlags = {"isFencing", "isFalling", "isSliding", "isSitting",
                                                    "isKicked"};

// The expected pose after entering a mode. An empty label or flag means the mode must not touch
// it, whereas an empty height still has a target.
struct PoseCase {
    Mode mode;
    std::optional<float> speed;   // empty: left alone
    std::optional<float> height;  // empty: the model's start height
    bool bundle;
    std::optional<bool> label;
    std::array<std::optional<bool>, 5> flags;
};

// Whatever a mode leaves alone must keep the value it had: each case starts from values that no
// mode sets (speed 7) or from the opposite of what the mode sets.
TEST_F(PlayerAnimation, EachModeTakesItsPose) {
    constexpr auto no = std::nullopt;
    const PoseCase cases[] = {
        {Mode::Stop, no, no, true, true, {false, false, false, false, false}},
        {Mode::Walking, no, no, true, true, {false, false, false, false, false}},
        {Mode::MakingFence, no, no, true, no, {true, false, false, false, no}},
        {Mode::Falling, no, no, false, no, {false, true, false, false, no}},
        {Mode::Sliding, no, -0.2f, false, no, {false, false, true, false, no}},
        {Mode::SlideToStand, no, no, true, true, {false, false, false, false, false}},
        {Mode::Sitting, no, no, false, false, {false, false, false, true, no}},
        {Mode::Kicked, 1.0f, -0.3f, false, no, {false, false, false, false, true}},
    };
    frames(1);
    for (const PoseCase& c : cases) {
        SCOPED_TRACE(std::string(nameOf(c.mode)));
        // The starting mode must differ from the tested one, or the call under test would be
        // refused. Sitting therefore starts from Falling.
        const Mode other = c.mode == Mode::Sitting ? Mode::Falling : Mode::Sitting;
        farmer->SetPlayerAnimation(other);
        ASSERT_EQ(farmer->currentAnimMode, other);
        // These values go in after the switch to the other mode, which would otherwise overwrite
        // them with its own pose.
        anim->speed = 7.0f;
        bundle->setActive(!c.bundle);
        const bool labelBefore = c.label ? !*c.label : false;
        label->setActive(labelBefore);
        for (std::size_t i = 0; i < kFlags.size(); ++i) {
            // A flag the mode leaves alone starts true, so a mode that wrongly cleared it would be
            // caught. For MakingFence, isFencing starts false and must become true, while isKicked
            // starts and stays true.
            anim->setBool(kFlags[i], c.flags[i] ? !*c.flags[i] : true);
        }

        ASSERT_TRUE(farmer->SetPlayerAnimation(c.mode));
        EXPECT_EQ(farmer->currentAnimMode, c.mode);
        EXPECT_FLOAT_EQ(anim->speed, c.speed.value_or(7.0f));
        EXPECT_EQ(bundle->activeSelf(), c.bundle);
        EXPECT_EQ(label->activeSelf(), c.label.value_or(labelBefore));
        for (std::size_t i = 0; i < kFlags.size(); ++i) {
            EXPECT_EQ(anim->getBool(kFlags[i]), c.flags[i].value_or(true)) << kFlags[i];
        }
        EXPECT_NE(traceOf("player_mode").back().find("\"mode\":\"" + std::string(nameOf(c.mode)) + "\""),
                  std::string::npos);

        run(0.55);  // the longest height tween is 0.5 s
        EXPECT_NEAR(model->transform().localPosition().y, c.height.value_or(kModelY), 1e-5f);
    }
}

TEST_F(PlayerAnimation, HeightTweenTakesItsDuration) {
    frames(1);
    ASSERT_TRUE(farmer->SetPlayerAnimation(Mode::Kicked));
    run(0.25);
    const float midway = model->transform().localPosition().y;
    EXPECT_LT(midway, kModelY);
    EXPECT_GT(midway, -0.3f);
    run(0.25);
    EXPECT_NEAR(model->transform().localPosition().y, -0.3f, 1e-5f);
}

TEST_F(PlayerAnimation, SameModeIsRefusedAndChangesNothing) {
    frames(1);
    ASSERT_TRUE(farmer->SetPlayerAnimation(Mode::Falling));
    const std::size_t traced = traceOf("player_mode").size();
    // Falling hides the bundle and sets isFalling, so both are turned the other way by hand;
    // applying the pose again would flip them back.
    bundle->setActive(true);
    anim->setBool("isFalling", false);

    EXPECT_FALSE(farmer->SetPlayerAnimation(Mode::Falling));
    EXPECT_TRUE(bundle->activeSelf());
    EXPECT_FALSE(anim->getBool("isFalling"));
    EXPECT_EQ(traceOf("player_mode").size(), traced);
}

TEST_F(PlayerAnimation, ModeOutsideTheTableIsStoredButPosesNothing) {
    frames(1);
    // Hidden first because the standing and walking poses show the bundle, so falling back to one
    // of them would be noticed.
    bundle->setActive(false);
    const auto unknown = static_cast<Mode>(12);
    EXPECT_TRUE(farmer->SetPlayerAnimation(unknown));
    EXPECT_EQ(farmer->currentAnimMode, unknown);
    EXPECT_FALSE(bundle->activeSelf());
    // The unknown mode was stored, so a repeat is refused like that of a known one.
    EXPECT_FALSE(farmer->SetPlayerAnimation(unknown));
}

}  // namespace
}  // namespace rf::game::test
