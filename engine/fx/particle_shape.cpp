#include "engine/fx/particle_shape.hpp"

#include <cmath>
#include <numbers>

#include "engine/core/random.hpp"
#include "engine/fx/particle_system.hpp"

namespace rf {
namespace {

constexpr float kTwoPi = 2.0f * std::numbers::pi_v<float>;

// A point of the cone's base disc (uniform over its area), leaving at an angle from +z that grows
// from 0 at the centre to the cone's half-angle at the rim.
ParticleSpawn cone(const ParticleSettings& s, Random& random) {
    const float rho = std::sqrt(random.value());
    const float theta = random.range(0.0f, kTwoPi);
    const float tilt = s.angle * kDegToRad * rho;
    return {Vec3{rho * s.radius * std::cos(theta), rho * s.radius * std::sin(theta), 0.0f},
            Vec3{std::cos(theta) * std::sin(tilt), std::sin(theta) * std::sin(tilt), std::cos(tilt)}};
}

// A point of the ball (uniform over its volume), leaving straight outwards.
ParticleSpawn sphere(const ParticleSettings& s, Random& random) {
    const float z = random.range(-1.0f, 1.0f);
    const float phi = random.range(0.0f, kTwoPi);
    const float r = std::sqrt(std::max(0.0f, 1.0f - z * z));
    const Vec3 direction{r * std::cos(phi), r * std::sin(phi), z};
    return {direction * (s.radius * std::cbrt(random.value())), direction};
}

ParticleSpawn box(const ParticleSettings& s, Random& random) {
    const Vec3 p{(random.value() - 0.5f) * s.boxSize.x, (random.value() - 0.5f) * s.boxSize.y,
                 (random.value() - 0.5f) * s.boxSize.z};
    return {p, Vec3::forward()};
}

}  // namespace

ParticleSpawn sampleParticleShape(const ParticleSettings& settings, Random& random) {
    switch (settings.shape) {
        case ParticleShape::Cone: return cone(settings, random);
        case ParticleShape::Sphere: return sphere(settings, random);
        case ParticleShape::Box: return box(settings, random);
    }
    return {Vec3{}, Vec3::forward()};
}

}  // namespace rf
