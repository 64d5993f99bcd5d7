#pragma once
// Where a new particle starts and which way it leaves, in the system's local space.

#include "engine/core/math.hpp"

namespace rf {

class Random;
struct ParticleSettings;

struct ParticleSpawn {
    Vec3 position;
    Vec3 direction;  // unit length
};

[[nodiscard]] ParticleSpawn sampleParticleShape(const ParticleSettings& settings, Random& random);

}  // namespace rf
