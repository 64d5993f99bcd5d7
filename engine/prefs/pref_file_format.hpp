#pragma once
// The text of the preference file, one JSON document:
//
//   {"version": 1,
//    "entries": {"money": {"int": 5}, "volume": {"float": 0.5}, "name": {"text": "Ann"}}}
//
// Each entry carries its type, so an int reads back as an int and a float as a float even when it
// holds a whole number. Floats are written with enough digits to read back bit for bit; the
// infinities and NaN, which JSON lacks, are written as the texts "inf", "-inf" and "nan" (a NaN
// reads back as a NaN, not necessarily the same one). JSON holds only UTF-8, so a text that is not
// valid UTF-8 is written as {"bytes": "<lowercase hex>"} and reads back as the same text.
// Keys must be UTF-8.

#include <optional>
#include <string>
#include <string_view>

#include "engine/prefs/pref_entries.hpp"

namespace rf {

// Indented, one entry a line, for people to read; compact where size matters.
enum class PrefLayout { Indented, Compact };
[[nodiscard]] std::string encodePrefs(const PrefEntries& entries, PrefLayout layout = PrefLayout::Indented);

// The entries, or - for text that is not such a document - nothing and what is wrong with it.
struct DecodedPrefs {
    std::optional<PrefEntries> entries;
    std::string error;
};
[[nodiscard]] DecodedPrefs decodePrefs(std::string_view text);

}  // namespace rf
