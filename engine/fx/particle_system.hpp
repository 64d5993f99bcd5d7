#pragma once
// A particle system, simulated headless in game time so that rules and tests can count its
// particles; the renderer draws what particles() holds.
//
// - play() starts emitting from the beginning of the cycle (after `startDelay`); playing a system
//   that is still emitting changes nothing, while a one-shot system that has finished its cycle
//   starts a new one (its old particles live on). stop() ends emission: the particles alive live out their
//   lifetime. clear() removes the particles alive at once. Each acts on the system's active
//   descendants as well unless `withChildren` is false. Calls on an inactive object are ignored.
// - Emission: `rateOverTime` particles per second plus `bursts` at fixed times of each cycle of
//   `duration` seconds. A looping system repeats its cycle until stopped; a one-shot system stops
//   emitting after one cycle and stops playing once its last particle has died.
// - Particles live in a pool of `maxParticles` sized when play() starts; when it is full new
//   particles are dropped, and a frame allocates nothing.
// - Random draws come from the system's own generator, seeded at the first play from `seed`, or
//   from engine.random() when `seed` is 0, so a run is the same every time.
// - Deactivating the object stops the system and clears its particles; with `playOnAwake` it
//   starts again whenever its object becomes active.

#include <cstddef>
#include <cstdint>
#include <span>
#include <string_view>
#include <vector>

#include "engine/core/color.hpp"
#include "engine/core/component.hpp"
#include "engine/core/math.hpp"
#include "engine/core/random.hpp"

namespace rf {

class FieldVisitor;

enum class ParticleShape { Cone, Sphere, Box };
enum class SimulationSpace { Local, World };

struct ParticleBurst {
    float time = 0.0f;  // seconds into the cycle
    int count = 10;

    void describe(FieldVisitor& fields);
};

// Scene-set values, copied with the component; everything else belongs to one run.
struct ParticleSettings {
    float duration = 5.0f;  // one emission cycle, seconds (at least kMinDuration)
    bool looping = true;
    bool playOnAwake = true;
    float startDelay = 0.0f;
    float startLifetime = 5.0f;
    float startSpeedMin = 5.0f;  // each particle's speed is drawn from [min, max]
    float startSpeedMax = 5.0f;
    float startSize = 1.0f;
    Color startColor{};
    float gravityModifier = 0.0f;  // multiples of the engine's gravity, 9.81 downwards
    float rateOverTime = 10.0f;    // particles per second
    std::vector<ParticleBurst> bursts;
    ParticleShape shape = ParticleShape::Cone;
    float radius = 1.0f;    // cone base and sphere radius
    float angle = 25.0f;    // cone half-angle, degrees, around local +z
    Vec3 boxSize{1, 1, 1};  // box extents; box particles leave along local +z
    int maxParticles = 1000;
    SimulationSpace simulationSpace = SimulationSpace::Local;
    int seed = 0;  // 0: drawn from engine.random() at the first play

    static constexpr float kMinDuration = 0.05f;
    void describe(FieldVisitor& fields);
};

// One live particle. Position and velocity are in the system's space: relative to its object for
// Local (the renderer applies the object's world placement), world coordinates for World.
struct Particle {
    Vec3 position;
    Vec3 velocity;
    float age = 0.0f;
    float lifetime = 1.0f;
    float size = 1.0f;
    Color color{};
};

class ParticleSystem : public ComponentOf<ParticleSystem> {
public:
    static constexpr std::string_view kTypeName = "ParticleSystem";
    static constexpr float kGravity = 9.81f;

    ParticleSystem() = default;
    // A copy takes the settings only: it is not playing and has no particles.
    ParticleSystem(const ParticleSystem& other) : ComponentOf(other), settings(other.settings) {}

    ParticleSettings settings;

    void play(bool withChildren = true);
    void stop(bool withChildren = true);
    void clear(bool withChildren = true);

    // From play() until stop(), or until a one-shot cycle has ended and its last particle died.
    [[nodiscard]] bool isPlaying() const { return playing_; }
    // Playing and still within its emission cycle (the start delay counts as emitting).
    [[nodiscard]] bool isEmitting() const;
    // Playing, or particles still alive.
    [[nodiscard]] bool isAlive() const { return playing_ || count_ > 0; }
    [[nodiscard]] std::size_t particleCount() const { return count_; }
    [[nodiscard]] std::span<const Particle> particles() const { return {pool_.data(), count_}; }
    // Seconds of game time since the last play(), including the start delay.
    [[nodiscard]] float playbackTime() const { return static_cast<float>(elapsed_); }
    // Particles dropped because the pool was full, since the last play().
    [[nodiscard]] std::size_t droppedCount() const { return dropped_; }

    void describe(FieldVisitor& fields) override;
    void describeOperations(OperationList& operations) override;

protected:
    void onEnable() override;
    void onDisable() override;
    void onFrame(float dt) override;

private:
    // The systems that play/stop/clear reach: this one and, when asked, those of its active
    // descendants.
    template <typename F>
    void forEachTarget(bool withChildren, F&& action);
    void startPlaying();
    void simulate(float dt);
    // Emission over [from, to), in seconds since the start delay ended.
    void emitDuring(double from, double to);
    void emit(std::int64_t count);
    void spawnOne();

    std::vector<Particle> pool_;
    std::size_t count_ = 0;
    bool playing_ = false;
    bool seeded_ = false;
    double playStart_ = 0.0;  // game time of the last play()
    double elapsed_ = 0.0;    // game time since then, as of the last frame
    double rateCarry_ = 0.0;  // fraction of a particle owed by the rate
    std::size_t dropped_ = 0;
    Random random_;
};

}  // namespace rf
