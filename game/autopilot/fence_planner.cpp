#include "game/autopilot/fence_planner.hpp"

#include <algorithm>
#include <cmath>

#include "game/autopilot/baddie_forecast.hpp"
#include "game/autopilot/field_view.hpp"

namespace rf::game::autopilot {
namespace {

constexpr float kEntryInset = 1.6f;   // from the pole towards the middle: well inside its reach
constexpr float kApproachOff = 1.8f;  // off the line: out of the poles' reach
constexpr double kLag = 0.05;
constexpr double kLatestStart = 4.0;  // the latest departure tried, after the earliest
constexpr double kStartStep = 0.25;
constexpr double kRingHorizon = 7.0;
constexpr double kRingSample = 0.1;
constexpr float kClearance = 2.0f;  // between the baddie's and the farmer's centres
constexpr float kPanelLag = 2.3f;   // the fence ends this far behind the farmer while laying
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

    // `now` is when the walk along the route begins and matters only up to `arrive`. The phases
    // are tested in time order, so each test relies on the earlier ones having failed.
    [[nodiscard]] Vec2 farmerAt(double t, double now) const {
        if (t <= arrive) return pointAlong(from, route, t - now);
        if (t <= go) return approach;
        if (t <= atEntry) return lerp(approach, entry, static_cast<float>((t - go) / (atEntry - go)));
        if (t <= closes) return lerp(entry, exit, static_cast<float>((t - atEntry) / (closes - atEntry)));
        return exit;
    }
};

// What every plan of one search is tried against.
struct Givens {
    const FieldView& view;
    const BaddieState& start;
    double now;
    Vec2 farmer;
    const BaddieForecast& fence;
    const CrumbleForecast& ground;
};

// A plan that rings the baddie beats one that does not; of two that ring it, the sooner; of two
// that do not, the shorter pen, then the sooner close.
bool better(const FencePlan& plan, const std::optional<FencePlan>& best) {
    if (!best) return true;
    if ((plan.ringAt > 0.0) != (best->ringAt > 0.0)) return plan.ringAt > 0.0;
    if (plan.ringAt > 0.0) return plan.ringAt < best->ringAt;
    if (std::abs(plan.penLength - best->penLength) > 0.5f) return plan.penLength < best->penLength;
    return plan.closes < best->closes;
}

// The walk across one line of poles from one side: to a point off the line, out of the poles'
// reach, then along it from inside the first pole's reach to inside the other's.
Timeline lineWalk(Vec2 farmer, const PoleLine& line, bool fromLeft) {
    const float z = line.z();
    const Pole& first = fromLeft ? line.left : line.right;
    const Pole& second = fromLeft ? line.right : line.left;
    Timeline plan;
    plan.from = farmer;
    plan.entry = {first.at.x + (fromLeft ? kEntryInset : -kEntryInset), z};
    plan.exit = {second.at.x + (fromLeft ? -kEntryInset : kEntryInset), z};
    const float side = farmer.y >= z ? 1.0f : -1.0f;
    plan.approach = {plan.entry.x, z + side * kApproachOff};
    return plan;
}

// Leaving the approach point `wait` seconds after getting there: when the farmer enters the line
// and when the fence closes.
void departAfter(Timeline& plan, double wait) {
    plan.go = plan.arrive + wait;
    plan.atEntry = plan.go + distance(plan.approach, plan.entry) / RoutePlanner::kSpeed + kLag;
    plan.closes = plan.atEntry + distance(plan.entry, plan.exit) / RoutePlanner::kSpeed + kLag;
}

// The way along the line must stand and be clear of hazards while the farmer is on it.
bool wayClear(const Givens& g, const Timeline& plan) {
    bool clear = true;
    for (double t = plan.go; t <= plan.closes && clear; t += 0.1) {
        const Vec2 q = plan.farmerAt(t, g.now);
        clear = g.view.hazards().safe(q, t) && g.ground.standsAt(q, t, 0.5);
    }
    return clear;
}

// The fence as it is laid: from the first pole to a little behind the farmer, the whole line once
// it closes.
BaddieForecast::ExtraWalls fenceAsLaid(const Timeline& plan, float z, bool fromLeft) {
    return [&plan, z, fromLeft](double t, std::vector<Wall>& out) {
        if (t >= plan.closes) {
            out.push_back({{-kRailX, z}, {kRailX, z}});
            return;
        }
        if (t < plan.atEntry) return;
        const float reached = plan.farmerAt(t, 0.0).x + (fromLeft ? -kPanelLag : kPanelLag);
        const float rail = fromLeft ? -kRailX : kRailX;
        if ((reached - rail) * (fromLeft ? 1.0f : -1.0f) > 0.0f) out.push_back({{rail, z}, {reached, z}});
    };
}

// What the baddie does against the fence as it is laid: whether it keeps clear of the farmer until
// just after the close, whether it falls, and when it is first seen ringed (0: not within the
// horizon).
struct BaddieOutcome {
    bool safe = true;
    bool fallen = false;
    double ringAt = 0.0;
};

BaddieOutcome forecastBaddie(const Givens& g, const Timeline& plan, float z,
                             const BaddieForecast::ExtraWalls& laid) {
    BaddieState baddie = g.start;
    BaddieOutcome outcome;
    double nextRingTest = plan.closes;
    const std::vector<Wall> lineWall{{{-kRailX, z}, {kRailX, z}}};
    g.fence.run(baddie, plan.closes + kRingHorizon, &g.ground, laid, [&](const BaddieState& s) {
        if (s.time <= plan.closes + 0.5 && distance(s.position, plan.farmerAt(s.time, g.now)) < kClearance) {
            outcome.safe = false;
            return false;
        }
        if (s.time >= nextRingTest) {
            nextRingTest += kRingSample;
            if (g.fence.ringed(s.position, lineWall)) {
                outcome.ringAt = s.time;
                return false;
            }
        }
        return true;
    });
    outcome.fallen = baddie.fallen;
    return outcome;
}

// How long the pen would be: from the line to the next fence on the baddie's side, at the close.
float penLength(const Givens& g, const Timeline& plan, float z, const BaddieForecast::ExtraWalls& laid) {
    BaddieState atClose = g.start;
    g.fence.run(atClose, plan.closes, &g.ground, laid, {});
    const Vec2 away{0.0f, atClose.position.y >= z ? 1.0f : -1.0f};
    float length = 100.0f;
    for (const Wall& wall : g.fence.walls()) {
        const std::optional<float> hit = rayHit({0.0f, z}, away, wall);
        if (hit && *hit > 0.3f) length = std::min(length, *hit);
    }
    return length;
}

// Every departure along one line from one side, now or a little later, each kept in `best` when
// it beats it; none after the first that rings, since a later start only rings later.
void tryDepartures(const Givens& g, std::size_t index, const PoleLine& line, bool fromLeft,
                   std::optional<FencePlan>& best) {
    const float z = line.z();
    Timeline plan = lineWalk(g.farmer, line, fromLeft);
    const RoutePlanner planner(g.ground, g.view.hazards(), g.view.poleReaches());
    const std::optional<std::vector<Vec2>> route = planner.route(g.farmer, plan.approach, g.now);
    if (!route) return;
    plan.route = *route;
    plan.arrive = g.now + walkSeconds(g.farmer, plan.route);
    for (double wait = 0.0; wait <= kLatestStart + 1e-9; wait += kStartStep) {
        departAfter(plan, wait);
        if (!wayClear(g, plan)) continue;
        const BaddieForecast::ExtraWalls laid = fenceAsLaid(plan, z, fromLeft);
        const BaddieOutcome outcome = forecastBaddie(g, plan, z, laid);
        if (!outcome.safe || outcome.fallen) continue;
        FencePlan candidate{index,   fromLeft,    plan.approach,  plan.entry, plan.exit,
                            plan.go, plan.closes, outcome.ringAt, 0.0f};
        if (outcome.ringAt == 0.0) candidate.penLength = penLength(g, plan, z, laid);
        if (better(candidate, best)) best = candidate;
        if (outcome.ringAt > 0.0) break;
    }
}

}  // namespace

std::optional<FencePlan> FencePlanner::best(const FieldView& view, const std::vector<std::size_t>& laid,
                                            int sections) const {
    const std::optional<BaddieState> start = view.baddieState();
    if (!start || sections < kSectionsPerLine) return std::nullopt;
    const Givens givens{view, *start, view.now(), view.farmerAt(), view.fence(), view.crumble(2)};

    std::optional<FencePlan> best;
    const std::vector<PoleLine>& lines = view.poleLines();
    for (std::size_t index = 0; index < lines.size(); ++index) {
        if (std::find(laid.begin(), laid.end(), index) != laid.end()) continue;
        for (const bool fromLeft : {true, false}) tryDepartures(givens, index, lines[index], fromLeft, best);
    }
    if (best && best->ringAt == 0.0 && sections < kSectionsForTwoLines) return std::nullopt;
    return best;
}

}  // namespace rf::game::autopilot
