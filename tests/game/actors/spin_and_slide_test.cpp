// The hazards' endless motions: the mower, the saw blade and the show spinner turn about their
// own axes at their speeds in game time, and the saw's carriage slides 4 units either side of its
// start along world x, 2 s a leg, until it hits the farmer.

#include <gtest/gtest.h>

#include <cmath>
#include <functional>
#include <numbers>
#include <string>

#include "farmer_actor_scene.hpp"
#include "game/actors/spinner_y.hpp"

namespace rf::game::test {
namespace {

// A tilted start and a turned parent, so that a turn about a world axis or the parent's axis
// would end elsewhere than a turn about the object's own axis.
const Quat kTilt = Quat::euler(20.0f, 30.0f, 10.0f);
const Quat kParentTurn = Quat::euler(0.0f, 0.0f, 35.0f);

class SpinTest : public FarmerActorScene {
public:
    SceneObject& child(std::string name, SceneObject& parent) { return make(std::move(name), &parent); }

protected:
    // A parent, turned, placed well away from the farmer.
    SceneObject& turnedParent(const Vec3& at) {
        SceneObject& parent = make("Cell");
        parent.transform().setPositionAndRotation(at, kParentTurn);
        return parent;
    }
};

struct SpinCase {
    const char* name;
    Vec3 ownAxis;
    float degreesPerSecond;
    // Builds the spinner under `parent`; returns the object that turns and its switch.
    std::function<SceneObject&(SpinTest&, SceneObject& parent, bool*& isSpinning)> build;
};

TEST_F(SpinTest, TurnsAboutItsOwnAxisAtItsSpeedUntilSwitchedOff) {
    const SpinCase cases[] = {
        {"mower turning itself", Vec3::up(), 90.0f,
         [](SpinTest& t, SceneObject& parent, bool*& on) -> SceneObject& {
             SceneObject& mower = t.child("Mower", parent);
             auto& spin = mower.addComponent<MowerSpin>();
             spin.goSpinPivot = &mower;
             on = &spin.IsSpinning;
             return mower;
         }},
        {"mower turning a separate pivot", Vec3::up(), 90.0f,
         [](SpinTest& t, SceneObject& parent, bool*& on) -> SceneObject& {
             SceneObject& mower = t.child("Mower", parent);
             SceneObject& pivot = t.child("Blades", parent);
             auto& spin = mower.addComponent<MowerSpin>();
             spin.goSpinPivot = &pivot;
             on = &spin.IsSpinning;
             return pivot;
         }},
        {"saw blade", Vec3::right(), 90.0f,
         [](SpinTest& t, SceneObject& parent, bool*& on) -> SceneObject& {
             SceneObject& carriage = t.child("Carriage", parent);
             SceneObject& blade = t.child("Blade", carriage);
             auto& saw = blade.addComponent<SawSidetoSide>();
             saw.goOuterMove = &carriage;
             saw.goSpinPivot = &blade;
             on = &saw.IsSpinning;
             return blade;
         }},
        {"show spinner", Vec3::up(), 45.0f,
         [](SpinTest& t, SceneObject& parent, bool*& on) -> SceneObject& {
             SceneObject& spinner = t.child("Spinner", parent);
             on = &spinner.addComponent<SpinnerY>().IsSpinning;
             return spinner;
         }},
    };
    float x = -30.0f;
    for (const SpinCase& c : cases) {
        SCOPED_TRACE(c.name);
        SceneObject& parent = turnedParent({x += 15.0f, 5.0f, 20.0f});
        bool* isSpinning = nullptr;
        SceneObject& spinning = c.build(*this, parent, isSpinning);
        spinning.transform().setLocalRotation(kTilt);
        frames(1);  // the first frame turns it already

        const Quat start = spinning.transform().localRotation();
        frames(60);
        const Quat oneSecond = start * Quat::angleAxis(c.degreesPerSecond, c.ownAxis);
        EXPECT_LT(angleBetween(spinning.transform().localRotation(), oneSecond), 0.05f);
        EXPECT_NEAR(angleBetween(start, spinning.transform().localRotation()), c.degreesPerSecond, 0.05f);

        *isSpinning = false;
        const Quat stopped = spinning.transform().localRotation();
        frames(30);
        EXPECT_EQ(spinning.transform().localRotation(), stopped) << "stops at its current angle";

        *isSpinning = true;
        engine.setTimeScale(0.5f);  // as during the baddie's kick
        frames(60);
        EXPECT_NEAR(angleBetween(stopped, spinning.transform().localRotation()), c.degreesPerSecond * 0.5f, 0.05f)
            << "turns in game time";
        engine.setTimeScale(1.0f);
        engine.scene().destroy(parent);
    }
}

// In-out-sine: the share of a leg covered at `progress` of its time.
float inOutSine(float progress) { return 0.5f * (1.0f - std::cos(std::numbers::pi_v<float> * progress)); }

class SawSlideTest : public FarmerActorScene {
protected:
    // On a cell turned a quarter: the carriage's local x is not world x.
    Saw saw = addSaw({3.0f, 4.0f, 20.0f}, 90.0f);
    // The carriage sits 0.5 along the cell's local x, which the quarter turn makes world -z.
    static constexpr float kStartX = 3.0f;
    static constexpr float kCarriageY = 4.0f;
    static constexpr float kCarriageZ = 19.5f;

    [[nodiscard]] Vec3 carriageAt() const { return saw.carriage->transform().position(); }
    void runTo(double t) {
        while (engine.time().time + 1e-9 < t) frames(1);
    }
};

TEST_F(SawSlideTest, GoesFourToTheLeftFirstThenEightUnitLegsOfTwoSeconds) {
    struct Expected {
        double t;  // game time; the first frame's tween update covers 0 to 1/60
        float x;
    };
    const float s = kStartX;
    const Expected expected[] = {
        {0.5, s - 4.0f * inOutSine(0.25f)},  // eases in: not a straight or an out-quad leg
        {1.0, s - 2.0f},
        {2.0, s - 4.0f},
        {2.5, s - 4.0f + 8.0f * inOutSine(0.25f)},
        {3.0, s},
        {4.0, s + 4.0f},
        {5.0, s},
        {6.0, s - 4.0f},
        {7.0, s},
        {8.0, s + 4.0f},
    };
    for (const Expected& e : expected) {
        runTo(e.t);
        SCOPED_TRACE("at " + std::to_string(e.t) + " s");
        EXPECT_NEAR(carriageAt().x, e.x, 1e-3f);
        EXPECT_NEAR(carriageAt().y, kCarriageY, 1e-5f) << "only world x slides";
        EXPECT_NEAR(carriageAt().z, kCarriageZ, 1e-5f) << "only world x slides";
    }
}

TEST_F(SawSlideTest, AHitStopsTheSlideWhereItIsAndTheBladeSpinsOn) {
    runTo(1.0);
    ComponentEvents::triggerEnter(*saw.hazard, *capsule);
    EXPECT_TRUE(saw.hazard->hasHitFarmer());
    EXPECT_FALSE(tweens.isTweening(*saw.carriage)) << "stopped without completing";
    const Vec3 stoppedAt = carriageAt();
    EXPECT_NEAR(stoppedAt.x, kStartX - 2.0f, 1e-3f);
    EXPECT_EQ(traceCount("hazard_hit", "\"object\":\"/Saw/Carriage/Blade\""), 1u);
    EXPECT_EQ(traceCount("hazard_hit", "\"kind\":\"SawSidetoSide\""), 1u);

    const Quat blade = saw.blade->transform().localRotation();
    runTo(2.0);
    EXPECT_NEAR(angleBetween(blade, saw.blade->transform().localRotation()), 90.0f, 0.05f);
    runTo(9.0);
    EXPECT_EQ(carriageAt(), stoppedAt) << "no later leg starts";
}

TEST_F(SawSlideTest, SwitchingTheSpinOffLeavesTheSlideGoing) {
    saw.hazard->IsSpinning = false;
    const Quat blade = saw.blade->transform().localRotation();
    runTo(2.0);
    EXPECT_EQ(saw.blade->transform().localRotation(), blade);
    EXPECT_NEAR(carriageAt().x, kStartX - 4.0f, 1e-3f);
}

}  // namespace
}  // namespace rf::game::test
