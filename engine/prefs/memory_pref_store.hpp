#pragma once
// A preference store held in memory only: the process-wide default store, the tests' store, and
// the base of the file store. Not thread-safe: like the rest of the game state it belongs to the
// main thread.

#include <cstdint>

#include "engine/prefs/pref_entries.hpp"
#include "engine/prefs/pref_store.hpp"

namespace rf {

class MemoryPrefStore : public PrefStore {
public:
    MemoryPrefStore() = default;
    // Starts with `entries`, counted as saved (changed() is false).
    explicit MemoryPrefStore(PrefEntries entries);

    [[nodiscard]] bool hasKey(std::string_view key) const override;
    [[nodiscard]] std::optional<std::int32_t> getInt(std::string_view key) const override;
    [[nodiscard]] std::optional<float> getFloat(std::string_view key) const override;
    [[nodiscard]] std::optional<std::string> getString(std::string_view key) const override;

    void setInt(std::string_view key, std::int32_t value) override;
    void setFloat(std::string_view key, float value) override;
    void setString(std::string_view key, std::string_view value) override;
    void deleteKey(std::string_view key) override;
    void deleteAll() override;

    [[nodiscard]] bool changed() const override { return revision_ != savedRevision_; }
    // There is nowhere to save to: marks the current entries as saved.
    bool commit() override;

    [[nodiscard]] const PrefEntries& entries() const { return entries_; }

protected:
    // Goes up with every change, so a saving store can tell which changes a save covered.
    [[nodiscard]] std::uint64_t revision() const { return revision_; }
    void markSaved(std::uint64_t revision) { savedRevision_ = revision; }

private:
    void put(std::string_view key, PrefValue value);

    PrefEntries entries_;
    std::uint64_t revision_ = 0;
    std::uint64_t savedRevision_ = 0;
};

}  // namespace rf
