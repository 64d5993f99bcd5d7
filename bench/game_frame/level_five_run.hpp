#pragma once
// The real game headless, as `ringfence sim --level 5` runs it with one tap on the play button:
// level 5 starts at 1.4 s and its zone 1 crumbles, column pair by column pair, until 28.1 s while
// the farmer stands on the middle column. By 32 s the last cube is gone.

#include <memory>

#include "app/headless_session.hpp"

namespace rf::bench {

inline constexpr double kZoneOneFallsFrom = 2.0;  // the first side columns are falling
inline constexpr double kZoneOneFallsUntil = 28.0;
inline constexpr double kZoneOneGoneFrom = 32.0;
inline constexpr double kZoneOneGoneUntil = 38.0;

// A fresh game, run up to `seconds` of game time.
[[nodiscard]] std::unique_ptr<app::HeadlessSession> levelFiveAt(double seconds);

}  // namespace rf::bench
