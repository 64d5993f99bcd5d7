/*
 * Checks when PrefsCommitter saves: once at the end of a frame that changed something, again at
 * shutdown, and on whichever store is current if it was given none.
 */
#include "engine/prefs/prefs_committer.hpp"

#include <gtest/gtest.h>

#include "engine/prefs/current_prefs.hpp"
#include "engine/prefs/memory_pref_store.hpp"

namespace rf {
namespace {

// Counts the calls and passes them on, because the base commit is what clears the changed mark and
// lets the next quiet frame go by without a save.
class CountingStore : public MemoryPrefStore {
public:
    bool commit() override {
        ++commits;
        return MemoryPrefStore::commit();
    }
    int commits = 0;
};

TEST(PrefsCommitter, CommitsOncePerFrameThatChangedSomething) {
    CountingStore store;
    PrefsCommitter committer(store);

    committer.endOfFrame();
    EXPECT_EQ(store.commits, 0);

    store.setInt("money", 1);
    store.setInt("worms", 2);
    committer.endOfFrame();
    EXPECT_EQ(store.commits, 1);

    committer.endOfFrame();
    store.setInt("money", 1);  // the value it already holds
    committer.endOfFrame();
    EXPECT_EQ(store.commits, 1);

    store.setInt("money", 3);
    committer.endOfFrame();
    EXPECT_EQ(store.commits, 2);
}

TEST(PrefsCommitter, ShutdownSavesWhatTheLastFrameLeft) {
    CountingStore store;
    PrefsCommitter committer(store);
    store.setInt("money", 1);
    committer.shutdown();
    EXPECT_FALSE(store.changed());
}

TEST(PrefsCommitter, WithoutAStoreFollowsTheCurrentOne) {
    CountingStore first;
    CountingStore second;
    PrefsCommitter committer;
    {
        // The committer was built before either store became current, so it has to look the store
        // up at each endOfFrame; one remembered from its construction would fail both counts.
        const prefs::ScopedPrefStore scoped(first);
        first.setInt("a", 1);
        committer.endOfFrame();
    }
    {
        const prefs::ScopedPrefStore scoped(second);
        second.setInt("a", 1);
        committer.endOfFrame();
    }
    EXPECT_EQ(first.commits, 1);
    EXPECT_EQ(second.commits, 1);
}

}  // namespace
}  // namespace rf
