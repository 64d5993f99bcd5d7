/*
 * Exercises a Haptics queue on its own. Requests go in through request(), are read through
 * pending() and leave through takeAll(), while a running total survives the taking. The tests pin
 * down clamping, a bounded queue and the on/off switch.
 */
#include <gtest/gtest.h>

#include <vector>

#include "engine/services/haptics.hpp"

namespace rf::test {
namespace {

TEST(Haptics, QueuesClampedRequestsUntilTaken) {
    Haptics haptics;
    haptics.request({0.5f, 0.2f, 1.0});
    // Both values are out of range: intensity 3 must come back as 1 and duration -1 as 0.
    haptics.request({3.0f, -1.0f, 2.0});
    ASSERT_EQ(haptics.pending().size(), 2u);
    EXPECT_FLOAT_EQ(haptics.pending()[1].intensity, 1.0f);
    EXPECT_FLOAT_EQ(haptics.pending()[1].duration, 0.0f);

    std::vector<HapticRequest> taken;
    haptics.takeAll(taken);
    ASSERT_EQ(taken.size(), 2u);
    EXPECT_DOUBLE_EQ(taken[0].time, 1.0);
    EXPECT_TRUE(haptics.pending().empty());
    EXPECT_EQ(haptics.totalRequested(), 2u);
}

TEST(Haptics, AnUndrainedQueueKeepsTheNewest) {
    Haptics haptics;
    // Ten more than fit: times 0 to 9 are pushed out, leaving 10 at the front.
    const auto overflow = static_cast<int>(Haptics::kCapacity) + 10;
    for (int i = 0; i < overflow; ++i) haptics.request({1.0f, 0.1f, static_cast<double>(i)});
    ASSERT_EQ(haptics.pending().size(), Haptics::kCapacity);
    EXPECT_DOUBLE_EQ(haptics.pending().front().time, 10.0);
    EXPECT_DOUBLE_EQ(haptics.pending().back().time, overflow - 1.0);
}

TEST(Haptics, SwitchedOffItDropsWhatIsQueuedAndEveryLaterRequest) {
    Haptics haptics;
    haptics.request({1.0f, 0.1f, 1.0});
    haptics.setEnabled(false);
    EXPECT_TRUE(haptics.pending().empty());
    haptics.request({1.0f, 0.1f, 2.0});
    EXPECT_TRUE(haptics.pending().empty());
    // Switching back on does not revive the requests at times 1 and 2.
    haptics.setEnabled(true);
    haptics.request({1.0f, 0.1f, 3.0});
    ASSERT_EQ(haptics.pending().size(), 1u);
    EXPECT_DOUBLE_EQ(haptics.pending()[0].time, 3.0);
}

}  // namespace
}  // namespace rf::test
