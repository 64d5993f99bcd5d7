/*
 * Holds the GLSL of four programs: sky, lit parts, shadow depth and overlay quads. The shadow pass
 * and the lit pass place instances from the same three matrix rows and drop the same hidden
 * pieces, and both need the same uLightViewProjection, since the lit pass compares its vLight with
 * the depths the shadow pass left. The lit vertex stage moves that lookup 0.04 along the normal to
 * keep a face from shadowing itself. Attribute locations are written out by hand here and must
 * agree with the constants in the header, as must the overlay's mode numbers. Outputs of a vertex
 * stage must match its fragment stage in name, type and flatness.
 */
#include "engine/render/shader_sources.hpp"

namespace rf::shaders {

// Triangles at the far plane over the part of the screen where the sky may show; each pixel
// finds its view direction for the gradient.
const std::string_view kSkyVertex = R"(
layout(location = 0) in vec2 aCorner;  // clip space's x and y
out vec2 vNdc;
void main() {
    vNdc = aCorner;
    gl_Position = vec4(aCorner, 1.0, 1.0);
}
)";

// Takes the pixel back through the inverse matrix to a point on the far plane, divides by w and
// subtracts the eye to get the view direction. Both branches give the horizon colour at dir.y = 0,
// so no seam shows. Upwards the power below 1 leaves the horizon quickly: dir.y = 0.5 is already
// about 68% top colour. Downwards the bottom colour is reached at -dir.y = 0.35. uSunDirection
// points the way the light travels and must have unit length; the clamp at 0 keeps pow from a
// negative base. The tight and the wide lobe together add at most 0.72 of the sun's colour.
const std::string_view kSkyFragment = R"(
in vec2 vNdc;
uniform mat4 uInverseViewProjection;
uniform vec3 uEye;
uniform vec3 uSunDirection;
uniform vec4 uSkyTop;
uniform vec4 uSkyHorizon;
uniform vec4 uSkyBottom;
uniform vec4 uSunColor;
out vec4 fragColor;
void main() {
    vec4 far = uInverseViewProjection * vec4(vNdc, 1.0, 1.0);
    vec3 dir = normalize(far.xyz / far.w - uEye);
    vec3 colour;
    if (dir.y >= 0.0) {
        colour = mix(uSkyHorizon.rgb, uSkyTop.rgb, pow(dir.y, 0.55));
    } else {
        colour = mix(uSkyHorizon.rgb, uSkyBottom.rgb, smoothstep(0.0, 0.35, -dir.y));
    }
    float sun = max(dot(dir, -uSunDirection), 0.0);
    colour += uSunColor.rgb * (pow(sun, 180.0) * 0.6 + pow(sun, 12.0) * 0.12);
    fragColor = vec4(colour, 1.0);
}
)";

// Instanced parts: the world matrix comes in three rows per instance. Every face is flat (its
// three vertices share one normal), so the light a face gets from the sun, unshadowed, and from
// the sky and ground is the same all over it: it is worked out here, once per vertex, and only
// the shadow and the fog are left to each pixel.
const std::string_view kLitVertex = R"(
layout(location = 0) in vec3 aPosition;
layout(location = 1) in vec3 aNormal;
layout(location = 2) in vec4 aRow0;
layout(location = 3) in vec4 aRow1;
layout(location = 4) in vec4 aRow2;
layout(location = 5) in vec4 aColour;
layout(location = 6) in uint aHiddenFaces;
uniform mat4 uViewProjection;
uniform mat4 uLightViewProjection;
uniform vec3 uSunDirection;
uniform vec4 uSunColor;
uniform float uSunIntensity;
uniform vec4 uSkyAmbient;
uniform vec4 uGroundAmbient;
uniform float uAmbientIntensity;
out vec3 vWorld;
out vec3 vLight;
flat out vec3 vAmbientLit;  // the colour under ambient light alone
flat out vec3 vSunLit;      // what the sun adds where nothing shades the face
flat out float vAlpha;
// The bit of the bevelled box's piece a mesh normal belongs to (faceBitOf in hidden_faces.cpp):
// a flat face, an edge strip or a corner; 0 for any other normal.
uint faceBit(vec3 n) {
    vec3 a = abs(n);
    if (a.x > 0.999) return n.x > 0.0 ? 1u : 2u;
    if (a.y > 0.999) return n.y > 0.0 ? 4u : 8u;
    if (a.z > 0.999) return n.z > 0.0 ? 16u : 32u;
    bvec3 none = lessThanEqual(a, vec3(0.01));
    uvec3 negative = uvec3(lessThan(n, vec3(0.0)));
    // A corner leans 1/√3 to every axis; a strip 1/√2 to two and nothing to the third.
    if (all(lessThan(abs(a - vec3(0.5774)), vec3(0.01)))) {
        return 1u << (18u + negative.x + 2u * negative.y + 4u * negative.z);
    }
    bvec3 strip = lessThan(abs(a - vec3(0.7071)), vec3(0.01));
    if (none.x && strip.y && strip.z) return 1u << (6u + 2u * negative.y + negative.z);
    if (none.y && strip.z && strip.x) return 1u << (10u + 2u * negative.z + negative.x);
    if (none.z && strip.x && strip.y) return 1u << (14u + 2u * negative.x + negative.y);
    return 0u;
}
void main() {
    // A hidden face's corners go past the far plane together: the face is clipped whole.
    if ((aHiddenFaces & faceBit(aNormal)) != 0u) {
        gl_Position = vec4(0.0, 0.0, 2.0, 1.0);
        return;
    }
    vec4 p = vec4(aPosition, 1.0);
    vec3 world = vec3(dot(aRow0, p), dot(aRow1, p), dot(aRow2, p));
    // The cofactor of the 3x3 part carries normals correctly through non-uniform scale.
    vec3 c0 = vec3(aRow0.x, aRow1.x, aRow2.x);
    vec3 c1 = vec3(aRow0.y, aRow1.y, aRow2.y);
    vec3 c2 = vec3(aRow0.z, aRow1.z, aRow2.z);
    mat3 cofactor = mat3(cross(c1, c2), cross(c2, c0), cross(c0, c1));
    vec3 n = normalize(cofactor * aNormal);
    float facing = max(dot(n, -uSunDirection), 0.0);
    vec3 ambient = mix(uGroundAmbient.rgb, uSkyAmbient.rgb, n.y * 0.5 + 0.5) * uAmbientIntensity;
    vAmbientLit = aColour.rgb * ambient;
    vSunLit = aColour.rgb * uSunColor.rgb * (uSunIntensity * facing);
    vAlpha = aColour.a;
    vWorld = world;
    // The sun's projection is orthographic: w is 1, so the position needs no divide.
    vLight = (uLightViewProjection * vec4(world + n * 0.04, 1.0)).xyz;
    gl_Position = uViewProjection * vec4(world, 1.0);
}
)";

// Shadow takes away only the sun's share, so a fully shaded face keeps its ambient colour: with
// uShadowStrength 0.6 and a tap of 0, lit is 0.4. vLight runs from -1 to 1 and is moved to 0 to 1
// for the lookup, z being the depth compared. Positions beside the map or past its far depth count
// as sunlit, otherwise the world beyond the map's reach could turn dark. uFogStart must be less
// than uFogEnd, as smoothstep is undefined otherwise. Fog leaves alpha alone.
const std::string_view kLitFragment = R"(
in vec3 vWorld;
in vec3 vLight;
flat in vec3 vAmbientLit;
flat in vec3 vSunLit;
flat in float vAlpha;
uniform sampler2DShadow uShadowMap;
uniform float uShadowStrength;
uniform vec3 uEye;
uniform vec4 uFogColor;
uniform float uFogStart;
uniform float uFogEnd;
out vec4 fragColor;

// One comparison tap, filtered by the hardware over the four texels nearest it.
float sunlight(vec3 light) {
    vec3 uvz = light * 0.5 + 0.5;
    if (uvz.x <= 0.0 || uvz.x >= 1.0 || uvz.y <= 0.0 || uvz.y >= 1.0 || uvz.z >= 1.0) return 1.0;
    return texture(uShadowMap, uvz);
}

void main() {
    float lit = mix(1.0, sunlight(vLight), uShadowStrength);
    vec3 colour = vAmbientLit + vSunLit * lit;
    float fog = smoothstep(uFogStart, uFogEnd, distance(vWorld, uEye));
    fragColor = vec4(mix(colour, uFogColor.rgb, fog), vAlpha);
}
)";

// Computes the same world position as the lit vertex stage, without normal or colour. The piece's
// bit arrives ready made in aFaceBit instead of being worked out from a normal; a bit of 0 matches
// no mask, so such a vertex is always kept. The three corners of a triangle must carry the same
// bit: dropped corners all land on z = 2 with w = 1, beyond the far plane, but a triangle with
// only some of them there would be stretched, not removed.
const std::string_view kShadowVertex = R"(
layout(location = 0) in vec3 aPosition;
layout(location = 2) in vec4 aRow0;
layout(location = 3) in vec4 aRow1;
layout(location = 4) in vec4 aRow2;
layout(location = 6) in uint aHiddenFaces;
layout(location = 7) in float aFaceBit;  // a power of two: exact in a float
uniform mat4 uLightViewProjection;
void main() {
    if ((aHiddenFaces & uint(aFaceBit)) != 0u) {
        gl_Position = vec4(0.0, 0.0, 2.0, 1.0);
        return;
    }
    vec4 p = vec4(aPosition, 1.0);
    gl_Position = uLightViewProjection * vec4(dot(aRow0, p), dot(aRow1, p), dot(aRow2, p), 1.0);
}
)";

// The depth comes from the rasterised position; the constant colour carries no information.
const std::string_view kShadowFragment = R"(
out vec4 fragColor;
void main() { fragColor = vec4(1.0); }
)";

// Everything drawn as coloured quads: UI panels with round corners, glyphs of the signed-distance
// font, soft discs for particles, plain strips for trails.
const std::string_view kOverlayVertex = R"(
layout(location = 0) in vec3 aPosition;
layout(location = 1) in vec2 aLocal;
layout(location = 2) in vec4 aColour;
layout(location = 3) in vec4 aParams;
uniform mat4 uProjection;
out vec2 vLocal;
out vec4 vColour;
out vec4 vParams;
void main() {
    vLocal = aLocal;
    vColour = aColour;
    vParams = aParams;
    gl_Position = uProjection * vec4(aPosition, 1.0);
}
)";

// The mode is rounded because interpolation may turn 2.0 into 1.9999; all corners of a quad must
// share their params. Mode 0 falls through as plain colour. coverage() fades over one pixel
// centred on the outline, giving 0.5 at distance 0. For a rectangle of half size 50 by 20 and
// radius 8, the point (50, 0) gives q = (8, -12) and d = 8 + 0 - 8 = 0, on the edge. For glyphs, x
// = 0.2 moves the rim's outline down to 0.3 and y scales its opacity. The lower bounds on aa
// prevent division by zero and equal smoothstep edges.
const std::string_view kOverlayFragment = R"(
in vec2 vLocal;
in vec4 vColour;
in vec4 vParams;
uniform sampler2D uFont;
out vec4 fragColor;

float coverage(float distanceOutside) {
    float aa = max(fwidth(distanceOutside), 1e-4);
    return clamp(0.5 - distanceOutside / aa, 0.0, 1.0);
}

void main() {
    vec4 colour = vColour;
    int mode = int(vParams.w + 0.5);
    if (mode == 1) {
        // Rounded rectangle: local position from the centre, half size in xy, radius in z.
        vec2 q = abs(vLocal) - vParams.xy + vParams.z;
        float d = length(max(q, 0.0)) + min(max(q.x, q.y), 0.0) - vParams.z;
        colour.a *= coverage(d);
    } else if (mode == 2) {
        // Glyph: 0.5 is the outline of the letter; x is the width of a darker rim around it.
        float dist = texture(uFont, vLocal).r;
        float aa = max(fwidth(dist) * 0.7, 1e-4);
        float body = smoothstep(0.5 - aa, 0.5 + aa, dist);
        float rim = smoothstep(0.5 - vParams.x - aa, 0.5 - vParams.x + aa, dist);
        vec3 rimColour = colour.rgb * 0.28;
        colour = vec4(mix(rimColour, colour.rgb, body), colour.a * max(body, rim * vParams.y));
    } else if (mode == 3) {
        // Disc of radius 1, soft at the rim; x > 0 makes it a ring with that inner radius.
        float r = length(vLocal);
        float soft = max(vParams.y, fwidth(r));
        float outer = 1.0 - smoothstep(1.0 - soft, 1.0, r);
        float inner = vParams.x > 0.0 ? smoothstep(vParams.x - soft, vParams.x, r) : 1.0;
        colour.a *= outer * inner;
    }
    if (colour.a <= 0.002) discard;
    fragColor = colour;
}
)";

}  // namespace rf::shaders
