#pragma once
// Owns one OpenGL object name and deletes it with the right call. Move-only; the GL context must
// be current whenever one is created or destroyed. (GL names are plain unsigned ints, so this
// header needs no GL header.)

namespace rf::gl {

enum class Kind { Buffer, VertexArray, Texture, Framebuffer, Renderbuffer, Program, Shader, Query };

class Object {
public:
    Object() = default;
    Object(Kind kind, unsigned id) : kind_(kind), id_(id) {}
    Object(Object&& other) noexcept : kind_(other.kind_), id_(other.id_) { other.id_ = 0; }
    Object& operator=(Object&& other) noexcept;
    Object(const Object&) = delete;
    Object& operator=(const Object&) = delete;
    ~Object() { release(); }

    // A new object of this kind (not for shaders and programs, which need more to make).
    [[nodiscard]] static Object create(Kind kind);

    [[nodiscard]] unsigned id() const { return id_; }
    [[nodiscard]] explicit operator bool() const { return id_ != 0; }

private:
    void release();

    Kind kind_ = Kind::Buffer;
    unsigned id_ = 0;
};

}  // namespace rf::gl
