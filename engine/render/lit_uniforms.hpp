#pragma once
// The uniforms of the lit and sky programs for one frame, set alike by the renderer and by the
// reference programs that benchmarks weigh it against.

#include "engine/render/environment.hpp"
#include "engine/render/mat4.hpp"
#include "engine/render/shader_program.hpp"

namespace rf::gl {

inline constexpr int kShadowUnit = 1;

// The shadow map is read from kShadowUnit; `shadow` false lights everything fully.
void setLitUniforms(const ShaderProgram& lit, const Environment& env, const Mat4& viewProjection,
                    const Mat4& light, const Vec3& eye, bool shadow);
void setSkyUniforms(const ShaderProgram& sky, const Environment& env, const Mat4& viewProjection, const Vec3& eye);

}  // namespace rf::gl
