/*
 * Keeps preferences in a map and counts real changes in revision_. Setters go through put(), and a
 * write that leaves the stored value as it was does not raise the count, so a derived store that
 * saves to disk can skip needless work. Typed reads share one lookup that never converts between
 * types.
 */
#include "engine/prefs/memory_pref_store.hpp"

#include <bit>
#include <utility>

namespace rf {
namespace {

// Floats compare by their bits: == calls -0 and 0 equal (so writing -0 over 0 would be lost) and
// never calls a NaN equal to itself (so rewriting one would count as a change every time).
bool sameValue(const PrefValue& a, const PrefValue& b) {
    // The same number in another type is a change: a float 1 replaces an int 1. The check also
    // guarantees that std::get<float>(b) below cannot throw.
    if (a.index() != b.index()) return false;
    if (const float* x = std::get_if<float>(&a)) {
        return std::bit_cast<std::uint32_t>(*x) == std::bit_cast<std::uint32_t>(std::get<float>(b));
    }
    return a == b;
}

// A key that holds another type gives nullopt, just like a missing key, so hasKey() can be true
// where a getter finds nothing.
template <typename T>
std::optional<T> find(const PrefEntries& entries, std::string_view key) {
    const auto it = entries.find(key);
    if (it == entries.end()) return std::nullopt;
    if (const T* value = std::get_if<T>(&it->second)) return *value;
    return std::nullopt;
}

}  // namespace

MemoryPrefStore::MemoryPrefStore(PrefEntries entries) : entries_(std::move(entries)) {}

bool MemoryPrefStore::hasKey(std::string_view key) const { return entries_.contains(key); }

std::optional<std::int32_t> MemoryPrefStore::getInt(std::string_view key) const {
    return find<std::int32_t>(entries_, key);
}

std::optional<float> MemoryPrefStore::getFloat(std::string_view key) const { return find<float>(entries_, key); }

std::optional<std::string> MemoryPrefStore::getString(std::string_view key) const {
    return find<std::string>(entries_, key);
}

void MemoryPrefStore::setInt(std::string_view key, std::int32_t value) { put(key, value); }

void MemoryPrefStore::setFloat(std::string_view key, float value) { put(key, value); }

void MemoryPrefStore::setString(std::string_view key, std::string_view value) { put(key, std::string(value)); }

void MemoryPrefStore::deleteKey(std::string_view key) {
    const auto it = entries_.find(key);
    // Deleting an absent key changes nothing and must not make the store look unsaved.
    if (it == entries_.end()) return;
    entries_.erase(it);
    ++revision_;
}

void MemoryPrefStore::deleteAll() {
    if (entries_.empty()) return;
    entries_.clear();
    ++revision_;
}

bool MemoryPrefStore::commit() {
    markSaved(revision_);
    return true;
}

// Raises the revision once for a new key or a different value. Setting 5 over a stored 5 returns
// early, while 6 over 5 counts.
void MemoryPrefStore::put(std::string_view key, PrefValue value) {
    const auto it = entries_.find(key);
    if (it == entries_.end()) {
        entries_.emplace(std::string(key), std::move(value));
    } else if (!sameValue(it->second, value)) {
        it->second = std::move(value);
    } else {
        return;
    }
    ++revision_;
}

}  // namespace rf
