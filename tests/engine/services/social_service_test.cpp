/*
 * Checks that a second initialise() returns false, leaves the service initialised and logs nothing
 * further.
 */
#include <gtest/gtest.h>

#include <algorithm>
#include <string>
#include <vector>

#include "engine/core/log.hpp"
#include "engine/services/social_service.hpp"

namespace rf::test {
namespace {

TEST(SocialService, InitialisesOnceAndSaysItIsOffline) {
    std::vector<std::string> messages;
    // The capture has to be in place before initialise() runs, or the message would not reach the
    // vector.
    const log::Capture capture([&](log::Level, std::string_view m) { messages.emplace_back(m); });
    SocialService social;
    EXPECT_TRUE(social.initialise());
    EXPECT_FALSE(social.initialise());
    EXPECT_TRUE(social.initialised());
    EXPECT_EQ(std::count(messages.begin(), messages.end(), "social service initialised (offline)"), 1);
}

}  // namespace
}  // namespace rf::test
