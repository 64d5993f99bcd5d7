#pragma once
// The light and air of the world: a sun that casts shadows, hemisphere ambient light, a sky
// gradient and distance fog that fades into the sky's horizon colour.

#include "engine/core/color.hpp"
#include "engine/core/math.hpp"

namespace rf {

struct Environment {
    Vec3 sunDirection = Vec3{-0.35f, -1.0f, 0.55f}.normalized();  // the way the light travels
    Color sunColor{1.0f, 0.96f, 0.86f, 1.0f};
    float sunIntensity = 0.85f;
    Color skyAmbient{0.62f, 0.76f, 0.95f, 1.0f};     // light from above
    Color groundAmbient{0.55f, 0.48f, 0.40f, 1.0f};  // light bounced up from below
    float ambientIntensity = 0.55f;

    Color skyTop{0.26f, 0.62f, 0.96f, 1.0f};
    // A haze of blue rather than white at and below the horizon: looking down on the platforms the
    // top of a portrait screen is all horizon, fog and what lies below it.
    Color skyHorizon{0.66f, 0.84f, 0.98f, 1.0f};
    Color skyBottom{0.47f, 0.70f, 0.90f, 1.0f};  // below the horizon, seen past the platforms

    float fogStart = 45.0f;  // distance from the eye, scene units
    float fogEnd = 140.0f;

    // The square of ground the shadow map covers, centred where the camera looks.
    float shadowExtent = 44.0f;
    // 1024 texels over the 44 units, read with one hardware-filtered tap (2 × 2 texels): edges a
    // few pixels soft on a phone, and a quarter of the texels of a 2048 map to clear, draw and
    // sample (a 16 MiB map trashed the caches).
    int shadowMapSize = 1024;
    float shadowStrength = 0.55f;  // 1: shadowed places get no sunlight at all
};

}  // namespace rf
