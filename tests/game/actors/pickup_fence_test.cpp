// Fence and money pickups, through real physics: the farmer's first entry pays once, to the
// farmer or to the game manager; the collect feedback's completion removes the pickup, and
// without a feedback the pickup stays.

#include <gtest/gtest.h>

#include <string>

#include "farmer_actor_scene.hpp"

namespace rf::game::test {
namespace {

// Places a pickup on a farmer who stands still and lets physics report the contact, then compares
// the farmer's fence count and the trace lines with what they were before. A pickup is added
// first, at least one frame runs, and only then is it lowered. Moving it away and lowering it
// again makes a second entry.
class PickupTest : public FarmerActorScene {
protected:
    void lowerOntoFarmer(const PickupFence& pickup) {
        pickup.object().transform().setPosition(farmerAt());
        run(0.1);
    }
    void liftAway(const PickupFence& pickup) {
        pickup.object().transform().setPosition(kOutOfReach);
        run(0.1);
    }
};

struct AwardCase {
    const char* name;
    PickupType type;
    int amount;
    // The kind expected in the trace line; it also decides whether the case expects fence sections
    // or a money line.
    const char* paidAs;
};

TEST_F(PickupTest, PaysOnceAsFenceOrAsMoney) {
    const AwardCase cases[] = {
        {"fence", PickupType::PickupFence, 3, "PickupFence"},
        {"money", PickupType::PickupMoney, 5, "PickupMoney"},
        {"money of nothing still goes to the game manager", PickupType::PickupMoney, 0, "PickupMoney"},
        {"a kind of its own counts as money", static_cast<PickupType>(7), 2, "PickupMoney"},
    };
    frames(1);
    for (const AwardCase& c : cases) {
        SCOPED_TRACE(c.name);
        PickupFence& pickup = addPickup("Item", c.type, c.amount, false);
        frames(1);
        // The cases share one farmer and one trace, so the checks are relative: the fence case
        // leaves 3 sections and one pickup line behind, and the money case then expects a second
        // line.
        const int fenceBefore = farmer->fenceSections;
        const std::size_t moneyBefore = traceCount("money");
        const std::size_t pickupsBefore = traceCount("pickup");

        lowerOntoFarmer(pickup);
        ASSERT_TRUE(pickup.isCollected());
        const bool money = std::string(c.paidAs) == "PickupMoney";
        EXPECT_EQ(farmer->fenceSections, fenceBefore + (money ? 0 : c.amount));
        EXPECT_EQ(traceCount("money"), moneyBefore + (money ? 1 : 0));
        if (money) {
            EXPECT_NE(traceOf("money").back().find("\"amount\":" + std::to_string(c.amount)), std::string::npos)
                << "passed on unchanged";
        }
        // This must stop the test on failure, because back() below needs at least one line.
        ASSERT_EQ(traceCount("pickup"), pickupsBefore + 1);
        const std::string line = traceOf("pickup").back();
        EXPECT_TRUE(line.ends_with("\"type\":\"pickup\",\"object\":\"Item\",\"kind\":\"" + std::string(c.paidAs) +
                                   "\",\"amount\":" + std::to_string(c.amount) + "}"))
            << line;

        // The pickup has to leave first; lowered again without that, it would just stay in contact
        // and no second entry would be tested.
        liftAway(pickup);
        lowerOntoFarmer(pickup);
        EXPECT_EQ(farmer->fenceSections, fenceBefore + (money ? 0 : c.amount));
        EXPECT_EQ(traceCount("money"), moneyBefore + (money ? 1 : 0));
        EXPECT_EQ(traceCount("pickup"), pickupsBefore + 1) << "the second entry pays nothing";
        // With no feedback the pickup would remain on the farmer, so it goes before the next
        // "Item" is added.
        engine.scene().destroy(pickup.object());
    }
}

TEST_F(PickupTest, TheFarmersSecondColliderPaysNothing) {
    // Inside the capsule, so the farmer still stands as before.
    root->addComponent<BoxCollider>(Vec3{0.3f, 0.3f, 0.3f});
    PickupFence& pickup = addPickup("Bundle", PickupType::PickupFence, 4, false);
    frames(1);
    const int before = farmer->fenceSections;
    lowerOntoFarmer(pickup);
    // Paying once per collider would give 8 here.
    EXPECT_EQ(farmer->fenceSections, before + 4);
    EXPECT_EQ(traceCount("pickup"), 1u);
}

TEST_F(PickupTest, OnlyTheFarmerCollects) {
    PickupFence& pickup = addPickup("Bundle", PickupType::PickupFence, 4, true);
    addStray("Baddie", kOutOfReach + Vec3{-0.45f, 0.0f, 0.0f}, kLayerBaddie);
    addStray("ScatteredBundle", kOutOfReach + Vec3{0.45f, 0.0f, 0.0f}, LayerTable::kDefault);
    run(0.2);
    EXPECT_FALSE(pickup.isCollected());
    EXPECT_EQ(traceCount("pickup"), 0u);
    EXPECT_FALSE(pickup.collectPlayer->isPlaying());

    // The same pickup must still pay in full, which shows that the strays did not use up its
    // single payment.
    const int before = farmer->fenceSections;
    lowerOntoFarmer(pickup);
    EXPECT_TRUE(pickup.isCollected());
    EXPECT_EQ(farmer->fenceSections, before + 4);
}

TEST_F(PickupTest, GoesWhenItsFeedbackCompletes) {
    // A Ref, since the pickup is destroyed during the test: it then tests false, where a plain
    // reference would dangle.
    const Ref<PickupFence> pickup = &addPickup("Coin", PickupType::PickupMoney, 10, true);
    frames(1);
    lowerOntoFarmer(*pickup);
    ASSERT_TRUE(pickup->isCollected());
    EXPECT_TRUE(pickup->collectPlayer->isPlaying());
    EXPECT_NE(engine.scene().find("/Coin"), nullptr) << "it lingers while the feedback plays";

    // The feedback began during the 0.1 s of lowering, so one more full duration takes it past its
    // end.
    run(kPickupFeedbackSeconds);
    EXPECT_FALSE(pickup);
    EXPECT_EQ(engine.scene().find("/Coin"), nullptr);
    EXPECT_EQ(traceCount("money", "\"amount\":10"), 1u);
}

TEST_F(PickupTest, WithoutAFeedbackItPaysAndStays) {
    PickupFence& pickup = addPickup("Bundle", PickupType::PickupFence, 2, false);
    frames(1);
    const int before = farmer->fenceSections;
    lowerOntoFarmer(pickup);
    EXPECT_EQ(farmer->fenceSections, before + 2);
    run(5.0);
    EXPECT_NE(engine.scene().find("/Bundle"), nullptr);
}

}  // namespace
}  // namespace rf::game::test
