/*
 * Pairs each kind of OpenGL object with the call that makes it and the call that deletes it. An id
 * of 0 means nothing is held, so a moved-from object has nothing left to delete.
 */
#include "engine/render/gl_object.hpp"

#include "engine/render/gl_api.hpp"

#include <utility>

namespace rf::gl {

// The old name is deleted before the new one is taken, or it would leak. The self check keeps an
// object from deleting the name it is about to keep.
Object& Object::operator=(Object&& other) noexcept {
    if (this != &other) {
        release();
        kind_ = other.kind_;
        id_ = std::exchange(other.id_, 0);
    }
    return *this;
}

// Kind::Shader comes back holding 0, so it tests false.
Object Object::create(Kind kind) {
    GLuint id = 0;
    switch (kind) {
        case Kind::Buffer: glGenBuffers(1, &id); break;
        case Kind::VertexArray: glGenVertexArrays(1, &id); break;
        case Kind::Texture: glGenTextures(1, &id); break;
        case Kind::Framebuffer: glGenFramebuffers(1, &id); break;
        case Kind::Renderbuffer: glGenRenderbuffers(1, &id); break;
        case Kind::Program: id = glCreateProgram(); break;
        case Kind::Shader: break;  // made by the shader compiler, which knows its stage
        case Kind::Query: glGenQueries(1, &id); break;
    }
    return {kind, id};
}

void Object::release() {
    if (id_ == 0) return;
    switch (kind_) {
        case Kind::Buffer: glDeleteBuffers(1, &id_); break;
        case Kind::VertexArray: glDeleteVertexArrays(1, &id_); break;
        case Kind::Texture: glDeleteTextures(1, &id_); break;
        case Kind::Framebuffer: glDeleteFramebuffers(1, &id_); break;
        case Kind::Renderbuffer: glDeleteRenderbuffers(1, &id_); break;
        case Kind::Program: glDeleteProgram(id_); break;
        case Kind::Shader: glDeleteShader(id_); break;
        case Kind::Query: glDeleteQueries(1, &id_); break;
    }
    // Zeroed so that a second release() deletes nothing.
    id_ = 0;
}

}  // namespace rf::gl
