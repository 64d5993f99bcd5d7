#pragma once
// Suggestions for a misspelt name in an error message.

#include <string>
#include <string_view>
#include <vector>

namespace rf {

// "; did you mean \"speed\"?" for the candidates closest to `wrong`, or, when none is close,
// the list of them all when it is short (" (one of: a, b, c)"); empty when there is nothing to say.
[[nodiscard]] std::string suggestNames(std::string_view wrong, const std::vector<std::string>& candidates);

}  // namespace rf
