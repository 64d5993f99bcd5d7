#pragma once
// Where and when to lay a fence: for every line of poles across the pasture, from either side,
// setting off now or a little later, the planner forecasts the baddie against the fence as it
// would be laid, keeps the plans that never bring the baddie near the farmer, and picks the one
// that rings the baddie soonest (or, failing that, shuts it in the smallest pen).

#include <optional>
#include <vector>

#include "engine/core/vec2.hpp"

namespace rf::game::autopilot {

class FieldView;
struct PoleLine;

struct FencePlan {
    std::size_t line = 0;  // in FieldView::poleLines()
    bool fromLeft = true;
    Vec2 approach;        // where to wait, off the line
    Vec2 entry;           // inside the first pole's reach
    Vec2 exit;            // inside the other pole's reach
    double go = 0.0;      // when to leave the approach point
    double closes = 0.0;  // when the fence reaches the other pole
    double ringAt = 0.0;  // when the baddie is forecast to be ringed; 0 when it is not
    float penLength = 0.0f;
};

class FencePlanner {
public:
    // A fence across takes about this many sections, and the one that uses the last fails the level.
    static constexpr int kSectionsPerLine = 7;
    // A fence that rings nothing by itself is worth laying only with fence for another after it.
    static constexpr int kSectionsForTwoLines = 13;

    // Lines already fenced are left out; `sections` is the fence the farmer carries.
    [[nodiscard]] std::optional<FencePlan> best(const FieldView& view, const std::vector<std::size_t>& laid,
                                                int sections) const;
};

}  // namespace rf::game::autopilot
