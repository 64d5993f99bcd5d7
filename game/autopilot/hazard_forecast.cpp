/*
 * Predicts where saws and hammers will be at a given time and tells whether a point is clear of
 * them and of the mowers. `track` comes first and records each hazard's place with a guessed start
 * of its cycle. `observe`, called as frames pass, shifts those starts (`firstLeg`, `firstStrike`)
 * to match what the scene shows. `safe` then computes from the stored values alone, without
 * looking at the scene again.
 */
#include "game/autopilot/hazard_forecast.hpp"

#include <algorithm>
#include <cmath>
#include <numbers>

#include "engine/core/math.hpp"
#include "engine/core/scene_object.hpp"
#include "game/actors/hammer_rotate.hpp"
#include "game/actors/mower_spin.hpp"
#include "game/actors/saw_side_to_side.hpp"
#include "game/autopilot/ground.hpp"
#include "game/autopilot/hazard_reach.hpp"

namespace rf::game::autopilot {
namespace {

// A hammer's head is low from just before the strike until the lift has brought it up.
constexpr double kStrikeBefore = 0.05;
constexpr double kStrikeAfter = 0.5;
// Counted from the `now` given to `track`; this guess holds until `observe` sees a strike begin.
constexpr double kFirstStrike = 2.0;
constexpr double kStrikeEvery = 2.2;
constexpr double kSawLeg = SawSidetoSide::kLegSeconds;

float inOutSine(double u) { return static_cast<float>((1.0 - std::cos(std::numbers::pi * u)) * 0.5); }

template <typename T>
void collect(const SceneObject& object, std::vector<T*>& out) {
    for (T* c : object.getComponentsInChildren<T>(true)) out.push_back(c);
}

}  // namespace

bool hammerAwayFromRest(const SceneObject& pivot) {
    return angleBetween(pivot.transform().rotation(), Quat::euler(HammerRotate::kRestAngles)) > 1.0f;
}

void HazardForecast::clear() {
    saws_.clear();
    hammers_.clear();
    mowers_.clear();
}

// Appends to what is already tracked, so starting over needs `clear` first, or the old hazards
// stay in the forecast.
void HazardForecast::track(const SceneObject& placements, double now) {
    std::vector<SawSidetoSide*> saws;
    std::vector<HammerRotate*> hammers;
    std::vector<MowerSpin*> mowers;
    collect(placements, saws);
    collect(placements, hammers);
    collect(placements, mowers);
    for (SawSidetoSide* saw : saws) {
        SceneObject* carriage = saw->goOuterMove.get();
        if (carriage == nullptr) continue;
        const SceneObject* root = carriage->parent();
        const Vec3 start = root != nullptr ? root->transform().position() : carriage->transform().position();
        saws_.push_back({saw, carriage, start.x, saw->transform().position().z, now});
    }
    for (HammerRotate* hammer : hammers) {
        SceneObject* pivot = hammer->goHammerPivot.get();
        if (pivot == nullptr) continue;
        hammers_.push_back({hammer, pivot, groundPoint(pivot->transform().position()), now + kFirstStrike, false});
    }
    for (MowerSpin* mower : mowers) mowers_.push_back({mower, groundPoint(mower->transform().position())});
}

float HazardForecast::sawX(const Saw& saw, double time) {
    const double since = time - saw.firstLeg;
    if (since <= 0.0) return saw.startX;
    const auto leg = static_cast<long long>(std::floor(since / kSawLeg));
    const double u = since / kSawLeg - static_cast<double>(leg);
    const float reach = SawSidetoSide::kReach;
    // Legs end at start − 4, start + 4, start − 4, ...; the first begins at the start itself.
    const float target = saw.startX + (leg % 2 == 0 ? -reach : reach);
    // Only leg 0 sets out from the middle; a later leg begins where the one before ended. Halfway
    // through leg 1 the easing gives 0.5, so x is start − 4 + 8 × 0.5, the start itself.
    const float origin = leg == 0 ? saw.startX : saw.startX + (leg % 2 == 0 ? reach : -reach);
    return origin + (target - origin) * inOutSine(u);
}

void HazardForecast::observe(double now) {
    for (Saw& saw : saws_) {
        if (!saw.carriage) continue;
        // Keep the legs' beat on what the carriage shows: the nearest start within a frame or two.
        const float seen = saw.carriage->transform().position().x;
        double best = saw.firstLeg;
        float bestError = std::abs(sawX(saw, now) - seen);
        // The bound is a hair over 0.05 so that rounding in the repeated additions does not drop
        // the last step.
        for (double shift = -0.05; shift <= 0.05001; shift += 0.0025) {
            Saw candidate = saw;
            candidate.firstLeg = saw.firstLeg + shift;
            const float error = std::abs(sawX(candidate, now) - seen);
            // A candidate must win by a clear amount, so the beat stays put when several starts
            // fit about equally, as near a turn, where the blade hardly moves.
            if (error + 1e-4f < bestError) {
                bestError = error;
                best = candidate.firstLeg;
            }
        }
        saw.firstLeg = best;
    }
    for (Hammer& hammer : hammers_) {
        if (!hammer.pivot) continue;
        const bool striking = hammerAwayFromRest(*hammer.pivot);
        // Only the change from rest to striking sets the beat; later frames of the same strike
        // would drag its start along with `now`.
        if (striking && !hammer.striking) {
            // A strike just began: the beat runs from here, never from a strike still to come
            // (the one under way would go unforecast).
            const double beats = std::max(0.0, std::round((now - hammer.firstStrike) / kStrikeEvery));
            // With a first strike at 2.0 and a new one seen at 4.25, 2.25 / 2.2 rounds to 1 beat
            // and the first strike becomes 2.05.
            hammer.firstStrike = now - beats * kStrikeEvery;
        }
        hammer.striking = striking;
    }
}

bool HazardForecast::underMower(Vec2 p, float margin) const {
    for (const Mower& mower : mowers_) {
        if (inMowerReach(p, mower.at, margin)) return true;
    }
    return false;
}

bool HazardForecast::safe(Vec2 p, double time, float margin) const {
    if (underMower(p, margin * kMowerMarginShare)) return false;
    for (const Saw& saw : saws_) {
        if (inSawReach(p, sawX(saw, time), saw.z, margin)) return false;
    }
    for (const Hammer& hammer : hammers_) {
        if (!underHammer(p, hammer.at, margin)) continue;
        const double sinceFirst = time - hammer.firstStrike;
        // The lead is added before dividing so that a strike counts from just before it lands.
        // With a first strike at 2.0, time 4.16 gives 2.21 / 2.2, so beat 1 and a strike at 4.2,
        // which blocks 4.15 to 4.7. Times before the first strike give a negative beat, raised to
        // 0 below.
        const double beat = std::floor((sinceFirst + kStrikeBefore) / kStrikeEvery);
        const double strike = hammer.firstStrike + std::max(0.0, beat) * kStrikeEvery;
        if (time >= strike - kStrikeBefore && time <= strike + kStrikeAfter) return false;
    }
    return true;
}

}  // namespace rf::game::autopilot
