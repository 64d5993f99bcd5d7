/*
 * Puts typed reads and writes on top of the current preference store, which is looked up anew on
 * each call, so nothing is cached here. Integer and boolean reads all end in ReadInt, the one
 * place that tells a missing key from an entry of another type. Writes pass straight to the store,
 * with booleans and 64-bit integers converted first.
 */
#include "game/flow/typed_prefs.hpp"

#include <charconv>
#include <optional>
#include <utility>

#include "engine/prefs/current_prefs.hpp"

namespace rf::game {
namespace {

std::optional<std::int64_t> parseDecimal(std::string_view text) {
    std::int64_t value = 0;
    const char* const end = text.data() + text.size();
    // from_chars takes no spaces and no '+', and reports out-of-range text as an error.
    const auto [stop, error] = std::from_chars(text.data(), end, value);
    // from_chars stops without an error at the first character that is no digit: "12x" gives 12
    // with stop at the x, and only the comparison with end rejects it.
    if (error != std::errc{} || stop != end) return std::nullopt;
    return value;
}

}  // namespace

bool TypedPrefs::HasKey(std::string_view key) { return prefs::current().hasKey(key); }

bool TypedPrefs::GetBool(std::string_view key, bool defaultValue) {
    return ReadBool(key, defaultValue).value != 0;
}

std::int32_t TypedPrefs::GetInt(std::string_view key, std::int32_t defaultValue) {
    return ReadInt(key, defaultValue).value;
}

TypedPrefs::Read TypedPrefs::ReadBool(std::string_view key, bool defaultValue) {
    const Read stored = ReadInt(key, defaultValue ? 1 : 0);
    // A default handed back for another type is already 1 or 0 and passes through. A stored 2
    // becomes 0, as does any integer but 1.
    return {stored.otherType ? stored.value : (stored.value == 1 ? 1 : 0), stored.otherType};
}

TypedPrefs::Read TypedPrefs::ReadInt(std::string_view key, std::int32_t defaultValue) {
    // A missing key is not reported as another type, so a caller that spares such entries is still
    // free to write this one.
    if (!HasKey(key)) return {defaultValue, false};
    const auto stored = prefs::current().getInt(key);
    // The key exists, so an empty result means its entry is not an integer.
    return stored ? Read{*stored, false} : Read{defaultValue, true};
}

float TypedPrefs::GetFloat(std::string_view key, float defaultValue) {
    if (!HasKey(key)) return defaultValue;
    return prefs::current().getFloat(key).value_or(defaultValue);
}

std::string TypedPrefs::GetString(std::string_view key, std::string_view defaultValue) {
    if (!HasKey(key)) return std::string(defaultValue);
    auto stored = prefs::current().getString(key);
    return stored ? std::move(*stored) : std::string(defaultValue);
}

std::int64_t TypedPrefs::GetLong(std::string_view key, std::int64_t defaultValue) {
    if (!HasKey(key)) return defaultValue;
    const auto stored = prefs::current().getString(key);
    if (!stored) return defaultValue;
    return parseDecimal(*stored).value_or(defaultValue);
}

void TypedPrefs::SetBool(std::string_view key, bool value) { prefs::current().setInt(key, value ? 1 : 0); }

void TypedPrefs::SetInt(std::string_view key, std::int32_t value) { prefs::current().setInt(key, value); }

void TypedPrefs::SetFloat(std::string_view key, float value) { prefs::current().setFloat(key, value); }

void TypedPrefs::SetString(std::string_view key, std::string_view value) {
    prefs::current().setString(key, value);
}

void TypedPrefs::SetLong(std::string_view key, std::int64_t value) {
    // to_string writes an optional '-' and digits only, which parseDecimal takes back whole, so
    // every 64-bit value survives the round trip.
    prefs::current().setString(key, std::to_string(value));
}

void TypedPrefs::DeleteKey(std::string_view key) { prefs::current().deleteKey(key); }

}  // namespace rf::game
