/*
 * Hands one frame's camera, sun, sky and fog values to the lit and sky programs. Each function
 * makes its program current before setting anything, as OpenGL's glUniform calls write to the
 * program in use, and leaves it current afterwards.
 */
#include "engine/render/lit_uniforms.hpp"

namespace rf::gl {

void setLitUniforms(const ShaderProgram& lit, const Environment& env, const Mat4& viewProjection,
                    const Mat4& light, const Vec3& eye, bool shadow) {
    lit.use();
    lit.set("uViewProjection", viewProjection);
    lit.set("uLightViewProjection", light);
    lit.set("uShadowMap", kShadowUnit);
    // Without shadows only the strength changes; the sampler still gets its own unit.
    lit.set("uShadowStrength", shadow ? env.shadowStrength : 0.0f);
    lit.set("uSunDirection", env.sunDirection.normalized());
    lit.set("uSunColor", env.sunColor);
    lit.set("uSunIntensity", env.sunIntensity);
    lit.set("uSkyAmbient", env.skyAmbient);
    lit.set("uGroundAmbient", env.groundAmbient);
    lit.set("uAmbientIntensity", env.ambientIntensity);
    lit.set("uEye", eye);
    // The same colour the sky program gets for its horizon, so the two must change together.
    lit.set("uFogColor", env.skyHorizon);
    lit.set("uFogStart", env.fogStart);
    lit.set("uFogEnd", env.fogEnd);
}

void setSkyUniforms(const ShaderProgram& sky, const Environment& env, const Mat4& viewProjection,
                    const Vec3& eye) {
    sky.use();
    sky.set("uInverseViewProjection", viewProjection.inverse());
    sky.set("uEye", eye);
    sky.set("uSunDirection", env.sunDirection.normalized());
    sky.set("uSkyTop", env.skyTop);
    sky.set("uSkyHorizon", env.skyHorizon);
    sky.set("uSkyBottom", env.skyBottom);
    sky.set("uSunColor", env.sunColor);
}

}  // namespace rf::gl
