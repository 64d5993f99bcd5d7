// What every hazard does with what enters its trigger volume, through real physics: the farmer
// is knocked out once per hazard, recorded in the trace; anything else passes unharmed.

#include <gtest/gtest.h>

#include <ostream>
#include <string>

#include "farmer_actor_scene.hpp"

namespace rf::game::test {
namespace {

// Runs the same contact scenarios against each hazard kind, moving a placed volume onto the farmer
// and reading the hit flag, the trace and the game manager. A case's `kind` selects the builder;
// its type name and path are what the hazard_hit line must carry. Volumes start overhead, so each
// hit on the farmer comes from a volume brought down to him.
struct ContactCase {
    HazardKind kind;
    const char* typeName;
    const char* volumePath;
};

// GoogleTest finds this by argument-dependent lookup, so it must stay in the namespace of
// `ContactCase`.
void PrintTo(const ContactCase& c, std::ostream* os) { *os << c.typeName; }

class HazardContactTest : public FarmerActorScene, public testing::WithParamInterface<ContactCase> {
protected:
    PlacedHazard place(const Vec3& volumeAt = kOutOfReach) { return placeHazard(GetParam().kind, volumeAt); }
    void lowerOntoFarmer(const PlacedHazard& hazard) {
        bringVolumeTo(hazard, farmerAt());
        run(0.1);
    }
    // Ends the overlap, so that the next lowering is a new entry and not a contact that merely
    // lasts.
    void liftAway(const PlacedHazard& hazard) {
        bringVolumeTo(hazard, kOutOfReach);
        run(0.1);
    }
    // Counts the lines of all hazards together, not of one.
    [[nodiscard]] std::size_t hits() { return traceCount("hazard_hit"); }
};

TEST_P(HazardContactTest, KnocksTheFarmerOutOnceAndRecordsIt) {
    const PlacedHazard hazard = place();
    frames(1);
    EXPECT_FALSE(hazard.hasHit());
    lowerOntoFarmer(hazard);

    EXPECT_TRUE(hazard.hasHit());
    // Stops the test here if there is no line, because `front()` below needs one.
    ASSERT_EQ(hits(), 1u);
    const std::string line = traceOf("hazard_hit").front();
    // The quotes make the whole value match: "/Mower" would not be satisfied by a longer path that
    // starts the same way.
    EXPECT_NE(line.find("\"object\":\"" + std::string(GetParam().volumePath) + "\""), std::string::npos) << line;
    EXPECT_NE(line.find("\"kind\":\"" + std::string(GetParam().typeName) + "\""), std::string::npos) << line;
    EXPECT_TRUE(manager->FreezeControls);
    EXPECT_EQ(traceCount("level_failed"), 1u);

    liftAway(hazard);
    lowerOntoFarmer(hazard);
    EXPECT_EQ(hits(), 1u) << "a spent hazard ignores the farmer's second entry";
}

TEST_P(HazardContactTest, ASecondHazardStillHitsTheSameFarmer) {
    const PlacedHazard first = place();
    const PlacedHazard second = place(kOutOfReach + Vec3{5.0f, 0.0f, 0.0f});
    frames(1);
    lowerOntoFarmer(first);
    // The first hazard is still on the farmer when the second arrives.
    lowerOntoFarmer(second);
    EXPECT_TRUE(first.hasHit());
    EXPECT_TRUE(second.hasHit());
    EXPECT_EQ(hits(), 2u);
    EXPECT_EQ(traceCount("level_failed"), 1u) << "the game manager takes the first failure only";
}

TEST_P(HazardContactTest, OtherBodiesPassUnharmedAndLeaveItArmed) {
    const PlacedHazard hazard = place();
    // The strays are 0.4 wide and 0.45 apart, so they overlap the volume but not each other.
    addStray("Baddie", kOutOfReach + Vec3{-0.45f, 0.0f, 0.0f}, kLayerBaddie);
    addStray("Bundle", kOutOfReach, LayerTable::kDefault);
    addStray("Cube", kOutOfReach + Vec3{0.45f, 0.0f, 0.0f}, kLayerPlatform);
    // Placed on them from the first step, so each is inside the volume.
    run(0.2);
    EXPECT_FALSE(hazard.hasHit());
    EXPECT_EQ(hits(), 0u);
    EXPECT_FALSE(manager->FreezeControls);

    // Without this, a hazard that never reacts would pass too.
    lowerOntoFarmer(hazard);
    EXPECT_TRUE(hazard.hasHit());
    EXPECT_EQ(hits(), 1u);
}

INSTANTIATE_TEST_SUITE_P(EachHazard, HazardContactTest,
                         testing::Values(ContactCase{HazardKind::Hammer, "HammerRotate", "/Hammer/Pivot/Head"},
                                         ContactCase{HazardKind::Mower, "MowerSpin", "/Mower"},
                                         ContactCase{HazardKind::Saw, "SawSidetoSide", "/Saw/Carriage/Blade"}),
                         [](const testing::TestParamInfo<ContactCase>& info) {
                             // The suffix must be unique and made of letters, digits or
                             // underscores.
                             return std::string(info.param.typeName);
                         });

}  // namespace
}  // namespace rf::game::test
