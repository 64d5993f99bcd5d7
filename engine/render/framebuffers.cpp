/*
 * Builds the offscreen targets: a depth-only texture for shadows and a colour and depth pair of
 * renderbuffers. Each ensureSize() does nothing while the size is unchanged, else it makes new
 * attachments and a new framebuffer and checks them. A rebuild leaves the new framebuffer bound
 * and an early return binds nothing, so callers cannot count on the binding afterwards.
 */
#include "engine/render/framebuffers.hpp"

#include "engine/render/gl_api.hpp"

#include <stdexcept>
#include <string>

namespace rf::gl {
namespace {

// Checks whichever framebuffer is bound, so it has to run after the attachments are made and
// before anything else is bound.
void checkComplete(const char* what) {
    const GLenum status = glCheckFramebufferStatus(GL_FRAMEBUFFER);
    if (status != GL_FRAMEBUFFER_COMPLETE) {
        throw std::runtime_error(std::string(what) + " framebuffer is incomplete (status " +
                                 std::to_string(status) + ")");
    }
}

}  // namespace

void ShadowMap::ensureSize(int size) {
    if (size == size_ && framebuffer_) return;
    size_ = size;
    depth_ = Object::create(Kind::Texture);
    glBindTexture(GL_TEXTURE_2D, depth_.id());
    glTexImage2D(GL_TEXTURE_2D, 0, GL_DEPTH_COMPONENT24, size, size, 0, GL_DEPTH_COMPONENT, GL_UNSIGNED_INT,
                 nullptr);
    glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_MIN_FILTER, GL_LINEAR);
    glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_MAG_FILTER, GL_LINEAR);
    glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_WRAP_S, GL_CLAMP_TO_EDGE);
    glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_WRAP_T, GL_CLAMP_TO_EDGE);
    // Makes a shadow sampler return the result of comparing its reference with the stored depth: 1
    // where the reference is less or equal, else 0.
    glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_COMPARE_MODE, GL_COMPARE_REF_TO_TEXTURE);
    glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_COMPARE_FUNC, GL_LEQUAL);
    framebuffer_ = Object::create(Kind::Framebuffer);
    glBindFramebuffer(GL_FRAMEBUFFER, framebuffer_.id());
    glFramebufferTexture2D(GL_FRAMEBUFFER, GL_DEPTH_ATTACHMENT, GL_TEXTURE_2D, depth_.id(), 0);
    // There is no colour attachment, so drawing and reading colour are switched off; some desktop
    // drivers otherwise report the framebuffer as incomplete. The setting belongs to the
    // framebuffer and is needed once.
    const GLenum none = GL_NONE;
    glDrawBuffers(1, &none);
    glReadBuffer(GL_NONE);
    checkComplete("shadow map");
}

void ShadowMap::bindForDrawing() const {
    glBindFramebuffer(GL_FRAMEBUFFER, framebuffer_.id());
    // The viewport is not part of the framebuffer's state, so the next pass has to set its own.
    glViewport(0, 0, size_, size_);
}

void ColourTarget::ensureSize(int width, int height) {
    if (width == width_ && height == height_ && framebuffer_) return;
    width_ = width;
    height_ = height;
    // Renderbuffers cannot be sampled by a shader; the picture leaves by a blit or a pixel read.
    colour_ = Object::create(Kind::Renderbuffer);
    glBindRenderbuffer(GL_RENDERBUFFER, colour_.id());
    glRenderbufferStorage(GL_RENDERBUFFER, GL_RGBA8, width, height);
    depth_ = Object::create(Kind::Renderbuffer);
    glBindRenderbuffer(GL_RENDERBUFFER, depth_.id());
    glRenderbufferStorage(GL_RENDERBUFFER, GL_DEPTH_COMPONENT24, width, height);
    framebuffer_ = Object::create(Kind::Framebuffer);
    glBindFramebuffer(GL_FRAMEBUFFER, framebuffer_.id());
    glFramebufferRenderbuffer(GL_FRAMEBUFFER, GL_COLOR_ATTACHMENT0, GL_RENDERBUFFER, colour_.id());
    glFramebufferRenderbuffer(GL_FRAMEBUFFER, GL_DEPTH_ATTACHMENT, GL_RENDERBUFFER, depth_.id());
    checkComplete("offscreen colour");
}

}  // namespace rf::gl
