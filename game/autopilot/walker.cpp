/*
 * Walks the farmer to a target by steering the finger, while looking a short time ahead for
 * anything that would make the way unsafe. Each call refreshes the areas to avoid and the baddie's
 * forecast, which safeAt() then combines with the view's hazards and ground. walkTo() keeps a
 * route and follows it while the look-ahead is clear; otherwise it stands still if that is safe,
 * and failing that takes a direction from escape(). hold() makes the same choice without a route.
 */
#include "game/autopilot/walker.hpp"

#include <cmath>
#include <numbers>

#include "game/autopilot/field_view.hpp"
#include "game/autopilot/seen_baddie.hpp"
#include "game/autopilot/touch_pilot.hpp"

namespace rf::game::autopilot {
namespace {

constexpr float kArrived = 0.15f;
constexpr float kCornerReached = 0.25f;
constexpr double kReplanEvery = 0.4;
// The finger's pull reaches the farmer two frames later.
constexpr double kLag = 2.0 / 60.0;
constexpr double kHorizon = 1.2;
// With the horizon above this gives 24 checks for each way looked at, from 0.05 to 1.2 s ahead.
constexpr double kSample = 0.05;
// Larger than any real conflict time, so a way with no conflict wins the comparison in escape().
constexpr double kNoConflict = 1e9;
// Longer than kHorizon, so the forecast still covers the look-ahead when the state it starts from
// is up to 0.8 s old.
constexpr double kForecastSeconds = 2.0;
// Between centres: the baddie (0.6) and the farmer (0.45) touch at 1.05.
constexpr float kBaddieClearance = 1.9f;

}  // namespace

void Walker::forecastBaddie(const FieldView& view) {
    // Worked out once for each time of the view; when walkTo() falls back on hold() in the same
    // frame, the path is reused.
    if (forecastAt_ == view.now()) return;
    forecastAt_ = view.now();
    baddiePath_.clear();
    // The path stays empty here and when no baddie is known, and safeAt() then skips its baddie
    // check.
    if (view.farmerZone() != 2) return;
    std::optional<BaddieState> state = view.baddieState();
    if (!state) return;
    baddiePath_.push_back(*state);
    if (!view.forecastsBounces()) {
        // A person guesses it goes straight on.
        for (double t = BaddieForecast::kStep; t <= kForecastSeconds + 1e-9; t += BaddieForecast::kStep) {
            baddiePath_.push_back(movedStraight(*state, t));
        }
        return;
    }
    view.fence().run(*state, state->time + kForecastSeconds, &view.crumble(2), {}, [this](const BaddieState& s) {
        baddiePath_.push_back(s);
        return true;
    });
}

bool Walker::safeAt(const FieldView& view, Vec2 p, double time) const {
    for (const Avoid& a : avoid_) {
        if (a.contains(p)) return false;
    }
    if (!view.hazards().safe(p, time)) return false;
    if (!view.ground(view.farmerZone()).standsAt(p, time, 0.3)) return false;
    if (!baddiePath_.empty()) {
        const double first = baddiePath_.front().time;
        // The path is read as states kStep apart. A time before the first state uses the first,
        // and one past the end uses the last.
        const auto index = static_cast<std::size_t>(
            std::max(0.0, std::round((time - first) / BaddieForecast::kStep)));
        const BaddieState& b = baddiePath_[std::min(index, baddiePath_.size() - 1)];
        // A fallen baddie no longer blocks the way.
        if (!b.fallen && distance(b.position, p) < kBaddieClearance) return false;
    }
    return true;
}

// Gives seconds from `now`, not a point in time, or kNoConflict. A zero direction tests standing
// still.
double Walker::firstConflict(const FieldView& view, Vec2 p, double now, Vec2 direction) const {
    for (double t = kSample; t <= kHorizon + 1e-9; t += kSample) {
        // During the lag the farmer is taken to stay at `p`: the check at 0.05 s has it moving for
        // about 0.017 s.
        const Vec2 q = p + direction * static_cast<float>(std::max(0.0, t - kLag) * RoutePlanner::kSpeed);
        if (!safeAt(view, q, now + t)) return t;
    }
    return kNoConflict;
}

std::optional<Vec2> Walker::escape(const FieldView& view, Vec2 p, double now, Vec2 preferred) const {
    // The way that stays safe longest, and of those the nearest to the preferred one.
    std::optional<Vec2> best;
    // Standing still sets the mark to beat, so the result is empty when none of the 16 directions
    // stays safe for longer.
    double bestTime = firstConflict(view, p, now, Vec2{});
    float bestScore = -2.0f;
    for (int i = 0; i < 16; ++i) {
        const float angle = static_cast<float>(i) * std::numbers::pi_v<float> / 8.0f;
        const Vec2 direction{std::cos(angle), std::sin(angle)};
        const double conflict = firstConflict(view, p, now, direction);
        const float score = dot(direction, preferred.normalized());
        // The test of `best` keeps a direction that merely equals standing still from being
        // chosen. Equal directions are ranked by the preferred one; when that is zero they all
        // score 0 and the first found stays.
        if (conflict > bestTime + 1e-6 || (std::abs(conflict - bestTime) < 1e-6 && best && score > bestScore)) {
            bestTime = conflict;
            bestScore = score;
            best = direction;
        }
    }
    return best;
}

void Walker::hold(const FieldView& view, TouchPilot& finger, const std::vector<Avoid>& avoid) {
    avoid_ = leavingFrom(avoid, view.farmerAt());
    forecastBaddie(view);
    const Vec2 p = view.farmerAt();
    const double now = view.now();
    // Standing still is preferred while the whole horizon is safe; a dodge is looked for after
    // that fails.
    if (firstConflict(view, p, now, Vec2{}) >= kNoConflict) {
        finger.stop();
        return;
    }
    if (const std::optional<Vec2> away = escape(view, p, now, Vec2{})) {
        finger.steer(*away);
    } else {
        finger.stop();
    }
}

Walker::Progress Walker::walkTo(const FieldView& view, TouchPilot& finger, Vec2 target,
                                const std::vector<Avoid>& avoid, bool straight) {
    avoid_ = leavingFrom(avoid, view.farmerAt());
    forecastBaddie(view);
    const Vec2 p = view.farmerAt();
    const double now = view.now();
    // Arriving does not end the watch: hold() may still steer away, and the next call then walks
    // back.
    if (distance(p, target) < kArrived) {
        route_.clear();
        hold(view, finger, avoid);
        return Progress::Arrived;
    }
    // A planned route is kept for up to 0.4 s, unless the target moves by more than 0.05 or the
    // level changes.
    const bool stale = route_.empty() || distance(routeTarget_, target) > 0.05f || now - routeAt_ > kReplanEvery ||
                       routeLevel_ != view.levelSerial();
    if (straight) {
        route_ = {target};
    } else if (stale) {
        const RoutePlanner planner(view.ground(view.farmerZone()), view.hazards(), avoid);
        std::optional<std::vector<Vec2>> found = planner.route(p, target, now);
        if (!found) {
            // An empty route counts as stale, so the next call that is not straight plans again
            // without waiting for the interval.
            route_.clear();
            hold(view, finger, avoid);
            return Progress::NoWay;
        }
        route_ = std::move(*found);
        routeTarget_ = target;
        routeAt_ = now;
        routeLevel_ = view.levelSerial();
    }
    while (route_.size() > 1 && distance(p, route_.front()) < kCornerReached) route_.erase(route_.begin());
    // Looking ahead along the route: hold back while a hazard or the baddie is in the way, and
    // when holding back is not safe either, take the way that stays safe longest.
    bool clear = true;
    for (double t = kSample; t <= kHorizon + 1e-9 && clear; t += kSample) {
        // The route is followed around its corners here, with the same lag as in firstConflict(),
        // so a danger behind the next corner is noticed too.
        clear = safeAt(view, pointAlong(p, route_, std::max(0.0, t - kLag)), now + t);
    }
    if (clear) {
        finger.steer(route_.front() - p);
        return Progress::Walking;
    }
    if (firstConflict(view, p, now, Vec2{}) >= kNoConflict) {
        finger.stop();
        return Progress::Waiting;
    }
    // The way to the next corner is the preferred one, so among equally safe directions the dodge
    // still gains ground.
    if (const std::optional<Vec2> away = escape(view, p, now, route_.front() - p)) {
        finger.steer(*away);
    } else {
        finger.stop();
    }
    // Waiting is returned for a dodge as well as for standing still, so the farmer may be moving
    // when a caller gets it.
    return Progress::Waiting;
}

}  // namespace rf::game::autopilot
