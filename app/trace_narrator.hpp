#pragma once
// What a player would see happen, one line per trace event ("1.40s play started").

#include <string>
#include <string_view>

namespace rf::app {

[[nodiscard]] std::string narrate(std::string_view traceLine);

}  // namespace rf::app
