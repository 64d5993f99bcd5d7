/*
 * Draws the engine's scene with OpenGL, one frame per call. collectScene() fills a snapshot,
 * FrameBatches sorts its parts into an instance list and a merged vertex stream, and the passes
 * draw ranges of the two. renderFrame() keeps a fixed order: shadow map, opaque parts, sky,
 * translucent parts, world overlays, scaling up if the scene is smaller than the frame, then UI.
 * The passes share state through Impl and leave GL state behind for one another, so moving one
 * means checking depth mask, blending, culling and framebuffer. The public methods forward to Impl
 * and need the GL context to be current when they draw.
 */
#include "engine/render/renderer.hpp"

#include "engine/render/gl_api.hpp"

#include <algorithm>
#include <chrono>
#include <cmath>
#include <cstdint>
#include <stdexcept>
#include <string>
#include <utility>

#include "engine/render/font_atlas.hpp"
#include "engine/render/fragment_count.hpp"
#include "engine/render/frame_batches.hpp"
#include "engine/render/frame_geometry.hpp"
#include "engine/render/framebuffers.hpp"
#include "engine/render/lit_uniforms.hpp"
#include "engine/render/merged_parts.hpp"
#include "engine/render/mesh_library.hpp"
#include "engine/render/overlay_batch.hpp"
#include "engine/render/scene_snapshot.hpp"
#include "engine/render/shader_program.hpp"
#include "engine/render/shader_sources.hpp"
#include "engine/render/sky_region.hpp"
#include "engine/render/visibility.hpp"

namespace rf {
namespace {

constexpr GLint kFontUnit = 0;
constexpr GLint kShadowUnit = gl::kShadowUnit;
constexpr float kShadowDepth = 220.0f;  // length of the sun's view volume

// glVertexAttribPointer takes a buffer offset in the guise of a pointer.
const void* byteOffset(std::size_t bytes) {
    return reinterpret_cast<const void*>(static_cast<std::uintptr_t>(bytes));
}

// Versions come as two digits, 33 for 3.3; the message splits them again, 32 into 32 / 10 = 3 and
// 32 % 10 = 2. Both constructors call this before they make any GL object.
void requireContext() {
    const int version = gl::contextVersion();
    const bool desktop = gl::desktopContext();
    if ((desktop && version < 33) || (!desktop && version < 30)) {
        throw std::runtime_error("the renderer needs OpenGL 3.3 core or OpenGL ES 3.0; this context offers " +
                                 std::string(desktop ? "OpenGL " : "OpenGL ES ") + std::to_string(version / 10) +
                                 "." + std::to_string(version % 10));
    }
}

// Where the camera looks at the ground (y = 0), or a point ahead of it when it looks up.
Vec3 shadowFocus(const CameraView& camera) {
    const Vec3 forward = camera.rotation * Vec3::forward();
    constexpr float kMaxDistance = 60.0f;
    // The view ray meets the ground at t = height / -forward.y: from 10 up with forward.y = -0.5
    // that is 20 ahead, while -0.1 would give 100 and is cut to 60. The threshold keeps near-level
    // views away from a division by almost zero.
    if (forward.y < -0.05f) {
        const float t = std::min(-camera.position.y / forward.y, kMaxDistance);
        // From at or below the ground t is not positive, and the fixed distance below is used
        // instead.
        if (t > 0.0f) return camera.position + forward * t;
    }
    return camera.position + forward * 25.0f;
}

}  // namespace

// The renderer's whole state and its passes. OverlayBatch keeps a pointer to `font` inside this
// object, so an Impl must stay at its address; a Renderer moves by handing over the pointer to it.
struct Renderer::Impl {
    using Batch = FrameBatches::Batch;

    explicit Impl(FontAtlas loadedFont)
        : font(std::move(loadedFont)),
          sky("sky", shaders::kSkyVertex, shaders::kSkyFragment),
          lit("lit", shaders::kLitVertex, shaders::kLitFragment),
          shadowCaster("shadow", shaders::kShadowVertex, shaders::kShadowFragment),
          overlay("overlay", shaders::kOverlayVertex, shaders::kOverlayFragment) {
        fontTexture = gl::Object::create(gl::Kind::Texture);
        glBindTexture(GL_TEXTURE_2D, fontTexture.id());
        // The atlas has one byte a pixel and no padding. At GL's default alignment of 4, rows 510
        // wide would be read as if they were 512 apart, and the picture would shear.
        glPixelStorei(GL_UNPACK_ALIGNMENT, 1);
        glTexImage2D(GL_TEXTURE_2D, 0, GL_R8, font.width(), font.height(), 0, GL_RED, GL_UNSIGNED_BYTE,
                     font.pixels().data());
        glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_MIN_FILTER, GL_LINEAR);
        glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_MAG_FILTER, GL_LINEAR);
        glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_WRAP_S, GL_CLAMP_TO_EDGE);
        glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_WRAP_T, GL_CLAMP_TO_EDGE);

        // The vertex arrays are described once, here, while their buffers are still empty. Filling
        // a buffer later with glBufferData keeps its name, so the recorded pointers stay valid
        // from frame to frame.
        glBindVertexArray(overlayArray.id());
        glBindBuffer(GL_ARRAY_BUFFER, overlayBuffer.id());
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

        glBindVertexArray(skyArray.id());
        glBindBuffer(GL_ARRAY_BUFFER, skyBuffer.id());
        glEnableVertexAttribArray(0);
        glVertexAttribPointer(0, 2, GL_FLOAT, GL_FALSE, 2 * sizeof(float), byteOffset(0));

        // The instance rows, hidden faces and face bit get no array here; drawMerged() supplies
        // them as constants.
        glBindVertexArray(mergedArray.id());
        glBindBuffer(GL_ARRAY_BUFFER, mergedBuffer.id());
        const auto worldStride = static_cast<GLsizei>(sizeof(WorldVertex));
        glEnableVertexAttribArray(shaders::kPosition);
        glVertexAttribPointer(shaders::kPosition, 3, GL_FLOAT, GL_FALSE, worldStride,
                              byteOffset(offsetof(WorldVertex, position)));
        glEnableVertexAttribArray(shaders::kNormal);
        glVertexAttribPointer(shaders::kNormal, 3, GL_FLOAT, GL_FALSE, worldStride,
                              byteOffset(offsetof(WorldVertex, normal)));
        glEnableVertexAttribArray(shaders::kInstanceColour);
        glVertexAttribPointer(shaders::kInstanceColour, 4, GL_FLOAT, GL_FALSE, worldStride,
                              byteOffset(offsetof(WorldVertex, colour)));
        glBindVertexArray(0);
    }

    // The passes' draws without indices go through here, so that the statistics match what was
    // drawn; an empty range costs no draw call.
    void draw(GLenum mode, GLint first, GLsizei count) {
        if (count <= 0) return;
        glDrawArrays(mode, first, count);
        stats.triangles += static_cast<std::size_t>(count / 3);
        ++stats.drawCalls;
    }

    // An instanced draw of a mesh's indexed triangles.
    void drawMesh(const gl::GpuMesh& mesh, std::size_t instances) {
        if (instances == 0) return;
        // The null pointer means the start of the index buffer, which belongs to the vertex array
        // that meshes.bind() or bindShadow() must have bound just before. A mesh of 36 indices
        // drawn 10 times counts as 120 triangles and one draw call.
        glDrawElementsInstanced(GL_TRIANGLES, mesh.indexCount, GL_UNSIGNED_INT, nullptr,
                                static_cast<GLsizei>(instances));
        stats.triangles += static_cast<std::size_t>(mesh.indexCount / 3) * instances;
        ++stats.drawCalls;
    }

    // The front end lays the frame's batches out (frame_batches.hpp); they go to the GPU in two
    // streams, the merged vertices and the instances.
    void buildBatches(const Mat4& viewProjection, const Mat4& light) {
        // Must run before any pass of the frame, since they all take their ranges from `frame`.
        // The light's matrix goes in as well as the camera's.
        frame.build(snapshot.parts, meshes, snapshot.camera, viewProjection, env.sunDirection, light);
        const std::vector<WorldVertex>& merged = frame.merged();
        glBindBuffer(GL_ARRAY_BUFFER, mergedBuffer.id());
        // The store is specified anew each frame, so the driver can hand out fresh memory instead
        // of waiting for draws that still read the old one.
        glBufferData(GL_ARRAY_BUFFER, static_cast<GLsizeiptr>(merged.size() * sizeof(WorldVertex)), merged.data(),
                     GL_STREAM_DRAW);
        const std::vector<gl::InstanceData>& instances = frame.instances();
        glBindBuffer(GL_ARRAY_BUFFER, instanceBuffer.id());
        glBufferData(GL_ARRAY_BUFFER, static_cast<GLsizeiptr>(instances.size() * sizeof(gl::InstanceData)),
                     instances.data(), GL_STREAM_DRAW);
    }

    // The merged stream is in the world already: the instance rows read as the identity.
    void drawMerged(std::size_t first, std::size_t vertices) {
        if (vertices == 0) return;
        // Constant attribute values belong to the context, not to the vertex array, so they are
        // set again at every merged draw.
        glBindVertexArray(mergedArray.id());
        glVertexAttrib4f(shaders::kInstanceRow0 + 0, 1.0f, 0.0f, 0.0f, 0.0f);
        glVertexAttrib4f(shaders::kInstanceRow0 + 1, 0.0f, 1.0f, 0.0f, 0.0f);
        glVertexAttrib4f(shaders::kInstanceRow0 + 2, 0.0f, 0.0f, 1.0f, 0.0f);
        glVertexAttribI4ui(shaders::kHiddenFaces, 0, 0, 0, 0);  // left out as the stream was made
        glVertexAttrib1f(shaders::kFaceBit, 0.0f);
        draw(GL_TRIANGLES, static_cast<GLint>(first), static_cast<GLsizei>(vertices));
    }

    // A box around the camera's focus, shadowExtent wide and high and kShadowDepth long, seen
    // along the sun's direction. The eye sits half the depth, 110 units, before the focus, so
    // casters on both sides of it fit.
    Mat4 lightMatrix(const CameraView& camera) const {
        const Vec3 dir = env.sunDirection.normalized();
        // A look rotation needs an up vector that is not parallel to the direction. Within about 8
        // degrees of the vertical (cosine 0.99) the forward axis takes its place.
        const Quat facing = Quat::lookRotation(dir, std::abs(dir.y) > 0.99f ? Vec3::forward() : Vec3::up());
        // Snapping the focus to whole shadow texels keeps shadow edges still while the camera glides.
        const float texel = env.shadowExtent / static_cast<float>(std::max(env.shadowMapSize, 1));
        // Rounding has to happen along the map's own axes, so the focus is turned into the sun's
        // frame and back. Only x and y are rounded, as z runs along the light and moves no texel.
        // With an extent of 100 over 2000 texels a texel is 0.05, and x = 3.27 becomes 3.25.
        Vec3 focus = facing.inverse() * shadowFocus(camera);
        focus.x = std::round(focus.x / texel) * texel;
        focus.y = std::round(focus.y / texel) * texel;
        focus = facing * focus;
        const float half = env.shadowExtent * 0.5f;
        return Mat4::orthographic(-half, half, -half, half, 0.0f, kShadowDepth) *
               Mat4::view(focus - dir * (kShadowDepth * 0.5f), facing);
    }

    // Leaves the shadow map bound as the framebuffer; renderFrame() binds the scene's own
    // framebuffer and viewport afterwards.
    void shadowPass(const Mat4& light) {
        shadow.ensureSize(env.shadowMapSize);
        shadow.bindForDrawing();
        // Depth is only written while the depth test is on.
        glEnable(GL_DEPTH_TEST);
        glDepthFunc(GL_LEQUAL);
        // glClear skips the depth buffer while the mask is off, so this has to come first.
        glDepthMask(GL_TRUE);
        glClear(GL_DEPTH_BUFFER_BIT);
        // Every mesh is closed, so the surface nearest the sun is always one that faces it: the
        // faces turned away would only lose the depth test, and culling them leaves the same map.
        glEnable(GL_CULL_FACE);
        glFrontFace(GL_CW);
        glCullFace(GL_BACK);
        glEnable(GL_POLYGON_OFFSET_FILL);
        // Moves the stored depths away from the sun, by a fixed amount and by the slope, so that
        // rounding does not make lit surfaces shadow themselves.
        glPolygonOffset(1.5f, 3.0f);
        shadowCaster.use();
        shadowCaster.set("uLightViewProjection", light);
        for (const Batch& b : frame.batches()) {
            // Casters of merged batches are part of the merged stream and are drawn after the
            // loop; drawing them here too would do them twice.
            if (b.shadowCount == 0 || b.merged) continue;
            drawMesh(meshes.bindShadow(b.key, b.first), b.shadowCount);
        }
        // The vertices that cast shadows stand at the front of the merged stream.
        drawMerged(0, frame.mergedShadowVertices());
        // The offset would otherwise also apply to the filled triangles of the colour passes.
        glDisable(GL_POLYGON_OFFSET_FILL);
        glDisable(GL_CULL_FACE);
    }

    // Drawn after the opaque parts at the far plane, so that only the pixels they left uncovered
    // pay for the gradient, and only where the largest box face in view leaves room for it.
    void skyPass(const Mat4& viewProjection, const CameraView& camera, int width, int height) {
        // The `rf::` is needed because the member skyCorners hides the function of that name. The
        // corners come back as pairs of floats, and none at all means there is no sky to draw.
        rf::skyCorners(frame.hiddenFaces(), viewProjection, camera.position, width, height, skyCorners);
        if (recording) geometry.sky = skyCorners;
        if (skyCorners.empty()) return;
        glEnable(GL_DEPTH_TEST);
        // The sky lies at the depth the buffer was cleared to, so a test for strictly less would
        // reject it everywhere.
        glDepthFunc(GL_LEQUAL);
        glDepthMask(GL_FALSE);
        gl::setSkyUniforms(sky, env, viewProjection, camera.position);
        glBindVertexArray(skyArray.id());
        glBindBuffer(GL_ARRAY_BUFFER, skyBuffer.id());
        glBufferData(GL_ARRAY_BUFFER, static_cast<GLsizeiptr>(skyCorners.size() * sizeof(float)),
                     skyCorners.data(), GL_STREAM_DRAW);
        draw(GL_TRIANGLES, 0, static_cast<GLsizei>(skyCorners.size() / 2));
    }

    // Shared by the opaque and the translucent pass. It turns depth writes and culling on, so a
    // pass that wants otherwise has to change them after this call.
    void setUpLit(const Mat4& viewProjection, const Mat4& light, const CameraView& camera) {
        glEnable(GL_DEPTH_TEST);
        glDepthFunc(GL_LEQUAL);
        glDepthMask(GL_TRUE);
        glEnable(GL_CULL_FACE);
        // The engine's frame is left-handed, so outward faces wind clockwise on screen.
        glFrontFace(GL_CW);
        glCullFace(GL_BACK);
        gl::setLitUniforms(lit, env, viewProjection, light, camera.position, hasShadow);
        glActiveTexture(GL_TEXTURE0 + kShadowUnit);
        glBindTexture(GL_TEXTURE_2D, shadow.texture());
    }

    void opaquePass(const Mat4& viewProjection, const Mat4& light, const CameraView& camera) {
        // Counts until finish() below, which is called before the sky is drawn, so only opaque
        // fragments are in the number.
        const FragmentCount counting(countingFragments ? fragmentQuery.id() : 0u);
        setUpLit(viewProjection, light, camera);
        for (const Batch& b : frame.batches()) {
            if (b.translucent) break;  // sorted after every opaque batch
            // A batch can have casters and still nothing in the camera's view; its colour count is
            // then zero.
            if (b.merged || b.colourCount == 0) continue;
            drawMesh(meshes.bind(b.key, b.colourFirst), b.colourCount);
        }
        // The merged vertices in view run from mergedColourFirst() to the end of the stream.
        drawMerged(frame.mergedColourFirst(), frame.merged().size() - frame.mergedColourFirst());
        glDisable(GL_CULL_FACE);
        stats.opaqueFragments = counting.finish();
    }

    // See-through parts blend over the opaque ones and the sky, without writing depth.
    void translucentPass(const Mat4& viewProjection, const Mat4& light, const CameraView& camera) {
        const std::vector<Batch>& batches = frame.batches();
        // Relies on the batches being sorted with the translucent ones last: everything from the
        // first one on is drawn here, in batch order.
        const auto first = std::find_if(batches.begin(), batches.end(),
                                        [](const Batch& b) { return b.translucent; });
        if (first == batches.end()) return;
        setUpLit(viewProjection, light, camera);
        glEnable(GL_BLEND);
        // Colour blends over; alpha accumulates, so captured pictures stay opaque.
        glBlendFuncSeparate(GL_SRC_ALPHA, GL_ONE_MINUS_SRC_ALPHA, GL_ONE, GL_ONE_MINUS_SRC_ALPHA);
        // Must follow setUpLit(), which turns depth writes on. With them on, a see-through part
        // would hide others drawn after it and behind it.
        glDepthMask(GL_FALSE);
        for (auto b = first; b != batches.end(); ++b) {
            if (b->colourCount == 0) continue;
            drawMesh(meshes.bind(b->key, b->colourFirst), b->colourCount);
        }
        glDisable(GL_BLEND);
        // Writes go back on, as this pass may be the last to touch the mask before the next clear.
        glDepthMask(GL_TRUE);
        glDisable(GL_CULL_FACE);
    }

    // The overlays' vertices, world and UI, in one upload; false when there are none.
    bool uploadOverlays(int width, int height) {
        // The camera's own axes in the world, so that the particles' quads face it.
        const Vec3 right = snapshot.camera.rotation * Vec3::right();
        const Vec3 up = snapshot.camera.rotation * Vec3::up();
        worldOverlay.clear();
        worldOverlay.addTrails(snapshot.trails, snapshot.camera.position);
        worldOverlay.addParticles(snapshot.particles, right, up);
        worldOverlay.addLabels(snapshot.labels);
        uiOverlay.clear();
        uiOverlay.addUi(snapshot.ui);
        uiOverlay.addFlash(snapshot.flash, static_cast<float>(width), static_cast<float>(height));

        // World vertices first, UI behind them: uiOverlayPass() starts at the world's count. With
        // 12 of the world and 6 of the UI its draw covers 12 to 17.
        overlayVertices.assign(worldOverlay.vertices().begin(), worldOverlay.vertices().end());
        overlayVertices.insert(overlayVertices.end(), uiOverlay.vertices().begin(), uiOverlay.vertices().end());
        // The buffer then still holds an earlier frame's vertices, so the caller must skip both
        // overlay passes.
        if (overlayVertices.empty()) return false;
        glBindBuffer(GL_ARRAY_BUFFER, overlayBuffer.id());
        glBufferData(GL_ARRAY_BUFFER, static_cast<GLsizeiptr>(overlayVertices.size() * sizeof(OverlayVertex)),
                     overlayVertices.data(), GL_STREAM_DRAW);
        return true;
    }

    // Leaves blending on; uiOverlayPass() turns it off at the end. Both overlay passes call this,
    // as a blit and another framebuffer may come between them.
    void setUpOverlay() {
        glBindVertexArray(overlayArray.id());
        overlay.use();
        overlay.set("uFont", kFontUnit);
        glActiveTexture(GL_TEXTURE0 + kFontUnit);
        glBindTexture(GL_TEXTURE_2D, fontTexture.id());
        glEnable(GL_BLEND);
        // Colour blends over; alpha accumulates, so captured pictures stay opaque.
        glBlendFuncSeparate(GL_SRC_ALPHA, GL_ONE_MINUS_SRC_ALPHA, GL_ONE, GL_ONE_MINUS_SRC_ALPHA);
    }

    // Trails, particles and world texts, in the scene (depth-tested against it).
    void worldOverlayPass(const Mat4& viewProjection) {
        setUpOverlay();
        glEnable(GL_DEPTH_TEST);
        // Overlays are hidden by the scene but write no depth, so they do not cut holes into one
        // another.
        glDepthMask(GL_FALSE);
        overlay.set("uProjection", viewProjection);
        draw(GL_TRIANGLES, 0, static_cast<GLsizei>(worldOverlay.vertices().size()));
    }

    // The UI on top of everything, in screen pixels.
    void uiOverlayPass(int width, int height) {
        setUpOverlay();
        glDisable(GL_DEPTH_TEST);
        glDepthMask(GL_FALSE);
        // Screen pixels with y = 0 at the bottom: in a frame 1280 wide, x = 640 lands in the
        // middle of the view.
        overlay.set("uProjection", Mat4::orthographic(0.0f, static_cast<float>(width), 0.0f,
                                                      static_cast<float>(height), -1.0f, 1.0f));
        draw(GL_TRIANGLES, static_cast<GLint>(worldOverlay.vertices().size()),
             static_cast<GLsizei>(uiOverlay.vertices().size()));
        glDisable(GL_BLEND);
        glDepthMask(GL_TRUE);
    }

    // The scene drawn below full resolution, scaled up onto the frame (bilinear).
    void blitScene(unsigned framebuffer, int sceneWidth, int sceneHeight, int width, int height) {
        // Only colour is copied. Nothing after this needs the scene's depth, and GL allows linear
        // filtering for colour buffers alone.
        glBindFramebuffer(GL_READ_FRAMEBUFFER, sceneTarget.framebuffer());
        glBindFramebuffer(GL_DRAW_FRAMEBUFFER, framebuffer);
        glBlitFramebuffer(0, 0, sceneWidth, sceneHeight, 0, 0, width, height, GL_COLOR_BUFFER_BIT, GL_LINEAR);
        // Binds the frame for drawing and reading alike, at its full size, which the UI pass
        // counts on.
        glBindFramebuffer(GL_FRAMEBUFFER, framebuffer);
        glViewport(0, 0, width, height);
    }

    // The triangles each pass is about to draw, placed in the world as the GPU will place them.
    void record(int width, int height, const Mat4& viewProjection, const Mat4& light) {
        // Runs before the passes and fills everything but the sky and the overlays; skyPass() and
        // the end of renderFrame() add those once they are known.
        geometry.clear();
        geometry.width = width;
        geometry.height = height;
        geometry.environment = env;
        geometry.camera = snapshot.camera;
        geometry.viewProjection = viewProjection;
        geometry.light = light;
        geometry.shadow = hasShadow;
        geometry.fontTexture = fontTexture.id();
        const std::vector<gl::InstanceData>& instances = frame.instances();
        const std::vector<WorldVertex>& merged = frame.merged();
        for (const Batch& b : frame.batches()) {
            // Merged batches have no instances to place; their vertices are copied from the stream
            // below.
            if (b.merged) continue;
            const MeshData& mesh = meshes.get(b.key).cpu;
            if (hasShadow) {
                // A batch has separate instance ranges for the shadow map and for the picture,
                // since what the sun sees differs from what the camera sees.
                for (std::size_t i = b.first; i < b.first + b.shadowCount; ++i) {
                    appendWorldVertices(mesh, instances[i], instances[i].hiddenFaceBits(), geometry.shadowed);
                }
            }
            auto& colour = b.translucent ? geometry.translucent : geometry.opaque;
            for (std::size_t i = b.colourFirst; i < b.colourFirst + b.colourCount; ++i) {
                appendWorldVertices(mesh, instances[i], instances[i].hiddenFaceBits(), colour);
            }
        }
        // The same two ranges that shadowPass() and opaquePass() give to drawMerged(). Merged
        // vertices count as opaque in the picture.
        if (hasShadow)
            geometry.shadowed.insert(geometry.shadowed.end(), merged.begin(),
                                     merged.begin() + static_cast<std::ptrdiff_t>(frame.mergedShadowVertices()));
        geometry.opaque.insert(geometry.opaque.end(),
                               merged.begin() + static_cast<std::ptrdiff_t>(frame.mergedColourFirst()),
                               merged.end());
    }

    // Writes the time since the previous call into `ms`, so each pass ends where the next begins.
    // glFinish makes the GPU's work fall into the pass that caused it, at the price of a stall,
    // which is why it runs only while timing is on.
    void endPass(double& ms) {
        if (!timingPasses) return;
        glFinish();
        const auto now = std::chrono::steady_clock::now();
        ms = std::chrono::duration<double, std::milli>(now - passStart).count();
        passStart = now;
    }

    void renderFrame(Engine& engine, int width, int height, unsigned framebuffer) {
        stats = FrameStats{};
        stats.width = width;
        stats.height = height;
        // Leaves zeroed statistics and touches no GL state. A height of zero would also divide by
        // zero in the aspect below.
        if (width <= 0 || height <= 0) return;
        passStart = std::chrono::steady_clock::now();
        collectScene(engine, snapshot);
        const CameraView& camera = snapshot.camera;
        const float aspect = static_cast<float>(width) / static_cast<float>(height);
        const Mat4 viewProjection = Mat4::perspective(camera.fieldOfView, aspect, camera.nearClip,
                                                      camera.farClip) *
                                    Mat4::view(camera.position, camera.rotation);
        // Needed even when nothing casts a shadow, because the batches are laid out with it.
        const Mat4 light = lightMatrix(camera);
        buildBatches(viewProjection, light);
        endPass(stats.passes.collect);
        const std::vector<Batch>& batches = frame.batches();
        // Known only after buildBatches(), and needed from here on by record(), the shadow pass
        // and the lit uniforms.
        hasShadow = std::any_of(batches.begin(), batches.end(), [](const Batch& b) { return b.casters > 0; });
        if (recording) record(width, height, viewProjection, light);
        if (hasShadow) shadowPass(light);
        endPass(stats.passes.shadow);

        // Below full resolution the scene goes to a target of its own, scaled up before the UI.
        const int sceneWidth = std::max(1, static_cast<int>(std::lround(static_cast<float>(width) * sceneScale)));
        const int sceneHeight = std::max(1,
                                         static_cast<int>(std::lround(static_cast<float>(height) * sceneScale)));
        // Compares pixels, not the scale: a scale of 0.999 on a frame 100 by 100 still rounds to
        // 100, and the scene is then drawn straight into the frame.
        const bool scaled = sceneWidth != width || sceneHeight != height;
        stats.sceneWidth = sceneWidth;
        stats.sceneHeight = sceneHeight;
        if (scaled) sceneTarget.ensureSize(sceneWidth, sceneHeight);
        glBindFramebuffer(GL_FRAMEBUFFER, scaled ? sceneTarget.framebuffer() : framebuffer);
        glViewport(0, 0, sceneWidth, sceneHeight);
        // The clear obeys the mask, which an earlier frame or other code may have left off.
        glDepthMask(GL_TRUE);
        glClearColor(env.skyHorizon.r, env.skyHorizon.g, env.skyHorizon.b, 1.0f);
        glClear(GL_COLOR_BUFFER_BIT | GL_DEPTH_BUFFER_BIT);
        endPass(stats.passes.clear);
        opaquePass(viewProjection, light, camera);
        endPass(stats.passes.opaque);
        skyPass(viewProjection, camera, sceneWidth, sceneHeight);  // its margin is in the scene's pixels
        endPass(stats.passes.sky);
        translucentPass(viewProjection, light, camera);
        endPass(stats.passes.translucent);
        // Given the full frame's size, as the UI and the flash are drawn after scaling.
        const bool overlays = uploadOverlays(width, height);
        // Drawn before the blit, because these vertices are tested against the scene's depth,
        // which stays behind in its target.
        if (overlays) worldOverlayPass(viewProjection);
        if (scaled) blitScene(framebuffer, sceneWidth, sceneHeight, width, height);
        if (overlays) uiOverlayPass(width, height);
        endPass(stats.passes.overlay);
        if (recording) {
            geometry.worldOverlay = worldOverlay.vertices();
            geometry.uiOverlay = uiOverlay.vertices();
        }
        glBindVertexArray(0);

        stats.modelParts = snapshot.parts.size();
        for (const Batch& b : batches) {
            stats.partsDrawn += b.colourCount;
            // Without a shadow pass the casters laid out were not drawn, so they are not counted.
            if (hasShadow) stats.shadowCasters += b.shadowCount;
        }
        // Counts batches, translucent ones included.
        stats.meshKinds = batches.size();
        stats.particles = snapshot.particles.size();
        for (const TrailView& t : snapshot.trails) stats.trailPoints += t.points.size();
        stats.uiQuads = uiOverlay.quadCount();
    }

    Environment env;
    FrameStats stats;
    // Declared before the overlay batches, which are built from it.
    FontAtlas font;
    gl::ShaderProgram sky;
    gl::ShaderProgram lit;
    gl::ShaderProgram shadowCaster;
    gl::ShaderProgram overlay;
    gl::Object fontTexture;
    // Declared before `meshes`, whose initialiser takes it; members are built in the order they
    // are declared.
    gl::Object instanceBuffer = gl::Object::create(gl::Kind::Buffer);
    gl::Object skyArray = gl::Object::create(gl::Kind::VertexArray);
    gl::Object skyBuffer = gl::Object::create(gl::Kind::Buffer);
    gl::Object fragmentQuery = FragmentCount::makeQuery();
    gl::Object overlayArray = gl::Object::create(gl::Kind::VertexArray);
    gl::Object overlayBuffer = gl::Object::create(gl::Kind::Buffer);
    gl::Object mergedArray = gl::Object::create(gl::Kind::VertexArray);
    gl::Object mergedBuffer = gl::Object::create(gl::Kind::Buffer);
    gl::MeshLibrary meshes{instanceBuffer};
    gl::ShadowMap shadow;
    // Full-size target of renderToImage(); render() does not use it.
    gl::ColourTarget target;
    gl::ColourTarget sceneTarget;  // the scene below full resolution (sceneScale < 1)
    float sceneScale = 1.0f;
    // Set anew in each renderFrame(); the lit passes and record() read it.
    bool hasShadow = false;
    bool timingPasses = false;
    bool countingFragments = false;
    bool recording = false;
    FrameGeometry geometry;
    std::vector<float> skyCorners;
    std::chrono::steady_clock::time_point passStart;

    SceneSnapshot snapshot;
    FrameBatches frame;
    OverlayBatch worldOverlay{font};
    OverlayBatch uiOverlay{font};
    // World and UI vertices joined for the upload; kept as a member so that its memory is reused.
    std::vector<OverlayVertex> overlayVertices;
};

Renderer::Renderer(const RendererOptions& options) {
    // Checked first, so that an unfit context gives a clear error and not a failing shader or
    // texture.
    requireContext();
    impl_ = std::make_unique<Impl>(
        FontAtlas::load(options.fontPath.empty() ? FontAtlas::defaultFontPath() : options.fontPath));
}

Renderer::Renderer(FontAtlas font) {
    requireContext();
    impl_ = std::make_unique<Impl>(std::move(font));
}

// Moving hands over the pointer, so the font address held by the overlay batches stays good. The
// Renderer moved from has no Impl, and may then only be destroyed or assigned to.
Renderer::Renderer(Renderer&&) noexcept = default;
Renderer& Renderer::operator=(Renderer&&) noexcept = default;
Renderer::~Renderer() = default;

// Framebuffer 0 is the context's default one, normally the window.
void Renderer::render(Engine& engine, int width, int height) { impl_->renderFrame(engine, width, height, 0); }

Image Renderer::renderToImage(Engine& engine, int width, int height) {
    Image image;
    renderToImage(engine, width, height, image);
    return image;
}

// Reuses the memory of `into` from call to call. A size of zero or less gives an empty image and
// leaves the last frame's statistics as they were.
void Renderer::renderToImage(Engine& engine, int width, int height, Image& into) {
    if (width <= 0 || height <= 0) {
        into = Image{};
        return;
    }
    impl_->target.ensureSize(width, height);
    impl_->renderFrame(engine, width, height, impl_->target.framebuffer());
    into.width = width;
    into.height = height;
    // Four bytes a pixel, rows without padding, which matches the pack alignment set below.
    into.rgba.resize(static_cast<std::size_t>(width) * static_cast<std::size_t>(height) * 4);
    glBindFramebuffer(GL_FRAMEBUFFER, impl_->target.framebuffer());
    glPixelStorei(GL_PACK_ALIGNMENT, 1);
    // Waits until the GPU has drawn the frame. The bottom row comes first.
    glReadPixels(0, 0, width, height, GL_RGBA, GL_UNSIGNED_BYTE, into.rgba.data());
    glBindFramebuffer(GL_FRAMEBUFFER, 0);
}

const FrameStats& Renderer::lastFrameStats() const { return impl_->stats; }
void Renderer::timePasses(bool on) { impl_->timingPasses = on; }
// Values outside the range are moved to its nearest end, so 1 is full resolution and the scene is
// never drawn larger than the frame.
void Renderer::setSceneScale(float scale) { impl_->sceneScale = std::clamp(scale, kLeastSceneScale, 1.0f); }
float Renderer::sceneScale() const { return impl_->sceneScale; }
bool Renderer::canCountFragments() { return FragmentCount::available(); }
// Stays off where the context cannot count, whatever the caller asks for.
void Renderer::countFragments(bool on) { impl_->countingFragments = on && FragmentCount::available(); }
// Turning it off keeps the last recorded geometry as it is.
void Renderer::recordGeometry(bool on) { impl_->recording = on; }
const FrameGeometry& Renderer::lastGeometry() const { return impl_->geometry; }
// The next frame drawn uses what is changed here.
Environment& Renderer::environment() { return impl_->env; }
const Environment& Renderer::environment() const { return impl_->env; }

}  // namespace rf
