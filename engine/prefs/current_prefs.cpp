#include "engine/prefs/current_prefs.hpp"

#include <atomic>

#include "engine/prefs/memory_pref_store.hpp"

namespace rf::prefs {
namespace {

// nullptr stands for the fallback, so no store is ever needed before main().
std::atomic<PrefStore*> chosen = nullptr;

PrefStore& fallback() {
    static MemoryPrefStore store;
    return store;
}

}  // namespace

PrefStore& current() {
    PrefStore* store = chosen.load(std::memory_order_acquire);
    return store != nullptr ? *store : fallback();
}

void setCurrent(PrefStore* store) { chosen.store(store, std::memory_order_release); }

ScopedPrefStore::ScopedPrefStore(PrefStore& store)
    : previous_(chosen.exchange(&store, std::memory_order_acq_rel)) {}

ScopedPrefStore::~ScopedPrefStore() { setCurrent(previous_); }

}  // namespace rf::prefs
