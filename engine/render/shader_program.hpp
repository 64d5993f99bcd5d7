#pragma once
// A linked vertex + fragment program with its uniforms looked up by name. Sources are written for
// GLSL 3.30 core and OpenGL ES 3.00 alike; the version line is added here, so that moving to ES is
// a change of one prefix.

#include <string>
#include <string_view>
#include <unordered_map>

#include "engine/core/color.hpp"
#include "engine/core/math.hpp"
#include "engine/render/gl_object.hpp"
#include "engine/render/mat4.hpp"

namespace rf::gl {

class ShaderProgram {
public:
    // Throws std::runtime_error with the compiler's log and the program's name on failure.
    ShaderProgram(std::string_view name, std::string_view vertexSource, std::string_view fragmentSource);

    void use() const;
    void set(std::string_view uniform, float value) const;
    void set(std::string_view uniform, int value) const;
    void set(std::string_view uniform, const Vec3& value) const;
    void set(std::string_view uniform, const Color& value) const;
    void set(std::string_view uniform, const Mat4& value) const;

private:
    [[nodiscard]] int location(std::string_view uniform) const;

    std::string name_;
    Object program_;
    mutable std::unordered_map<std::string, int> locations_;
};

}  // namespace rf::gl
