/*
 * Checks how the saved game state is loaded from the preference store, changed and written back,
 * by comparing the manager's getters with the store's entries and its log of calls. The manager is
 * given no store directly: it works on the one that a ScopedPrefStore has made current. Building
 * it does the loading, so a test fills the store first and asks for the manager afterwards.
 * Clearing the log between steps keeps the calls of the setup and the load apart from those of the
 * change under test.
 */
#include "game/flow/global_state_manager.hpp"

#include <gtest/gtest.h>

#include <functional>
#include <limits>

#include "engine/core/platform_services.hpp"
#include "engine/prefs/current_prefs.hpp"
#include "tests/game/flow/recording_pref_store.hpp"

namespace rf::game {
namespace {

using rf::testing::RecordingPrefStore;
using Calls = std::vector<std::string>;

// Each test gets a manager of its own from a private slot - the code Instance() runs - loaded
// from `store` at the first state() call.
class GlobalStateManagerTest : public ::testing::Test {
protected:
    // Later calls return the manager the first one built. If that construction throws, the slot
    // stays empty and the next call builds again.
    GlobalStateManager& state() { return slot.get(); }

    // Covers the eight keys a load reads, so no field falls back to its default.
    void storeAll(std::int32_t value) {
        for (const char* key : {"playMusic", "playSound", "currentLevel2", "money", "fishCapacity", "currentWorms",
                                "speed", "gamesPlayed"}) {
            store.setInt(key, value);
        }
    }

    // The order of these members matters: they are destroyed from the last to the first, so the
    // manager goes before the scope, and the scope before the store it was given.
    RecordingPrefStore store;
    prefs::ScopedPrefStore scoped{store};
    OnceCreated<GlobalStateManager> slot;
};

TEST_F(GlobalStateManagerTest, EmptyStoreGivesANewGame) {
    const GlobalStateManager& s = state();
    EXPECT_TRUE(s.playMusic);
    EXPECT_TRUE(s.playSound);
    EXPECT_TRUE(s.GetSound());
    EXPECT_EQ(s.GetCurrentLevel(), 1);
    EXPECT_EQ(s.CurrentMoney(), 0);
    EXPECT_EQ(s.GetFishCapacity(), 3);
    EXPECT_EQ(s.GetCurrentWorms(), 3);
    EXPECT_EQ(s.GetBoatSpeed(), 1);
    // The prefix matches setInt, setFloat and setString alike.
    EXPECT_TRUE(store.calls("set").empty()) << "loading writes nothing";
}

TEST_F(GlobalStateManagerTest, LoadsEachKeyInOrder) {
    // The numbers differ from each other and from the defaults, so a value loaded into the wrong
    // field shows up.
    store.setInt("playMusic", 0);
    store.setInt("playSound", 1);
    store.setInt("currentLevel2", 4);
    store.setInt("money", 50);
    store.setInt("fishCapacity", 6);
    store.setInt("currentWorms", 7);
    store.setInt("speed", 2);
    store.setInt("gamesPlayed", 9);
    // The log already holds the eight setInt calls above, which would spoil the comparison of the
    // whole log below.
    store.clearCalls();

    const GlobalStateManager& s = state();
    EXPECT_FALSE(s.playMusic);
    EXPECT_TRUE(s.playSound);
    EXPECT_EQ(s.GetCurrentLevel(), 4);
    EXPECT_EQ(s.CurrentMoney(), 50);
    EXPECT_EQ(s.GetFishCapacity(), 6);
    EXPECT_EQ(s.GetCurrentWorms(), 7);
    EXPECT_EQ(s.GetBoatSpeed(), 2);
    // Each key is asked for before it is read. The log is also what shows that gamesPlayed is
    // loaded, as no getter is checked for it here.
    EXPECT_EQ(store.calls(),
              (Calls{"hasKey playMusic", "getInt playMusic", "hasKey playSound", "getInt playSound",
                     "hasKey currentLevel2", "getInt currentLevel2", "hasKey money", "getInt money",
                     "hasKey fishCapacity", "getInt fishCapacity", "hasKey currentWorms", "getInt currentWorms",
                     "hasKey speed", "getInt speed", "hasKey gamesPlayed", "getInt gamesPlayed"}));
}

TEST_F(GlobalStateManagerTest, ConstructionKeepsTheScreenAwakeBeforeLoading) {
    // Samples the sleep timeout at the first hasKey call, which is the first step of loading.
    // Later calls leave the sample alone, and it is mutable because hasKey is const.
    struct WatchingStore : RecordingPrefStore {
        bool hasKey(std::string_view key) const override {
            if (!seen) seen = PlatformServices::current().sleepTimeout();
            return RecordingPrefStore::hasKey(key);
        }
        mutable std::optional<SleepTimeout> seen;
    } watching;
    // Takes the place of the fixture's store. This works because the slot is still empty: the
    // manager is built at state() below and so loads from the watching store.
    const prefs::ScopedPrefStore scope(watching);
    // Starts from the other setting, so that a NeverSleep left by an earlier test cannot make this
    // one pass.
    PlatformServices::current().setSleepTimeout(SleepTimeout::SystemSetting);

    (void)state();
    EXPECT_EQ(watching.seen, SleepTimeout::NeverSleep);
    EXPECT_EQ(PlatformServices::current().sleepTimeout(), SleepTimeout::NeverSleep);
}

TEST_F(GlobalStateManagerTest, StoredSoundOtherThanOneLoadsAsOffAndSavesAsZero) {
    store.setInt("playSound", 2);
    // Only a stored 1 means on. The 2 becomes false here, and the save then writes that false over
    // it as 0.
    EXPECT_FALSE(state().playSound);
    state().SaveSettings();
    EXPECT_EQ(store.getInt("playSound"), 0);
}

TEST_F(GlobalStateManagerTest, SaveWritesAllEightEntriesInOrderAndNeverCommits) {
    // As 5 is not 1, the sound loads as off, which is why the expected log has playSound 0 among
    // the fives.
    storeAll(5);
    state().playMusic = false;
    store.clearCalls();
    state().SaveSettings();
    // The whole log is compared, so a commit or a read during the save would fail too. The order
    // is not that of loading: gamesPlayed comes fourth here and last there.
    EXPECT_EQ(store.calls(),
              (Calls{"setInt playMusic 0", "setInt playSound 0", "setInt currentLevel2 5", "setInt gamesPlayed 5",
                     "setInt money 5", "setInt fishCapacity 5", "setInt currentWorms 5", "setInt speed 5"}));
}

TEST_F(GlobalStateManagerTest, EveryChangeIsSavedAtOnce) {
    // Money wraps in 32 bits: 3 + kMax is one step past the top and two more, giving kMin + 2, and
    // 3 - kMin gives kMin + 3. Being constexpr, both can be used in the table's lambdas without a
    // capture.
    constexpr auto kMax = std::numeric_limits<std::int32_t>::max();
    constexpr auto kMin = std::numeric_limits<std::int32_t>::min();
    // One change to a fresh manager, with the value expected both in memory, through `read`, and
    // in the store, under `key`.
    struct Case {
        const char* name;
        std::function<void(GlobalStateManager&)> change;
        const char* key;
        std::int32_t stored;  // under `key` after the change
        std::function<std::int32_t(const GlobalStateManager&)> read;
    };
    const auto money = [](const GlobalStateManager& s) { return s.CurrentMoney(); };
    const auto level = [](const GlobalStateManager& s) { return s.GetCurrentLevel(); };
    const auto worms = [](const GlobalStateManager& s) { return s.GetCurrentWorms(); };
    // Every case starts from money 3, level 4, capacity 5, speed 6, no worms, sound on.
    const Case cases[] = {
        {"AddMoney", [](auto& s) { s.AddMoney(10); }, "money", 13, money},
        {"SpendMoney past zero", [](auto& s) { s.SpendMoney(5); }, "money", -2, money},
        {"AddMoney wraps around", [](auto& s) { s.AddMoney(kMax); }, "money", kMin + 2, money},
        {"SpendMoney wraps around", [](auto& s) { s.SpendMoney(kMin); }, "money", kMin + 3, money},
        {"CurrentLevelCompleted", [](auto& s) { EXPECT_EQ(s.CurrentLevelCompleted(), 5); }, "currentLevel2", 5,
         level},
        {"AllLevelsCompleted", [](auto& s) { s.AllLevelsCompleted(); }, "currentLevel2", 1, level},
        {"AddFishCapacity", [](auto& s) { s.AddFishCapacity(); }, "fishCapacity", 6,
         [](const GlobalStateManager& s) { return s.GetFishCapacity(); }},
        {"AddBoatSpeed", [](auto& s) { s.AddBoatSpeed(); }, "speed", 7,
         [](const GlobalStateManager& s) { return s.GetBoatSpeed(); }},
        {"UseWorm with none left", [](auto& s) { s.UseWorm(); }, "currentWorms", 0, worms},
        {"BuyWorm", [](auto& s) { s.BuyWorm(); }, "currentWorms", 1, worms},
        {"BuyWorms", [](auto& s) { s.BuyWorms(5); }, "currentWorms", 5, worms},
        {"SetSound", [](auto& s) { s.SetSound(false); }, "playSound", 0,
         [](const GlobalStateManager& s) { return s.GetSound() ? 1 : 0; }},
        {"SetMusic", [](auto& s) { s.SetMusic(false); }, "playMusic", 0,
         [](const GlobalStateManager& s) { return s.GetMusic() ? 1 : 0; }},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        // Each case has its own store, scope and slot, so no change carries over to the next.
        // Sound and music are left unset and load as on, which gives SetSound(false) and
        // SetMusic(false) something to change.
        RecordingPrefStore caseStore;
        caseStore.setInt("money", 3);
        caseStore.setInt("currentLevel2", 4);
        caseStore.setInt("fishCapacity", 5);
        caseStore.setInt("speed", 6);
        caseStore.setInt("currentWorms", 0);
        const prefs::ScopedPrefStore scope(caseStore);
        OnceCreated<GlobalStateManager> caseSlot;
        GlobalStateManager& s = caseSlot.get();
        // The manager has loaded by now. Without this the five setInt calls above would make the
        // count of writes 13 instead of 8.
        caseStore.clearCalls();

        c.change(s);
        EXPECT_EQ(c.read(s), c.stored);
        EXPECT_EQ(caseStore.getInt(c.key), c.stored);
        // Every entry is written although one value changed, and even when none did, as in the
        // case of UseWorm with no worms left.
        EXPECT_EQ(caseStore.calls("set").size(), 8u) << "a full save";
        EXPECT_TRUE(caseStore.calls("commit").empty());
    }
}

TEST_F(GlobalStateManagerTest, UseWormNeverGoesBelowZero) {
    store.setInt("currentWorms", 2);
    GlobalStateManager& s = state();
    const std::int32_t expected[] = {1, 0, 0};
    for (const std::int32_t worms : expected) {
        store.clearCalls();
        s.UseWorm();
        EXPECT_EQ(s.GetCurrentWorms(), worms);
        // Exactly one write in each round, also in the last, where the count was already 0.
        EXPECT_EQ(store.calls("setInt currentWorms"), Calls{"setInt currentWorms " + std::to_string(worms)});
    }
}

TEST_F(GlobalStateManagerTest, UseWormBringsANegativeCountUpToZero) {
    // A plain decrement would give -6, and skipping the change when no worms are left would keep
    // -5.
    store.setInt("currentWorms", -5);
    state().UseWorm();
    EXPECT_EQ(state().GetCurrentWorms(), 0);
}

TEST_F(GlobalStateManagerTest, ResetKeepsTheBoatUpgradesAndRestartsTheLevels) {
    // Zeros turn sound and music off and leave no worms, so the values expected after the reset
    // cannot be ones that were merely loaded.
    storeAll(0);
    store.setInt("currentLevel2", 8);
    store.setInt("money", 40);
    store.setInt("fishCapacity", 7);
    store.setInt("speed", 4);
    store.setInt("gamesPlayed", 12);
    GlobalStateManager& s = state();

    s.ResetSettingsToDefault();
    EXPECT_TRUE(s.playMusic);
    EXPECT_TRUE(s.playSound);
    EXPECT_EQ(s.GetCurrentLevel(), 1);
    EXPECT_EQ(s.CurrentMoney(), 0);
    EXPECT_EQ(s.GetCurrentWorms(), 3);
    EXPECT_EQ(s.GetFishCapacity(), 7);
    EXPECT_EQ(s.GetBoatSpeed(), 4);
    // All entries are compared, which also shows gamesPlayed going from 12 to 0 and no further key
    // being written.
    const PrefEntries expected{{"playMusic", 1},    {"playSound", 1},   {"currentLevel2", 1}, {"money", 0},
                               {"currentWorms", 3}, {"gamesPlayed", 0}, {"fishCapacity", 7},  {"speed", 4}};
    EXPECT_EQ(store.entries(), expected);

    // The next level counts from the reset value, 1 to 2, not from the 8 that was stored before.
    EXPECT_EQ(s.CurrentLevelCompleted(), 2);
    EXPECT_EQ(store.getInt("currentLevel2"), 2);
}

// An entry stored as another type than the game reads (a `speed` some other build wrote as a
// float) is read as the default and saved back as it was, until the game changes that value.
TEST_F(GlobalStateManagerTest, AnEntryOfAnotherTypeKeepsItsTypeUntilTheGameChangesIt) {
    store.setFloat("speed", 1.5f);
    store.setString("money", "lots");
    // Read as a number this would mean off, so music being on below shows that the default was
    // taken.
    store.setFloat("playMusic", 0.0f);
    GlobalStateManager& s = state();
    EXPECT_EQ(s.GetBoatSpeed(), 1);
    EXPECT_EQ(s.CurrentMoney(), 0);
    EXPECT_TRUE(s.GetMusic());

    // Both calls save everything, and the reset even assigns money 0 and music on. Those equal the
    // defaults read in place of the odd entries, so they do not count as changes and the entries
    // stay.
    s.ResetSettingsToDefault();
    s.AddFishCapacity();
    EXPECT_EQ(store.getFloat("speed"), 1.5f);
    EXPECT_EQ(store.getString("money"), "lots");
    EXPECT_EQ(store.getFloat("playMusic"), 0.0f);

    // Each call moves a value away from the one read, and the entry turns into an int: speed goes
    // from the default 1 to 2, not on from 1.5.
    s.AddBoatSpeed();
    s.AddMoney(5);
    s.SetMusic(false);
    EXPECT_EQ(store.getInt("speed"), 2);
    EXPECT_EQ(store.getInt("money"), 5);
    EXPECT_EQ(store.getInt("playMusic"), 0);
    s.SpendMoney(5);  // back to the value once read in its place: still the game's own now
    EXPECT_EQ(store.getInt("money"), 0);
}

TEST_F(GlobalStateManagerTest, DebugLevelJumpStartsWithANewBoat) {
    store.setInt("fishCapacity", 7);
    store.setInt("speed", 4);
    store.setInt("currentWorms", 9);
    store.setInt("money", 40);
    GlobalStateManager& s = state();

    // Capacity, speed and worms drop from 7, 4 and 9 to the values of a new game, while the money
    // stays.
    s.SetCurrentLevelDEBUG(12);
    EXPECT_EQ(s.GetCurrentLevel(), 12);
    EXPECT_EQ(s.GetFishCapacity(), 3);
    EXPECT_EQ(s.GetBoatSpeed(), 1);
    EXPECT_EQ(s.GetCurrentWorms(), 3);
    EXPECT_EQ(s.CurrentMoney(), 40);
    EXPECT_EQ(store.getInt("currentLevel2"), 12);
    EXPECT_EQ(store.getInt("speed"), 1);
}

TEST_F(GlobalStateManagerTest, FailedConstructionReachesTheCallerAndTheNextRequestRetries) {
    // Differs from the default of 0, so the retry is seen to have really loaded the store.
    store.setInt("money", 7);
    // Only the first hasKey call throws, which ends the first construction and leaves the second
    // one to succeed.
    store.failNextReads(1);
    EXPECT_THROW((void)state(), std::runtime_error);

    store.clearCalls();
    EXPECT_EQ(state().CurrentMoney(), 7);
    // The retry starts again from the first key and loads once.
    EXPECT_EQ(store.calls("hasKey playMusic").size(), 1u);
}

}  // namespace
}  // namespace rf::game
