// The forecast's ring test against the game's: the fence planner counts a plan good when the
// forecast says the baddie is ringed, so both must agree on rings the game can meet: a closed
// ring, one open in a single direction, one with fence just beyond the rays' reach.

#include <gtest/gtest.h>

#include <string>

#include "game/autopilot/baddie_forecast.hpp"
#include "game/autopilot/ground.hpp"
#include "tests/game/actors/baddie_scene.hpp"

namespace rf::game::test::baddie {
namespace {

using autopilot::BaddieForecast;
using autopilot::groundPoint;

struct RingCase {
    std::string name;
    int gap = -1;  // the direction left open
    int farDirection = -1;
    float farRadius = 0.0f;
};

class RingForecast : public BaddieScene, public testing::WithParamInterface<RingCase> {};

TEST_P(RingForecast, AgreesWithTheBaddiesOwnRingTest) {
    const RingCase& c = GetParam();
    addBaddie(kFarAway);
    baddieObject->transform().setEulerAngles({0.0f, 37.0f, 0.0f});  // its turn counts for neither
    addFenceRing(ringOrigin(), 5.0f, c.gap, c.farDirection, c.farRadius);
    BaddieForecast forecast;
    forecast.readWalls(engine.scene());
    const bool forecastRinged = forecast.ringed(groundPoint(ringOrigin()));

    framesOf(kStepFrame, 6);  // two ring tests
    EXPECT_EQ(forecastRinged, baddie->animationMode() == BaddieAnimationMode::Captured);
}

std::vector<RingCase> ringCases() {
    std::vector<RingCase> cases{{"Closed"},
                                {"FenceBeyondFifteenUnits", -1, 9, 15.3f},  // its face 15.2 away
                                {"FenceJustWithinFifteenUnits", -1, 9, 14.95f}};
    for (int k = 0; k < BaddieBounce::kRingRays; ++k) cases.push_back({"OpenInDirection" + std::to_string(k), k});
    return cases;
}

INSTANTIATE_TEST_SUITE_P(Rings, RingForecast, testing::ValuesIn(ringCases()),
                         [](const testing::TestParamInfo<RingCase>& info) { return info.param.name; });

}  // namespace
}  // namespace rf::game::test::baddie
