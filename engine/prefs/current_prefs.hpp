#pragma once
// The store that code without a store of its own reads and writes (static helpers such as the
// game's typed preferences). The app makes its file store current at start-up; until then, and
// after setCurrent(nullptr), the current store is a process-wide memory store.
//
// Switching stores is safe from any thread; the store itself belongs to the main thread.

#include "engine/prefs/pref_store.hpp"

namespace rf::prefs {

[[nodiscard]] PrefStore& current();

// Makes `store` current (nullptr: the memory store again). The caller keeps it alive meanwhile.
void setCurrent(PrefStore* store);

// Makes a store current for its own lifetime, then puts back the one before it (tests).
class ScopedPrefStore {
public:
    explicit ScopedPrefStore(PrefStore& store);
    ScopedPrefStore(const ScopedPrefStore&) = delete;
    ScopedPrefStore& operator=(const ScopedPrefStore&) = delete;
    ~ScopedPrefStore();

private:
    PrefStore* previous_ = nullptr;
};

}  // namespace rf::prefs
