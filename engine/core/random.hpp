#pragma once
// Seedable random numbers that give the same sequence on every platform (PCG32), unlike the
// standard distributions, whose results differ between library implementations.

#include <cstdint>

namespace rf {

class Random {
public:
    explicit Random(std::uint64_t seed = 1) { setSeed(seed); }

    void setSeed(std::uint64_t seed);
    [[nodiscard]] std::uint32_t next();
    // An integer in [min, max); min when the range is empty.
    [[nodiscard]] int range(int min, int max);
    // A float in [min, max], both bounds reachable.
    [[nodiscard]] float range(float min, float max);
    // A float in [0, 1].
    [[nodiscard]] float value();

private:
    std::uint64_t state_ = 0;
    std::uint64_t increment_ = 0;
};

}  // namespace rf
