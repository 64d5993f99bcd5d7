#pragma once
// The preference store: small typed values the game keeps between runs (settings, progress).
//
// Every entry has one type - int, float or text - set by the last write to its key. Reading an
// entry as another type finds nothing (getInt of a float entry returns std::nullopt), so the
// caller falls back to its own default instead of reinterpreting a value it did not write.
// hasKey() is true whatever the entry's type.

#include <cstdint>
#include <optional>
#include <string>
#include <string_view>

namespace rf {

class PrefStore {
public:
    PrefStore() = default;
    PrefStore(const PrefStore&) = delete;
    PrefStore& operator=(const PrefStore&) = delete;
    virtual ~PrefStore() = default;

    [[nodiscard]] virtual bool hasKey(std::string_view key) const = 0;
    // The entry's value when it exists and has the asked type; nothing otherwise.
    [[nodiscard]] virtual std::optional<std::int32_t> getInt(std::string_view key) const = 0;
    [[nodiscard]] virtual std::optional<float> getFloat(std::string_view key) const = 0;
    [[nodiscard]] virtual std::optional<std::string> getString(std::string_view key) const = 0;

    // Creates or replaces the entry; a replaced entry takes the new type. Writing the value an
    // entry already holds is not a change.
    virtual void setInt(std::string_view key, std::int32_t value) = 0;
    virtual void setFloat(std::string_view key, float value) = 0;
    virtual void setString(std::string_view key, std::string_view value) = 0;
    // Deleting a missing key is not an error (and not a change).
    virtual void deleteKey(std::string_view key) = 0;
    virtual void deleteAll() = 0;

    // Whether the entries differ from what the last successful commit saved.
    [[nodiscard]] virtual bool changed() const = 0;
    // Saves the entries if they changed; returns whether they are saved. A failed save never
    // throws: the store warns, keeps the entries in memory and tries again at a later commit.
    virtual bool commit() = 0;
    // The last commit, as the process ends: a store that holds a failed save back for a while
    // tries it again at once.
    virtual bool commitBeforeExit() { return commit(); }
};

}  // namespace rf
