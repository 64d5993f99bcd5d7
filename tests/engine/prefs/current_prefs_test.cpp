/*
 * Checks which store prefs::current() hands out, by address: the chosen one, or a single shared
 * memory store when none is chosen.
 */
#include "engine/prefs/current_prefs.hpp"

#include <gtest/gtest.h>

#include "engine/prefs/memory_pref_store.hpp"

namespace rf {
namespace {

TEST(CurrentPrefs, WithoutAChosenStoreIsOneProcessWideMemoryStore) {
    PrefStore& fallback = prefs::current();
    EXPECT_EQ(&prefs::current(), &fallback);
    fallback.setInt("currentPrefsTest", 1);
    EXPECT_EQ(prefs::current().getInt("currentPrefsTest"), 1);
    // The store outlives this test, so the key must not stay in it.
    fallback.deleteKey("currentPrefsTest");
}

TEST(CurrentPrefs, ScopedStoresNestAndRestore) {
    PrefStore& fallback = prefs::current();
    MemoryPrefStore outer;
    MemoryPrefStore inner;
    {
        const prefs::ScopedPrefStore outerScope(outer);
        EXPECT_EQ(&prefs::current(), &outer);
        {
            const prefs::ScopedPrefStore innerScope(inner);
            EXPECT_EQ(&prefs::current(), &inner);
        }
        // Leaving the inner scope brings back the outer store, not the fallback.
        EXPECT_EQ(&prefs::current(), &outer);
    }
    EXPECT_EQ(&prefs::current(), &fallback);
}

TEST(CurrentPrefs, SettingNullGoesBackToTheMemoryStore) {
    PrefStore& fallback = prefs::current();
    MemoryPrefStore chosen;
    prefs::setCurrent(&chosen);
    EXPECT_EQ(&prefs::current(), &chosen);
    // Done before `chosen` goes out of scope, since current() hands out that very object.
    prefs::setCurrent(nullptr);
    EXPECT_EQ(&prefs::current(), &fallback);
}

}  // namespace
}  // namespace rf
