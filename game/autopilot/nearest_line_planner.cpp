#include "game/autopilot/nearest_line_planner.hpp"

#include <algorithm>
#include <cmath>
#include <limits>

#include "game/autopilot/crumble_forecast.hpp"
#include "game/autopilot/field_view.hpp"

namespace rf::game::autopilot {
namespace {

// A pen the baddie fits in and the ring test closes: across the 14-unit pasture, a pen up to 20
// deep has every ray within the test's 15 units from its middle, which the baddie crosses.
constexpr float kSmallestPen = 4.0f;
constexpr float kLargestPen = 20.0f;
constexpr float kFarPart = 0.5f;
constexpr float kEntryInset = 1.6f;   // from the pole towards the middle: well inside its reach
constexpr float kApproachOff = 1.8f;  // off the line: out of the poles' reach

struct Pen {
    float z = 0.0f;      // the line
    float side = 1.0f;   // +1 when the pen lies towards +z
    float depth = 0.0f;  // from the line to the wall that closes it

    // Whether `p` lies in the pen `gap` units from the line at least, or in its far part for a pen
    // too shallow for that.
    [[nodiscard]] bool holds(Vec2 p, float gap) const {
        const float in = (p.y - z) * side;
        return in >= std::min(gap, depth * kFarPart) && in < depth;
    }
};

// The pen on one side of a line: from it to the nearest wall straight across that side.
Pen penOf(const FieldView& view, float z, float side) {
    Pen pen{z, side, std::numeric_limits<float>::infinity()};
    for (const Wall& wall : view.fence().walls()) {
        const std::optional<float> hit = rayHit({0.0f, z}, {0.0f, side}, wall);
        if (hit && *hit > 0.3f) pen.depth = std::min(pen.depth, *hit);
    }
    return pen;
}

}  // namespace

std::optional<FencePlan> NearestLinePlanner::plan(const FieldView& view, const std::vector<std::size_t>& laid,
                                                  int sections) const {
    const std::optional<BaddieState> baddie = view.baddieState();
    if (!baddie || sections < FencePlanner::kSectionsPerLine) return std::nullopt;
    const Vec2 farmer = view.farmerAt();
    const std::vector<PoleLine>& lines = view.poleLines();
    std::optional<FencePlan> best;
    bool bestReady = false;
    float bestDistance = 0.0f;
    for (std::size_t index = 0; index < lines.size(); ++index) {
        if (std::find(laid.begin(), laid.end(), index) != laid.end()) continue;
        const PoleLine& line = lines[index];
        for (const float side : {1.0f, -1.0f}) {
            const Pen pen = penOf(view, line.z(), side);
            if (pen.depth < kSmallestPen || pen.depth > kLargestPen) continue;
            const bool ready = pen.holds(baddie->position, crossingGap_);
            const bool fromLeft = distance(farmer, line.left.at) <= distance(farmer, line.right.at);
            const Pole& first = fromLeft ? line.left : line.right;
            const float away = distance(farmer, first.at);
            if (best && (bestReady != ready ? bestReady : away >= bestDistance)) continue;
            const Pole& second = fromLeft ? line.right : line.left;
            FencePlan plan;
            plan.line = index;
            plan.fromLeft = fromLeft;
            plan.entry = {first.at.x + (fromLeft ? kEntryInset : -kEntryInset), line.z()};
            plan.exit = {second.at.x + (fromLeft ? -kEntryInset : kEntryInset), line.z()};
            // Waiting outside the pen, so as not to stand in the baddie's way.
            plan.approach = {plan.entry.x, line.z() - side * kApproachOff};
            plan.go = ready ? view.now() : kNever;
            plan.closes = plan.go + distance(plan.approach, plan.exit) / RoutePlanner::kSpeed;
            best = plan;
            bestReady = ready;
            bestDistance = away;
        }
    }
    return best;
}

}  // namespace rf::game::autopilot
