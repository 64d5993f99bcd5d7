/*
 * Each draw advances one 64-bit state linearly and scrambles the old state into 32 bits; ranges
 * and floats take their draws from the same sequence, so results depend on the seed and the order
 * of calls.
 */
#include "engine/core/random.hpp"

#include <algorithm>

namespace rf {

void Random::setSeed(std::uint64_t seed) {
    state_ = 0;
    // The increment must be odd for the state to run through its full period.
    increment_ = (seed << 1u) | 1u;
    (void)next();
    state_ += 0x853c49e6748fea9bULL ^ seed;
    (void)next();
}

std::uint32_t Random::next() {
    const std::uint64_t old = state_;
    state_ = old * 6364136223846793005ULL + increment_;
    const auto xorshifted = static_cast<std::uint32_t>(((old >> 18u) ^ old) >> 27u);
    const auto rot = static_cast<std::uint32_t>(old >> 59u);
    // The mask turns a left shift by 32, undefined when rot is 0, into a shift by 0.
    return (xorshifted >> rot) | (xorshifted << ((32u - rot) & 31u));
}

int Random::range(int min, int max) {
    if (max <= min) return min;
    // Widened first, since max - min can overflow int.
    const auto span = static_cast<std::uint64_t>(static_cast<std::int64_t>(max) - min);
    // Rejection sampling keeps every value equally likely.
    const std::uint64_t limit = (std::uint64_t{1} << 32) - ((std::uint64_t{1} << 32) % span);
    std::uint64_t draw = next();
    while (draw >= limit) draw = next();
    return static_cast<int>(static_cast<std::int64_t>(min) + static_cast<std::int64_t>(draw % span));
}

float Random::value() {
    // 24 bits over [0, 2^24] inclusive, so that both 0 and 1 come out.
    constexpr std::uint32_t kSteps = 1u << 24;
    std::uint32_t draw = next() >> 7;  // 25 bits: 0 … 2^25 - 1
    while (draw > kSteps) draw = next() >> 7;
    return static_cast<float>(draw) / static_cast<float>(kSteps);
}

float Random::range(float min, float max) {
    if (max <= min) return min;
    return std::clamp(min + (max - min) * value(), min, max);
}

}  // namespace rf
