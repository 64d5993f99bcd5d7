#include "game/autopilot/fence_planner.hpp"

#include <algorithm>
#include <cmath>

#include "game/autopilot/baddie_forecast.hpp"
#include "game/autopilot/field_view.hpp"

namespace rf::game::autopilot {
namespace {

constexpr float kEntryInset = 1.6f;    // from the pole towards the middle: well inside its reach
constexpr float kApproachOff = 1.8f;   // off the line: out of the poles' reach
constexpr double kLag = 0.05;
constexpr double kLatestStart = 4.0;   // the latest departure tried, after the earliest
constexpr double kStartStep = 0.25;
constexpr double kRingHorizon = 7.0;
constexpr double kRingSample = 0.1;
constexpr float kClearance = 2.0f;      // between the baddie's and the farmer's centres
constexpr float kPanelLag = 2.3f;       // the fence ends this far behind the farmer while laying
constexpr float kRailX = 7.0f;

struct Timeline {
    Vec2 from;
    std::vector<Vec2> route;
    double arrive = 0.0;  // at the approach point
    double go = 0.0;
    Vec2 approach;
    Vec2 entry;
    Vec2 exit;
    double atEntry = 0.0;
    double closes = 0.0;

    [[nodiscard]] Vec2 farmerAt(double t, double now) const {
        if (t <= arrive) return pointAlong(from, route, t - now);
        if (t <= go) return approach;
        if (t <= atEntry) return lerp(approach, entry, static_cast<float>((t - go) / (atEntry - go)));
        if (t <= closes) return lerp(entry, exit, static_cast<float>((t - atEntry) / (closes - atEntry)));
        return exit;
    }
};

}  // namespace

std::optional<FencePlan> FencePlanner::best(const FieldView& view, const std::vector<std::size_t>& laid,
                                            int sections) const {
    const std::optional<BaddieState> start = view.baddieState();
    if (!start || sections < kSectionsPerLine) return std::nullopt;
    const double now = view.now();
    const Vec2 farmer = view.farmerAt();
    const BaddieForecast& fence = view.fence();
    const CrumbleForecast& ground = view.crumble(2);

    std::optional<FencePlan> best;
    const auto better = [&best](const FencePlan& plan) {
        if (!best) return true;
        if ((plan.ringAt > 0.0) != (best->ringAt > 0.0)) return plan.ringAt > 0.0;
        if (plan.ringAt > 0.0) return plan.ringAt < best->ringAt;
        if (std::abs(plan.penLength - best->penLength) > 0.5f) return plan.penLength < best->penLength;
        return plan.closes < best->closes;
    };

    const std::vector<PoleLine>& lines = view.poleLines();
    for (std::size_t index = 0; index < lines.size(); ++index) {
        if (std::find(laid.begin(), laid.end(), index) != laid.end()) continue;
        const PoleLine& line = lines[index];
        const float z = line.z();
        for (const bool fromLeft : {true, false}) {
            const Pole& first = fromLeft ? line.left : line.right;
            const Pole& second = fromLeft ? line.right : line.left;
            Timeline plan;
            plan.from = farmer;
            plan.entry = {first.at.x + (fromLeft ? kEntryInset : -kEntryInset), z};
            plan.exit = {second.at.x + (fromLeft ? -kEntryInset : kEntryInset), z};
            const float side = farmer.y >= z ? 1.0f : -1.0f;
            plan.approach = {plan.entry.x, z + side * kApproachOff};
            const RoutePlanner planner(ground, view.hazards(), view.poleReaches());
            const std::optional<std::vector<Vec2>> route = planner.route(farmer, plan.approach, now);
            if (!route) continue;
            plan.route = *route;
            plan.arrive = now + walkSeconds(farmer, plan.route);
            for (double wait = 0.0; wait <= kLatestStart + 1e-9; wait += kStartStep) {
                plan.go = plan.arrive + wait;
                plan.atEntry = plan.go + distance(plan.approach, plan.entry) / RoutePlanner::kSpeed + kLag;
                plan.closes = plan.atEntry + distance(plan.entry, plan.exit) / RoutePlanner::kSpeed + kLag;
                // The way along the line must stand and be clear of hazards while the farmer is on it.
                bool clear = true;
                for (double t = plan.go; t <= plan.closes && clear; t += 0.1) {
                    const Vec2 q = plan.farmerAt(t, now);
                    clear = view.hazards().safe(q, t) && ground.standsAt(q, t, 0.5);
                }
                if (!clear) continue;
                // The fence as it is laid: from the first pole to a little behind the farmer.
                const auto extra = [&plan, z, fromLeft](double t, std::vector<Wall>& out) {
                    if (t >= plan.closes) {
                        out.push_back({{-kRailX, z}, {kRailX, z}});
                        return;
                    }
                    if (t < plan.atEntry) return;
                    const float reached = plan.farmerAt(t, 0.0).x + (fromLeft ? -kPanelLag : kPanelLag);
                    const float rail = fromLeft ? -kRailX : kRailX;
                    if ((reached - rail) * (fromLeft ? 1.0f : -1.0f) > 0.0f) out.push_back({{rail, z}, {reached, z}});
                };
                BaddieState baddie = *start;
                bool safe = true;
                double ringAt = 0.0;
                double nextRingTest = plan.closes;
                const std::vector<Wall> lineWall{{{-kRailX, z}, {kRailX, z}}};
                fence.run(baddie, plan.closes + kRingHorizon, &ground, extra, [&](const BaddieState& s) {
                    if (s.time <= plan.closes + 0.5 &&
                        distance(s.position, plan.farmerAt(s.time, now)) < kClearance) {
                        safe = false;
                        return false;
                    }
                    if (s.time >= nextRingTest) {
                        nextRingTest += kRingSample;
                        if (fence.ringed(s.position, lineWall)) {
                            ringAt = s.time;
                            return false;
                        }
                    }
                    return true;
                });
                if (!safe || baddie.fallen) continue;
                FencePlan candidate{index, fromLeft, plan.approach, plan.entry, plan.exit,
                                    plan.go, plan.closes, ringAt, 0.0f};
                if (ringAt == 0.0) {
                    // How long the pen would be: from the line to the next fence on the baddie's side.
                    BaddieState atClose = *start;
                    fence.run(atClose, plan.closes, &ground, extra, {});
                    const Vec2 away{0.0f, atClose.position.y >= z ? 1.0f : -1.0f};
                    float length = 100.0f;
                    for (const Wall& wall : fence.walls()) {
                        const std::optional<float> hit = rayHit({0.0f, z}, away, wall);
                        if (hit && *hit > 0.3f) length = std::min(length, *hit);
                    }
                    candidate.penLength = length;
                }
                if (better(candidate)) best = candidate;
                if (ringAt > 0.0) break;  // a later start of this plan only rings later
            }
        }
    }
    if (best && best->ringAt == 0.0 && sections < kSectionsForTwoLines) return std::nullopt;
    return best;
}

}  // namespace rf::game::autopilot
