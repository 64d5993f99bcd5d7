// The process's own instance, in a test program of its own: once made it stays for the rest of
// the process, so nothing else may ask for it first.

#include <gtest/gtest.h>

#include <latch>
#include <thread>
#include <vector>

#include "engine/prefs/current_prefs.hpp"
#include "game/flow/global_state_manager.hpp"
#include "tests/game/flow/recording_pref_store.hpp"

namespace rf::game {
namespace {

TEST(GlobalStateInstance, RetriesAfterAFailedCreationThenMakesExactlyOne) {
    rf::testing::RecordingPrefStore store;
    store.setInt("money", 7);
    const prefs::ScopedPrefStore scoped(store);

    store.failNextReads(1);
    EXPECT_THROW((void)GlobalStateManager::Instance(), std::runtime_error);
    store.clearCalls();

    constexpr int kThreads = 8;
    std::latch start(kThreads);
    std::vector<GlobalStateManager*> seen(kThreads);
    {
        std::vector<std::jthread> threads;
        for (int i = 0; i < kThreads; ++i) {
            threads.emplace_back([&, i] {
                start.arrive_and_wait();
                seen[i] = &GlobalStateManager::Instance();
            });
        }
    }
    for (GlobalStateManager* instance : seen) EXPECT_EQ(instance, seen[0]);
    EXPECT_EQ(store.calls("hasKey playMusic").size(), 1u) << "the store is loaded once";
    EXPECT_EQ(seen[0]->CurrentMoney(), 7);
    EXPECT_EQ(&GlobalStateManager::Instance(), seen[0]);
}

}  // namespace
}  // namespace rf::game
