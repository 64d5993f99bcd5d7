#pragma once
// Saves the preference store at the end of each frame that changed it, and at shutdown, so
// settings survive a crash or a kill while quiet frames never touch the disk.

#include "engine/core/subsystem.hpp"
#include "engine/prefs/pref_store.hpp"

namespace rf {

class PrefsCommitter : public Subsystem {
public:
    // Commits whichever store is current (prefs::current()) at the time.
    PrefsCommitter() = default;
    explicit PrefsCommitter(PrefStore& store) : store_(&store) {}

    void endOfFrame() override;
    void shutdown() override;

private:
    [[nodiscard]] PrefStore& store() const;

    PrefStore* store_ = nullptr;  // nullptr: the current store
};

}  // namespace rf
