#pragma once
// Render targets other than the window: the sun's shadow map and the offscreen colour target
// that captures are drawn into.

#include "engine/render/gl_object.hpp"

namespace rf::gl {

// A square depth texture sampled with hardware comparison (sampler2DShadow).
class ShadowMap {
public:
    void ensureSize(int size);
    void bindForDrawing() const;
    [[nodiscard]] unsigned texture() const { return depth_.id(); }
    [[nodiscard]] int size() const { return size_; }

private:
    Object framebuffer_;
    Object depth_;
    int size_ = 0;
};

// Colour and depth renderbuffers of one size, remade when the size changes.
class ColourTarget {
public:
    void ensureSize(int width, int height);
    [[nodiscard]] unsigned framebuffer() const { return framebuffer_.id(); }

private:
    Object framebuffer_;
    Object colour_;
    Object depth_;
    int width_ = 0;
    int height_ = 0;
};

}  // namespace rf::gl
