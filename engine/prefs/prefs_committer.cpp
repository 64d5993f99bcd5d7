#include "engine/prefs/prefs_committer.hpp"

#include "engine/prefs/current_prefs.hpp"

namespace rf {

// A failed commit has already warned and retries after the next change; the frame goes on.
void PrefsCommitter::endOfFrame() {
    PrefStore& prefs = store();
    if (prefs.changed()) prefs.commit();
}

void PrefsCommitter::shutdown() { store().commitBeforeExit(); }

PrefStore& PrefsCommitter::store() const { return store_ != nullptr ? *store_ : prefs::current(); }

}  // namespace rf
