#include "engine/tween/ease.hpp"

#include <tweeny/easing.h>

#include <cassert>

namespace rf {
namespace {

template <typename Curve>
float run(const Curve& curve, float t) {
    return curve.run(t, 0.0f, 1.0f);
}

}  // namespace

float ease(Ease curve, float t) {
    // Pinned ends: a curve's formula may miss 1 by a rounding error (out-bounce's last arc), and a
    // tween's last step must land exactly on its end value.
    if (!(t > 0.0f)) return 0.0f;
    if (t >= 1.0f) return 1.0f;
    using E = tweeny::easing;
    switch (curve) {
        case Ease::Default:
        case Ease::OutQuad: return run(E::quadraticOut, t);
        case Ease::Linear: return run(E::linear, t);
        case Ease::InQuad: return run(E::quadraticIn, t);
        case Ease::InOutQuad: return run(E::quadraticInOut, t);
        case Ease::InCubic: return run(E::cubicIn, t);
        case Ease::OutCubic: return run(E::cubicOut, t);
        case Ease::InOutCubic: return run(E::cubicInOut, t);
        case Ease::OutQuint: return run(E::quinticOut, t);
        case Ease::InOutSine: return run(E::sinusoidalInOut, t);
        case Ease::OutBounce: return run(E::bounceOut, t);
        case Ease::OutBack: return run(E::backOut, t);
    }
    assert(false && "unknown easing curve");
    return t;
}

}  // namespace rf
