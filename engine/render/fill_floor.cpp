/*
 * Fills an offscreen target with one flat-coloured triangle and copies the result back to main
 * memory. The GL objects and the pixel buffer live in Impl and are reused from call to call, so
 * repeated frames of one size do not allocate the buffer again.
 */
#include "engine/render/fill_floor.hpp"

#include <vector>

#include "engine/render/framebuffers.hpp"
#include "engine/render/gl_api.hpp"
#include "engine/render/shader_program.hpp"

namespace rf {
namespace {

// A triangle that covers the screen, made from the vertex index: no buffer to read.
constexpr const char* kVertex = R"(
void main() {
    vec2 p = vec2(float((gl_VertexID & 1) * 4 - 1), float((gl_VertexID & 2) * 2 - 1));
    gl_Position = vec4(p, 0.0, 1.0);
}
)";

constexpr const char* kFragment = R"(
precision mediump float;
out vec4 colour;
void main() { colour = vec4(0.4, 0.6, 0.8, 1.0); }
)";

}  // namespace

struct FillFloor::Impl {
    gl::ShaderProgram program{"fill floor", kVertex, kFragment};
    // Holds no attributes, but a core profile refuses to draw without a bound vertex array.
    gl::Object vertexArray = gl::Object::create(gl::Kind::VertexArray);
    gl::ColourTarget target;
    std::vector<unsigned char> pixels;
};

FillFloor::FillFloor() : impl_(std::make_unique<Impl>()) {}

FillFloor::~FillFloor() = default;

unsigned FillFloor::drawAndReadBack(int width, int height) {
    Impl& f = *impl_;
    f.target.ensureSize(width, height);
    glBindFramebuffer(GL_FRAMEBUFFER, f.target.framebuffer());
    glViewport(0, 0, width, height);
    glDisable(GL_DEPTH_TEST);
    glClearColor(0, 0, 0, 1);
    glClear(GL_COLOR_BUFFER_BIT | GL_DEPTH_BUFFER_BIT);
    f.program.use();
    glBindVertexArray(f.vertexArray.id());
    glDrawArrays(GL_TRIANGLES, 0, 3);
    glBindVertexArray(0);
    f.pixels.resize(static_cast<std::size_t>(width) * static_cast<std::size_t>(height) * 4);
    glPixelStorei(GL_PACK_ALIGNMENT, 1);
    // Reading into main memory waits until the drawing is done, so a caller's timing includes it.
    glReadPixels(0, 0, width, height, GL_RGBA, GL_UNSIGNED_BYTE, f.pixels.data());
    glBindFramebuffer(GL_FRAMEBUFFER, 0);
    // Width and height must be positive, or there is no byte here to return.
    return f.pixels[f.pixels.size() / 2];
}

}  // namespace rf
