#pragma once
// The renderer's GLSL, without the version line (see shader_program.hpp). Only what OpenGL ES 3.0
// also accepts: no geometry or compute stages, explicit attribute locations, one colour output.

#include <string_view>

namespace rf::shaders {

// Attribute locations shared by the mesh programs.
inline constexpr unsigned kPosition = 0;
inline constexpr unsigned kNormal = 1;
inline constexpr unsigned kInstanceRow0 = 2;  // rows 0..2 of the affine world matrix, then colour
inline constexpr unsigned kInstanceColour = 5;
inline constexpr unsigned kHiddenFaces = 6;  // per instance: the box pieces to leave out, as bits (uint)
inline constexpr unsigned kFaceBit = 7;      // per shadow vertex: the box piece it belongs to, or 0

// Attribute locations of the overlay program (UI, text, particles, trails).
inline constexpr unsigned kOverlayPosition = 0;
inline constexpr unsigned kOverlayLocal = 1;
inline constexpr unsigned kOverlayColour = 2;
inline constexpr unsigned kOverlayParams = 3;

// Overlay modes, in the params' w.
inline constexpr float kModeSolid = 0.0f;
inline constexpr float kModeRoundedRect = 1.0f;
inline constexpr float kModeGlyph = 2.0f;
inline constexpr float kModeDisc = 3.0f;

extern const std::string_view kSkyVertex;
extern const std::string_view kSkyFragment;
extern const std::string_view kLitVertex;
extern const std::string_view kLitFragment;
extern const std::string_view kShadowVertex;
extern const std::string_view kShadowFragment;
extern const std::string_view kOverlayVertex;
extern const std::string_view kOverlayFragment;

}  // namespace rf::shaders
