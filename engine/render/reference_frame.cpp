/*
 * Replays one recorded frame from vertex buffers filled ahead of the draws. The constructor copies
 * the geometry and uploads it; drawAndReadBack() then fills the shadow map, if the frame has one,
 * before the colour passes that sample it, and reads the colour target back. keepOnlyVisible()
 * draws triangles with their numbers as colours, drops those whose number no pixel holds and
 * uploads the shorter lists. The geometry kept on the CPU and the buffers on the GPU must change
 * together, since the draws take their counts from both.
 */
#include "engine/render/reference_frame.hpp"

#include <algorithm>
#include <cstdint>

#include "engine/render/fragment_count.hpp"
#include "engine/render/framebuffers.hpp"
#include "engine/render/gl_api.hpp"
#include "engine/render/lit_uniforms.hpp"
#include "engine/render/shader_program.hpp"
#include "engine/render/shader_sources.hpp"

namespace rf {
namespace {

constexpr GLint kFontUnit = 0;

// glVertexAttribPointer takes the offset into the bound buffer in the guise of a pointer, hence
// the cast through an integer as wide as one.
const void* byteOffset(std::size_t bytes) {
    return reinterpret_cast<const void*>(static_cast<std::uintptr_t>(bytes));
}

// Each triangle in a colour of its own: its index plus one, in red, green and blue.
constexpr const char* kIdVertex = R"(
layout(location = 0) in vec3 aPosition;
uniform mat4 uViewProjection;
flat out int vTriangle;
void main() {
    vTriangle = gl_VertexID / 3 + 1;
    gl_Position = uViewProjection * vec4(aPosition, 1.0);
}
)";

// One byte of the number goes to each channel, divided by 255 so that an 8-bit channel gives the
// same byte back. Number 700 is 2 × 256 + 188, so it is written as red 188, green 2, blue 0.
constexpr const char* kIdFragment = R"(
flat in int vTriangle;
out vec4 fragColor;
void main() {
    fragColor = vec4(float(vTriangle & 255), float((vTriangle >> 8) & 255), float((vTriangle >> 16) & 255), 255.0) / 255.0;
}
)";

// A vertex array over a buffer of world vertices, as the renderer's merged stream is read.
struct WorldStream {
    gl::Object array = gl::Object::create(gl::Kind::VertexArray);
    gl::Object buffer = gl::Object::create(gl::Kind::Buffer);
    // Counted in vertices, not triangles; zero until the first upload().
    GLsizei count = 0;

    // Can be called again: glBufferData replaces the whole store, which is how keepOnlyVisible()
    // swaps in its shorter lists.
    void upload(const std::vector<WorldVertex>& vertices) {
        // The vertex array has to be bound first, as it is what records the attribute pointers
        // below together with the buffer bound at each call.
        glBindVertexArray(array.id());
        glBindBuffer(GL_ARRAY_BUFFER, buffer.id());
        glBufferData(GL_ARRAY_BUFFER, static_cast<GLsizeiptr>(vertices.size() * sizeof(WorldVertex)),
                     vertices.data(), GL_STATIC_DRAW);
        const auto stride = static_cast<GLsizei>(sizeof(WorldVertex));
        glEnableVertexAttribArray(shaders::kPosition);
        glVertexAttribPointer(shaders::kPosition, 3, GL_FLOAT, GL_FALSE, stride,
                              byteOffset(offsetof(WorldVertex, position)));
        glEnableVertexAttribArray(shaders::kNormal);
        glVertexAttribPointer(shaders::kNormal, 3, GL_FLOAT, GL_FALSE, stride,
                              byteOffset(offsetof(WorldVertex, normal)));
        // With no divisor set, this attribute advances with every vertex, in spite of the
        // location's name.
        glEnableVertexAttribArray(shaders::kInstanceColour);
        glVertexAttribPointer(shaders::kInstanceColour, 4, GL_FLOAT, GL_FALSE, stride,
                              byteOffset(offsetof(WorldVertex, colour)));
        glBindVertexArray(0);
        count = static_cast<GLsizei>(vertices.size());
    }

    void draw() const {
        if (count == 0) return;
        // The instance attributes have no array enabled here, so they read constant values. Those
        // belong to the context and not to the vertex array, so another draw may have changed them
        // and they are set again each time.
        glBindVertexArray(array.id());
        // In the world already: the instance rows read as the identity, nothing hidden.
        glVertexAttrib4f(shaders::kInstanceRow0 + 0, 1.0f, 0.0f, 0.0f, 0.0f);
        glVertexAttrib4f(shaders::kInstanceRow0 + 1, 0.0f, 1.0f, 0.0f, 0.0f);
        glVertexAttrib4f(shaders::kInstanceRow0 + 2, 0.0f, 0.0f, 1.0f, 0.0f);
        glVertexAttribI4ui(shaders::kHiddenFaces, 0, 0, 0, 0);
        glVertexAttrib1f(shaders::kFaceBit, 0.0f);
        glDrawArrays(GL_TRIANGLES, 0, count);
    }
};

// Clockwise triangles count as the front, the reverse of GL's default. Culling stays on
// afterwards, so each caller turns it off once its triangles are drawn.
void setUpOpaqueState() {
    glEnable(GL_DEPTH_TEST);
    // At equal depth the triangle drawn later wins, so the id pass has to keep the order of the
    // pass it stands for.
    glDepthFunc(GL_LEQUAL);
    glDepthMask(GL_TRUE);
    glEnable(GL_CULL_FACE);
    glFrontFace(GL_CW);
    glCullFace(GL_BACK);
}

// The triangles of `vertices` that show at least one pixel in a `width` × `height` view.
std::vector<WorldVertex> visibleOnly(const std::vector<WorldVertex>& vertices, const Mat4& viewProjection,
                                     int width, int height, const gl::ShaderProgram& ids) {
    gl::ColourTarget target;
    target.ensureSize(width, height);
    glBindFramebuffer(GL_FRAMEBUFFER, target.framebuffer());
    glViewport(0, 0, width, height);
    // Zero is the number of no triangle, which is why the shader counts from one.
    glClearColor(0, 0, 0, 0);
    // glClear leaves depth alone while the mask is off, so the mask comes before it.
    glDepthMask(GL_TRUE);
    glClear(GL_COLOR_BUFFER_BIT | GL_DEPTH_BUFFER_BIT);
    setUpOpaqueState();
    WorldStream stream;
    stream.upload(vertices);
    ids.use();
    ids.set("uViewProjection", viewProjection);
    // The draw starts at vertex 0, so gl_VertexID / 3 is the triangle's place in `vertices`.
    stream.draw();
    std::vector<unsigned char> pixels(static_cast<std::size_t>(width) * static_cast<std::size_t>(height) * 4);
    glPixelStorei(GL_PACK_ALIGNMENT, 1);
    glReadPixels(0, 0, width, height, GL_RGBA, GL_UNSIGNED_BYTE, pixels.data());
    glDisable(GL_CULL_FACE);
    glBindFramebuffer(GL_FRAMEBUFFER, 0);
    // Slot 0 stands for the background: six vertices make two triangles, in slots 1 and 2 of
    // three.
    std::vector<bool> shows(vertices.size() / 3 + 1, false);
    for (std::size_t i = 0; i < pixels.size(); i += 4) {
        // The shader's split undone: red 188 and green 2 give 188 + 512 = 700. Numbers outside the
        // list are ignored.
        const std::size_t id = pixels[i] | (pixels[i + 1] << 8) | (static_cast<std::size_t>(pixels[i + 2]) << 16);
        if (id > 0 && id < shows.size()) shows[id] = true;
    }
    std::vector<WorldVertex> kept;
    // `t` is a triangle's first vertex, so t = 6 is the third triangle and looks in slot 3. The
    // kept triangles stay in their order.
    for (std::size_t t = 0; t + 2 < vertices.size(); t += 3) {
        if (shows[t / 3 + 1])
            kept.insert(kept.end(), vertices.begin() + static_cast<std::ptrdiff_t>(t),
                        vertices.begin() + static_cast<std::ptrdiff_t>(t + 3));
    }
    return kept;
}

}  // namespace

// Members are built in the order they are declared, so the constructor's body finds the copied
// frame, the programs and the GL objects ready. All of this needs the context to be current.
struct ReferenceFrame::Impl {
    FrameGeometry frame;
    gl::ShaderProgram sky{"sky", shaders::kSkyVertex, shaders::kSkyFragment};
    gl::ShaderProgram lit{"lit", shaders::kLitVertex, shaders::kLitFragment};
    gl::ShaderProgram shadowCaster{"shadow", shaders::kShadowVertex, shaders::kShadowFragment};
    gl::ShaderProgram overlay{"overlay", shaders::kOverlayVertex, shaders::kOverlayFragment};
    WorldStream shadowed;
    WorldStream opaque;
    WorldStream translucent;
    gl::Object skyArray = gl::Object::create(gl::Kind::VertexArray);
    gl::Object skyBuffer = gl::Object::create(gl::Kind::Buffer);
    // One buffer for both overlays: the world's vertices first, the UI's behind them.
    gl::Object overlayArray = gl::Object::create(gl::Kind::VertexArray);
    gl::Object overlayBuffer = gl::Object::create(gl::Kind::Buffer);
    gl::Object fragmentQuery = FragmentCount::makeQuery();
    gl::ShadowMap shadowMap;
    gl::ColourTarget target;
    std::vector<unsigned char> pixels;
    std::uint64_t fragments = 0;
    bool counting = false;

    explicit Impl(const FrameGeometry& recorded) : frame(recorded) {
        shadowed.upload(frame.shadowed);
        opaque.upload(frame.opaque);
        translucent.upload(frame.translucent);

        glBindVertexArray(skyArray.id());
        glBindBuffer(GL_ARRAY_BUFFER, skyBuffer.id());
        glBufferData(GL_ARRAY_BUFFER, static_cast<GLsizeiptr>(frame.sky.size() * sizeof(float)), frame.sky.data(),
                     GL_STATIC_DRAW);
        glEnableVertexAttribArray(0);
        glVertexAttribPointer(0, 2, GL_FLOAT, GL_FALSE, 2 * sizeof(float), byteOffset(0));

        // colourPasses() relies on this order. With 12 world vertices and 6 of the UI, the world
        // draw covers 0 to 11 and the UI draw starts at 12.
        std::vector<OverlayVertex> overlayVertices = frame.worldOverlay;
        overlayVertices.insert(overlayVertices.end(), frame.uiOverlay.begin(), frame.uiOverlay.end());
        glBindVertexArray(overlayArray.id());
        glBindBuffer(GL_ARRAY_BUFFER, overlayBuffer.id());
        glBufferData(GL_ARRAY_BUFFER, static_cast<GLsizeiptr>(overlayVertices.size() * sizeof(OverlayVertex)),
                     overlayVertices.data(), GL_STATIC_DRAW);
        const auto stride = static_cast<GLsizei>(sizeof(OverlayVertex));
        glEnableVertexAttribArray(shaders::kOverlayPosition);
        glVertexAttribPointer(shaders::kOverlayPosition, 3, GL_FLOAT, GL_FALSE, stride,
                              byteOffset(offsetof(OverlayVertex, position)));
        glEnableVertexAttribArray(shaders::kOverlayLocal);
        glVertexAttribPointer(shaders::kOverlayLocal, 2, GL_FLOAT, GL_FALSE, stride,
                              byteOffset(offsetof(OverlayVertex, local)));
        glEnableVertexAttribArray(shaders::kOverlayColour);
        glVertexAttribPointer(shaders::kOverlayColour, 4, GL_FLOAT, GL_FALSE, stride,
                              byteOffset(offsetof(OverlayVertex, colour)));
        glEnableVertexAttribArray(shaders::kOverlayParams);
        glVertexAttribPointer(shaders::kOverlayParams, 4, GL_FLOAT, GL_FALSE, stride,
                              byteOffset(offsetof(OverlayVertex, params)));
        glBindVertexArray(0);
    }

    void shadowPass() {
        shadowMap.ensureSize(frame.environment.shadowMapSize);
        shadowMap.bindForDrawing();
        // Comes before the clear because it turns depth writes on, and glClear obeys the depth
        // mask.
        setUpOpaqueState();
        glClear(GL_DEPTH_BUFFER_BIT);
        glEnable(GL_POLYGON_OFFSET_FILL);
        // Pushes the stored depths a little away from the sun, more on slanted surfaces, so that a
        // lit surface does not shadow itself through rounding.
        glPolygonOffset(1.5f, 3.0f);
        shadowCaster.use();
        shadowCaster.set("uLightViewProjection", frame.light);
        shadowed.draw();
        // Left on, the offset would shift the depths of the colour passes too.
        glDisable(GL_POLYGON_OFFSET_FILL);
        glDisable(GL_CULL_FACE);
    }

    // Opaque triangles come first, then the sky behind them, then what blends over both, and the
    // UI last. Expects shadowPass() to have run if the frame has a shadow.
    void colourPasses() {
        const Environment& env = frame.environment;
        target.ensureSize(frame.width, frame.height);
        glBindFramebuffer(GL_FRAMEBUFFER, target.framebuffer());
        glViewport(0, 0, frame.width, frame.height);
        glDepthMask(GL_TRUE);
        glClearColor(env.skyHorizon.r, env.skyHorizon.g, env.skyHorizon.b, 1.0f);
        glClear(GL_COLOR_BUFFER_BIT | GL_DEPTH_BUFFER_BIT);

        setUpOpaqueState();
        gl::setLitUniforms(lit, env, frame.viewProjection, frame.light, frame.camera.position, frame.shadow);
        glActiveTexture(GL_TEXTURE0 + gl::kShadowUnit);
        glBindTexture(GL_TEXTURE_2D, shadowMap.texture());
        {
            // The scope takes in the opaque draw alone, so sky and translucent triangles stay out
            // of the number.
            const FragmentCount count(counting ? fragmentQuery.id() : 0u);
            opaque.draw();
            fragments = count.finish();
        }
        glDisable(GL_CULL_FACE);

        // The depth test is still on from setUpOpaqueState(), so covered pixels reject the sky.
        // Two floats make a corner, hence the halved count.
        if (!frame.sky.empty()) {
            glDepthMask(GL_FALSE);
            gl::setSkyUniforms(sky, env, frame.viewProjection, frame.camera.position);
            glBindVertexArray(skyArray.id());
            glDrawArrays(GL_TRIANGLES, 0, static_cast<GLsizei>(frame.sky.size() / 2));
        }

        if (translucent.count > 0) {
            setUpOpaqueState();
            gl::setLitUniforms(lit, env, frame.viewProjection, frame.light, frame.camera.position, frame.shadow);
            glEnable(GL_BLEND);
            // Alpha adds up instead of being weighted by itself: 0.5 over an opaque 1 gives 0.5 +
            // 1 × 0.5 = 1, so the picture stays opaque.
            glBlendFuncSeparate(GL_SRC_ALPHA, GL_ONE_MINUS_SRC_ALPHA, GL_ONE, GL_ONE_MINUS_SRC_ALPHA);
            // Has to follow setUpOpaqueState(), which turns depth writes on.
            glDepthMask(GL_FALSE);
            translucent.draw();
            glDisable(GL_BLEND);
            glDisable(GL_CULL_FACE);
        }

        const auto worldCount = static_cast<GLsizei>(frame.worldOverlay.size());
        const auto uiCount = static_cast<GLsizei>(frame.uiOverlay.size());
        if (worldCount + uiCount > 0) {
            glBindVertexArray(overlayArray.id());
            overlay.use();
            overlay.set("uFont", kFontUnit);
            glActiveTexture(GL_TEXTURE0 + kFontUnit);
            glBindTexture(GL_TEXTURE_2D, frame.fontTexture);
            glEnable(GL_BLEND);
            glBlendFuncSeparate(GL_SRC_ALPHA, GL_ONE_MINUS_SRC_ALPHA, GL_ONE, GL_ONE_MINUS_SRC_ALPHA);
            glEnable(GL_DEPTH_TEST);
            glDepthMask(GL_FALSE);
            overlay.set("uProjection", frame.viewProjection);
            if (worldCount > 0) glDrawArrays(GL_TRIANGLES, 0, worldCount);
            glDisable(GL_DEPTH_TEST);
            // Maps x from 0 to the width and y from 0 at the bottom to the height onto the whole
            // view.
            overlay.set("uProjection", Mat4::orthographic(0.0f, static_cast<float>(frame.width), 0.0f,
                                                          static_cast<float>(frame.height), -1.0f, 1.0f));
            if (uiCount > 0) glDrawArrays(GL_TRIANGLES, worldCount, uiCount);
            glDisable(GL_BLEND);
        }
        // Depth writes go back on, ready for whatever clears or draws depth next.
        glDepthMask(GL_TRUE);
        glBindVertexArray(0);
    }
};

// Impl keeps a copy, so the caller's geometry may go away afterwards; the font texture is held by
// its GL name alone and has to outlive this object.
ReferenceFrame::ReferenceFrame(const FrameGeometry& frame) : impl_(std::make_unique<Impl>(frame)) {}

// Defined here because unique_ptr can destroy Impl only where the type is complete.
ReferenceFrame::~ReferenceFrame() = default;

unsigned ReferenceFrame::drawAndReadBack() {
    Impl& r = *impl_;
    if (r.frame.shadow) r.shadowPass();
    r.colourPasses();
    r.pixels.resize(static_cast<std::size_t>(r.frame.width) * static_cast<std::size_t>(r.frame.height) * 4);
    glBindFramebuffer(GL_FRAMEBUFFER, r.target.framebuffer());
    glPixelStorei(GL_PACK_ALIGNMENT, 1);
    glReadPixels(0, 0, r.frame.width, r.frame.height, GL_RGBA, GL_UNSIGNED_BYTE, r.pixels.data());
    glBindFramebuffer(GL_FRAMEBUFFER, 0);
    // The byte halfway through the picture, or 0 when the frame has no pixels.
    return r.pixels.empty() ? 0u : r.pixels[r.pixels.size() / 2];
}

// Trims the opaque and the shadow lists; sky, translucent and overlay triangles stay as recorded.
// The id passes use the sizes and matrices of the real ones, so a triangle is judged at the
// resolution it is drawn at.
void ReferenceFrame::keepOnlyVisible() {
    Impl& r = *impl_;
    const gl::ShaderProgram ids("triangle ids", kIdVertex, kIdFragment);
    r.frame.opaque = visibleOnly(r.frame.opaque, r.frame.viewProjection, r.frame.width, r.frame.height, ids);
    if (r.frame.shadow) {
        const int size = r.frame.environment.shadowMapSize;
        r.frame.shadowed = visibleOnly(r.frame.shadowed, r.frame.light, size, size, ids);
    }
    // Both streams are uploaded again so that their counts match the lists. Without a shadow the
    // second goes up unchanged.
    r.opaque.upload(r.frame.opaque);
    r.shadowed.upload(r.frame.shadowed);
}

const FrameGeometry& ReferenceFrame::geometry() const { return impl_->frame; }
std::size_t ReferenceFrame::opaqueTriangles() const { return impl_->frame.opaque.size() / 3; }
std::size_t ReferenceFrame::shadowTriangles() const { return impl_->frame.shadowed.size() / 3; }
void ReferenceFrame::countFragments(bool on) { impl_->counting = on; }
// Holds the result of the latest opaque pass, so it is 0 before the first draw.
std::uint64_t ReferenceFrame::opaqueFragments() const { return impl_->fragments; }
const std::vector<unsigned char>& ReferenceFrame::pixels() const { return impl_->pixels; }

}  // namespace rf
