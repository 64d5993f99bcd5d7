/*
 * Keeps a delayed picture of mowers, saws and hammers and judges from it whether a point is safe
 * at a given time. look() compares what the eye sees with what it saw before and queues glimpses;
 * take() applies them to the plan's side of each record once the reaction time is over. safe(),
 * underMower() and sawSafe() read that plan's side, not the fields the eye keeps for itself.
 * Glimpses name hazards by index, so the three lists must keep their order after construction.
 */
#include "game/autopilot/seen_hazards.hpp"

#include "engine/core/scene_object.hpp"
#include "game/actors/mower_spin.hpp"
#include "game/autopilot/ground.hpp"
#include "game/autopilot/hazard_forecast.hpp"
#include "game/autopilot/hazard_reach.hpp"
#include "game/autopilot/skill.hpp"

namespace rf::game::autopilot {

SeenHazards::SeenHazards(const HazardForecast& hazards, const Skill& skill)
    : reaction_(skill.reactionSeconds),
      memory_(skill.memorySeconds),
      hammerTrust_(skill.hammerTrustSeconds),
      glimpses_(skill.reactionSeconds) {
    for (const HazardForecast::Mower& mower : hazards.mowers()) {
        // A mower without an object is looked for at its ground point, at height 0.
        const Vec3 world = mower.mower ? mower.mower->transform().position() : Vec3{mower.at.x, 0.0f, mower.at.y};
        mowers_.push_back({mower.at, world});
    }
    for (const HazardForecast::Saw& saw : hazards.saws()) {
        Saw& seen = saws_.emplace_back();
        seen.carriage = saw.carriage;
        seen.z = saw.z;
    }
    for (const HazardForecast::Hammer& hammer : hazards.hammers()) {
        Hammer& seen = hammers_.emplace_back();
        seen.pivot = hammer.pivot;
        seen.at = hammer.at;
    }
}

void SeenHazards::look(double now, const Eye& eye) {
    now_ = now;
    for (std::size_t i = 0; i < mowers_.size(); ++i) {
        // A mower needs one glimpse; the flag keeps it from being queued again.
        if (!mowers_[i].seen && eye(mowers_[i].world)) {
            mowers_[i].seen = true;
            glimpses_.push(now, {Glimpse::Kind::Mower, i});
        }
    }
    for (std::size_t i = 0; i < saws_.size(); ++i) {
        Saw& saw = saws_[i];
        const bool inSight = saw.carriage && eye(saw.carriage->transform().position());
        if (inSight) {
            // Queued in each frame the saw is in sight, since sawSafe() needs two sights to work
            // out a speed.
            glimpses_.push(now, {Glimpse::Kind::Saw, i, saw.carriage->transform().position().x});
        } else if (saw.inSight) {
            // Sent on the frame the saw leaves the view, and not repeated while it stays out.
            glimpses_.push(now, {Glimpse::Kind::SawLeft, i});
        }
        saw.inSight = inSight;
    }
    for (std::size_t i = 0; i < hammers_.size(); ++i) {
        Hammer& hammer = hammers_[i];
        if (!hammer.pivot || !eye(hammer.pivot->transform().position())) continue;
        const bool striking = hammerAwayFromRest(*hammer.pivot);
        // strikingSeen starts empty and so differs from both true and false: the first sight of a
        // hammer is queued even when it is at rest.
        if (hammer.strikingSeen != striking) glimpses_.push(now, {Glimpse::Kind::Hammer, i, 0.0f, striking});
        hammer.strikingSeen = striking;
    }
    glimpses_.arrive(now, [this](double seenAt, const Glimpse& glimpse) { take(seenAt, glimpse); });
}

void SeenHazards::take(double seenAt, const Glimpse& glimpse) {
    switch (glimpse.kind) {
        case Glimpse::Kind::Mower: mowers_[glimpse.index].known = true; return;
        case Glimpse::Kind::Saw: {
            Saw& saw = saws_[glimpse.index];
            // The two latest sights are kept. SawLeft leaves them in place, so the saw can still
            // be carried on from them out of view.
            saw.before = saw.last;
            saw.last = SawSight{seenAt, glimpse.x};
            saw.inView = true;
            return;
        }
        case Glimpse::Kind::SawLeft: saws_[glimpse.index].inView = false; return;
        case Glimpse::Kind::Hammer: {
            Hammer& hammer = hammers_[glimpse.index];
            // A change from striking to rest is needed. A hammer first seen at rest keeps its
            // far-past liftedAt, so safe() goes on refusing its cell until a strike and a lift
            // have been taken in.
            if (hammer.known && hammer.striking && !glimpse.striking) hammer.liftedAt = seenAt;
            hammer.known = true;
            hammer.striking = glimpse.striking;
            return;
        }
    }
}

bool SeenHazards::underMower(Vec2 p, float margin) const {
    for (const Mower& mower : mowers_) {
        if (mower.known && inMowerReach(p, mower.at, margin)) return true;
    }
    return false;
}

bool SeenHazards::sawSafe(const Saw& saw, Vec2 p, double time, float margin) const {
    if (!saw.last) return true;  // never seen
    // The last sight is already a reaction old when it arrives, so the reaction is added to the
    // memory: 0.3 + 2.0 = 2.3 s for the novice. After that the whole row is refused.
    if (!saw.inView && now_ - saw.last->time > reaction_ + memory_) return !onSawRow(p, saw.z, margin);
    float speed = 0.0f;
    if (saw.before && saw.last->time > saw.before->time) {
        // Sights at x 2.0 and 2.1, 0.02 s apart, give 5 units a second; 0.48 s after the second
        // the blade is put at 4.5. With a single sight the speed stays 0.
        speed = (saw.last->x - saw.before->x) / static_cast<float>(saw.last->time - saw.before->time);
    }
    const float x = saw.last->x + speed * static_cast<float>(time - saw.last->time);
    return !inSawReach(p, x, saw.z, margin);
}

bool SeenHazards::safe(Vec2 p, double time, float margin) const {
    if (underMower(p, margin * kMowerMarginShare)) return false;
    for (const Saw& saw : saws_) {
        if (!sawSafe(saw, p, time, margin)) return false;
    }
    for (const Hammer& hammer : hammers_) {
        // A hammer the plan has not heard of does not block. For a known one, a lift seen at 20.0
        // with a trust of 1.2 s opens the cell for times from 20.0 to 21.2.
        if (!hammer.known || !underHammer(p, hammer.at, margin)) continue;
        // Under it only in the moment after a lift was seen, never while it is seen down.
        if (hammer.striking || time < hammer.liftedAt || time > hammer.liftedAt + hammerTrust_) return false;
    }
    return true;
}

}  // namespace rf::game::autopilot
