#pragma once
// Typed access to the current preference store (rf::prefs::current()) for game code: booleans are
// kept as the integers 1 and 0, 64-bit integers as their decimal text, the rest as themselves.
//
// Every read first asks HasKey and returns `defaultValue` for a missing key without reading the
// entry. A key whose entry has another type than the read expects (a float where an int is
// asked, an int where GetLong expects text) also returns the default: the store finds no such
// entry, and guessing a conversion would hide a key shared by two unrelated writers.

#include <cstdint>
#include <string>
#include <string_view>

namespace rf::game {

class TypedPrefs {
public:
    TypedPrefs() = delete;

    [[nodiscard]] static bool HasKey(std::string_view key);

    // True only for a stored integer 1; any other integer reads as false.
    [[nodiscard]] static bool GetBool(std::string_view key, bool defaultValue);
    [[nodiscard]] static std::int32_t GetInt(std::string_view key, std::int32_t defaultValue);
    // GetBool and GetInt (the same reads of the store), also telling whether the key holds an
    // entry of another type, which the caller may keep as it is.
    struct Read {
        std::int32_t value;
        bool otherType;
    };
    [[nodiscard]] static Read ReadBool(std::string_view key, bool defaultValue);
    [[nodiscard]] static Read ReadInt(std::string_view key, std::int32_t defaultValue);
    [[nodiscard]] static float GetFloat(std::string_view key, float defaultValue);
    [[nodiscard]] static std::string GetString(std::string_view key, std::string_view defaultValue);
    // The text must be exactly what SetLong writes: an optional '-' and decimal digits that fit
    // 64 bits. Anything else - empty, spaces, '+', trailing junk, out of range - is the default.
    [[nodiscard]] static std::int64_t GetLong(std::string_view key, std::int64_t defaultValue);

    static void SetBool(std::string_view key, bool value);
    static void SetInt(std::string_view key, std::int32_t value);
    static void SetFloat(std::string_view key, float value);
    static void SetString(std::string_view key, std::string_view value);
    // Stores the decimal text, because the store's integers are only 32 bits wide.
    static void SetLong(std::string_view key, std::int64_t value);

    static void DeleteKey(std::string_view key);
};

}  // namespace rf::game
