/*
 * Simulates particles in a pool of fixed size whose live ones fill the first count_ slots. play()
 * prepares the pool and the clock; each frame simulate ages and moves the live particles, then
 * hands the span of time since the last frame to emitDuring. That turns the rate and the bursts
 * into counts, emit limits them to the free room, and spawnOne fills the slots. Stopping ends
 * emission but lets live particles finish, and clearing removes them without ending emission.
 */
#include "engine/fx/particle_system.hpp"

#include <algorithm>
#include <array>
#include <cmath>
#include <cstdint>
#include <string_view>
#include <utility>

#include "engine/core/engine.hpp"
#include "engine/core/fields.hpp"
#include "engine/core/operations.hpp"
#include "engine/core/scene_object.hpp"
#include "engine/fx/particle_shape.hpp"

namespace rf {
namespace {

constexpr std::array<std::string_view, 3> kShapeNames{"Cone", "Sphere", "Box"};
constexpr std::array<std::string_view, 2> kSpaceNames{"Local", "World"};
// A frame spans at most Engine::kMaxFrameTime; this bounds the cycles one frame may cross.
constexpr std::int64_t kMaxCyclesPerFrame = 64;
// The pool is sized from maxParticles when play() starts: a typo of a few zeros is a load error,
// not an out-of-memory (the game's largest system holds 300).
constexpr int kMaxParticleCount = 100000;

}  // namespace

void ParticleBurst::describe(FieldVisitor& fields) {
    field(fields, "time", time);
    field(fields, "count", count, FieldRule::atLeast(0));
}

void ParticleSettings::describe(FieldVisitor& fields) {
    field(fields, "duration", duration, FieldRule::atLeast(0));
    field(fields, "looping", looping);
    field(fields, "playOnAwake", playOnAwake);
    field(fields, "startDelay", startDelay);
    field(fields, "startLifetime", startLifetime, FieldRule::atLeast(0));
    field(fields, "startSpeedMin", startSpeedMin);
    field(fields, "startSpeedMax", startSpeedMax);
    field(fields, "startSize", startSize, FieldRule::atLeast(0));
    field(fields, "startColor", startColor);
    field(fields, "gravityModifier", gravityModifier);
    field(fields, "rateOverTime", rateOverTime, FieldRule::atLeast(0));
    listField(fields, "bursts", bursts);
    enumField(fields, "shape", shape, kShapeNames);
    field(fields, "radius", radius, FieldRule::atLeast(0));
    field(fields, "angle", angle);
    field(fields, "boxSize", boxSize, FieldRule::atLeast(0));
    field(fields, "maxParticles", maxParticles, FieldRule::between(1, kMaxParticleCount));
    enumField(fields, "simulationSpace", simulationSpace, kSpaceNames);
    field(fields, "seed", seed);
}

void ParticleSystem::describe(FieldVisitor& fields) { settings.describe(fields); }

void ParticleSystem::describeOperations(OperationList& operations) {
    operations.add("Play", [this] { play(); });
    operations.add("Stop", [this] { stop(); });
    operations.add("Clear", [this] { clear(); });
}

template <typename F>
void ParticleSystem::forEachTarget(bool withChildren, F&& action) {
    // On an inactive object play, stop and clear do nothing, for the children as well.
    if (!object().activeInHierarchy()) return;
    if (!withChildren) {
        action(*this);
        return;
    }
    for (ParticleSystem* system : object().getComponentsInChildren<ParticleSystem>()) action(*system);
}

void ParticleSystem::play(bool withChildren) {
    forEachTarget(withChildren, [](ParticleSystem& s) { s.startPlaying(); });
}

void ParticleSystem::stop(bool withChildren) {
    forEachTarget(withChildren, [](ParticleSystem& s) { s.playing_ = false; });
}

void ParticleSystem::clear(bool withChildren) {
    forEachTarget(withChildren, [](ParticleSystem& s) { s.count_ = 0; });
}

bool ParticleSystem::isEmitting() const {
    if (!playing_) return false;
    if (settings.looping) return true;
    // The limits on delay and duration match those in simulate, so both agree on when emission
    // ends: a delay of 0.5 and a duration of 2 give 2.5.
    const double end = std::max(settings.startDelay, 0.0f) +
                       std::max(settings.duration, ParticleSettings::kMinDuration);
    return elapsed_ < end;
}

void ParticleSystem::startPlaying() {
    // Playing again during emission changes nothing. A system that does not loop can restart once
    // its emission is over, even while its last particles live.
    if (isEmitting()) return;
    // Seeded once per system, so a replay continues the random sequence instead of repeating it.
    if (!seeded_) {
        const auto seed = settings.seed != 0 ? static_cast<std::uint64_t>(settings.seed)
                                             : std::uint64_t{engine().random().next()};
        random_.setSeed(seed);
        seeded_ = true;
    }
    const auto capacity = static_cast<std::size_t>(std::max(settings.maxParticles, 0));
    if (pool_.size() != capacity) {
        // count_ is lowered before the pool shrinks, so that it never points past the end; the
        // particles that still fit live on.
        count_ = std::min(count_, capacity);
        pool_.resize(capacity);
    }
    playing_ = true;
    playStart_ = engine().time().time;
    elapsed_ = 0.0;
    rateCarry_ = 0.0;
    dropped_ = 0;
}

void ParticleSystem::onEnable() {
    if (settings.playOnAwake) play(false);
}

void ParticleSystem::onDisable() {
    // Set directly, because stop and clear have no effect on an inactive object.
    playing_ = false;
    count_ = 0;
}

void ParticleSystem::onFrame(float dt) { simulate(dt); }

void ParticleSystem::simulate(float dt) {
    // A stopped system with no particles left has nothing to age or emit (most of a level's, most
    // frames): not even its gravity in its own frame is needed.
    if (!isAlive()) return;
    Vec3 gravity{0.0f, -kGravity * settings.gravityModifier, 0.0f};
    if (settings.simulationSpace == SimulationSpace::Local) {
        // Particles in local space are moved along the system's own axes, so gravity is turned
        // into them; otherwise a tilted system would have its particles fall sideways.
        gravity = transform().inverseTransformDirection(gravity);
    }
    for (std::size_t i = 0; i < count_;) {
        Particle& p = pool_[i];
        p.age += dt;
        if (p.age >= p.lifetime) {
            // The last live particle takes the freed slot. The index stays put, so that the moved
            // particle is aged in this frame too.
            p = pool_[--count_];  // the order of particles carries no meaning
            continue;
        }
        // Velocity changes before position, so the new velocity already counts for this step.
        p.velocity += gravity * dt;
        p.position += p.velocity * dt;
        ++i;
    }
    if (!playing_) return;

    const double previous = elapsed_;
    // Read from the engine's clock instead of summing dt, which keeps rounding errors from
    // building up.
    elapsed_ = engine().time().time - playStart_;
    const double delay = std::max(settings.startDelay, 0.0f);
    const double duration = std::max(settings.duration, ParticleSettings::kMinDuration);
    // Both ends are measured from the end of the delay. With a delay of 1 and a frame from 0.9 to
    // 1.1, emission covers 0 to 0.1; during the delay itself the end is negative and nothing is
    // emitted.
    const double from = std::max(previous - delay, 0.0);
    double to = elapsed_ - delay;
    if (!settings.looping) to = std::min(to, duration);
    if (to > from) emitDuring(from, to);

    // A system that does not loop counts as playing until its last particle is gone, not just
    // until its duration is over.
    if (!settings.looping && elapsed_ - delay >= duration && count_ == 0) playing_ = false;
}

void ParticleSystem::emitDuring(double from, double to) {
    // The fraction of a particle is carried to the next frame. At a rate of 10 and frames of 0.016
    // s each adds 0.16, so the seventh reaches 1.12, emits one and keeps 0.12. Without the carry
    // such a rate would emit nothing.
    rateCarry_ += std::max(settings.rateOverTime, 0.0f) * (to - from);
    const double whole = std::floor(rateCarry_);
    rateCarry_ -= whole;
    emit(static_cast<std::int64_t>(whole));

    if (settings.bursts.empty()) return;
    const double duration = std::max(settings.duration, ParticleSettings::kMinDuration);
    // A frame may cross from one cycle into the next. With a duration of 2 and a span from 1.95 to
    // 2.05, cycles 0 and 1 are both examined, and a burst at time 0 fires at 2.
    const auto first = static_cast<std::int64_t>(std::floor(from / duration));
    const auto last = std::min(static_cast<std::int64_t>(std::floor(to / duration)), first + kMaxCyclesPerFrame);
    for (std::int64_t cycle = first; cycle <= last; ++cycle) {
        for (const ParticleBurst& burst : settings.bursts) {
            if (burst.time < 0.0f || burst.time >= duration) continue;
            const double at = static_cast<double>(cycle) * duration + burst.time;
            // The span includes its start but not its end, so a burst on the border of two frames
            // fires once. It also keeps a burst at time 0 from firing again when a system that
            // does not loop reaches its duration.
            if (at >= from && at < to) emit(burst.count);
        }
    }
}

void ParticleSystem::emit(std::int64_t count) {
    if (count <= 0) return;
    const auto room = static_cast<std::int64_t>(pool_.size() - count_);
    const std::int64_t spawned = std::min(count, room);
    // With 300 slots and 290 live particles, a request for 25 spawns 10 and counts 15 as dropped.
    dropped_ += static_cast<std::size_t>(count - spawned);
    for (std::int64_t i = 0; i < spawned; ++i) spawnOne();
}

void ParticleSystem::spawnOne() {
    const ParticleSpawn spawn = sampleParticleShape(settings, random_);
    // The two speeds may be given in either order.
    const auto [low, high] = std::minmax(settings.startSpeedMin, settings.startSpeedMax);
    const Vec3 velocity = spawn.direction * random_.range(low, high);
    // Relies on emit having checked that a slot is free.
    Particle& p = pool_[count_++];
    // World particles are converted once, at birth, so later movement of the system does not carry
    // them along.
    if (settings.simulationSpace == SimulationSpace::World) {
        p.position = transform().transformPoint(spawn.position);
        p.velocity = transform().transformDirection(velocity);
    } else {
        p.position = spawn.position;
        p.velocity = velocity;
    }
    p.age = 0.0f;
    p.lifetime = settings.startLifetime;
    p.size = settings.startSize;
    p.color = settings.startColor;
}

}  // namespace rf
