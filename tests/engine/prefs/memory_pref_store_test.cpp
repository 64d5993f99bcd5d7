/*
 * Checks an in-memory preference store on two points: a value can be read only through the getter
 * of the type last written, and changed() reports writes and deletes that really altered an entry.
 * The tests drive the store through its setters and deletes, then read the getters and changed();
 * commit() is what clears the changed state. Each test builds its own store, so nothing passes
 * from one to the next.
 */
#include "engine/prefs/memory_pref_store.hpp"

#include <gtest/gtest.h>

#include <functional>
#include <limits>
#include <string>

namespace rf {
namespace {

TEST(MemoryPrefStore, EntriesReadOnlyAsTheTypeTheyWereWritten) {
    MemoryPrefStore store;
    store.setInt("i", 7);
    store.setFloat("f", 2.0f);
    store.setString("t", "7");

    for (const char* key : {"i", "f", "t"}) EXPECT_TRUE(store.hasKey(key)) << key;
    EXPECT_EQ(store.getInt("i"), 7);
    EXPECT_EQ(store.getFloat("i"), std::nullopt);
    EXPECT_EQ(store.getString("i"), std::nullopt);
    EXPECT_EQ(store.getFloat("f"), 2.0f);
    EXPECT_EQ(store.getInt("f"), std::nullopt);
    EXPECT_EQ(store.getString("f"), std::nullopt);
    EXPECT_EQ(store.getString("t"), "7");
    EXPECT_EQ(store.getInt("t"), std::nullopt);
    EXPECT_EQ(store.getFloat("t"), std::nullopt);
    EXPECT_FALSE(store.hasKey("missing"));
    EXPECT_EQ(store.getInt("missing"), std::nullopt);
}

TEST(MemoryPrefStore, WritingAnotherTypeReplacesTheEntry) {
    MemoryPrefStore store;
    store.setInt("k", 5);
    store.setString("k", "five");
    EXPECT_EQ(store.getInt("k"), std::nullopt);
    EXPECT_EQ(store.getString("k"), "five");
    // One key holds one entry whatever its type, so the string takes the int's place and the size
    // stays 1.
    EXPECT_EQ(store.entries().size(), 1u);
}

// Each action runs on a store holding a=1 (int) and f=0.0 (float), freshly committed.
TEST(MemoryPrefStore, ChangedMeansTheEntriesReallyDiffer) {
    struct Case {
        const char* name;
        std::function<void(MemoryPrefStore&)> action;
        bool changed;
    };
    const Case cases[] = {
        {"same int again", [](auto& s) { s.setInt("a", 1); }, false},
        {"other int", [](auto& s) { s.setInt("a", 2); }, true},
        {"same number as a float", [](auto& s) { s.setFloat("a", 1.0f); }, true},
        {"same float again", [](auto& s) { s.setFloat("f", 0.0f); }, false},
        {"negative zero over zero", [](auto& s) { s.setFloat("f", -0.0f); }, true},
        {"new key", [](auto& s) { s.setString("new", ""); }, true},
        {"delete a missing key", [](auto& s) { s.deleteKey("missing"); }, false},
        {"delete a key", [](auto& s) { s.deleteKey("a"); }, true},
        {"delete all", [](auto& s) { s.deleteAll(); }, true},
        {"change and change back",
         [](auto& s) {
             s.setInt("a", 2);
             // The value goes 1, 2, 1 and ends as it was committed, yet the store must still say
             // changed: it records that some write altered an entry since the last commit, not
             // whether the entries differ from the committed ones.
             s.setInt("a", 1);
         },
         true},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        // Entries given to the constructor count as already committed, so a change seen later can
        // only come from the action.
        MemoryPrefStore store(PrefEntries{{"a", 1}, {"f", 0.0f}});
        ASSERT_FALSE(store.changed());
        c.action(store);
        EXPECT_EQ(store.changed(), c.changed);
        EXPECT_TRUE(store.commit());
        EXPECT_FALSE(store.changed());
    }
}

TEST(MemoryPrefStore, RewritingTheSameNanIsNoChange) {
    MemoryPrefStore store;
    store.setFloat("f", std::numeric_limits<float>::quiet_NaN());
    store.commit();
    // NaN is unequal to itself under ==, so a plain comparison would take this for a change, just
    // as it would miss -0.0 written over 0.0.
    store.setFloat("f", std::numeric_limits<float>::quiet_NaN());
    EXPECT_FALSE(store.changed());
}

TEST(MemoryPrefStore, DeleteAllOnAnEmptyStoreIsNoChange) {
    MemoryPrefStore store;
    store.deleteAll();
    EXPECT_FALSE(store.changed());
}

}  // namespace
}  // namespace rf
