#pragma once
// The entries of a preference store: each key holds an int, a float or a text.

#include <cstdint>
#include <functional>
#include <map>
#include <string>
#include <variant>

namespace rf {

using PrefValue = std::variant<std::int32_t, float, std::string>;
// Ordered, so the file lists keys the same way on every save; std::less<> finds string_views.
using PrefEntries = std::map<std::string, PrefValue, std::less<>>;

}  // namespace rf
