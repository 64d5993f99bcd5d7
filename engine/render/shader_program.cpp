/*
 * Builds a GL program from two GLSL strings and uploads uniforms to it by name. The constructor
 * compiles both stages behind a shared prefix, links them and throws with the driver's log if
 * either step fails, so a constructed object holds a linked program. Setters find their uniform
 * through a cache filled on first use. They write to whichever program is current, so use() has to
 * come before set().
 */
#include "engine/render/shader_program.hpp"

#include "engine/render/gl_api.hpp"

#include <stdexcept>
#include <vector>

namespace rf::gl {
namespace {

#ifdef __EMSCRIPTEN__
// GLSL wants the version directive ahead of everything else, so shader sources must not carry
// their own.
constexpr std::string_view kVersionLine = "#version 300 es\n";
#else
constexpr std::string_view kVersionLine = "#version 330 core\n";
#endif
// Harmless on desktop, required by ES for fragment shaders.
constexpr std::string_view kPrecision = "precision highp float;\nprecision highp sampler2DShadow;\n";

Object compile(GLenum stage, std::string_view source, const std::string& name) {
    Object shader(Kind::Shader, glCreateShader(stage));
    // The prefix is three lines long, so line numbers in the driver's log run three ahead of the
    // source string's.
    const std::string full = std::string(kVersionLine) + std::string(kPrecision) + std::string(source);
    const char* text = full.c_str();
    glShaderSource(shader.id(), 1, &text, nullptr);
    glCompileShader(shader.id());
    GLint ok = GL_FALSE;
    glGetShaderiv(shader.id(), GL_COMPILE_STATUS, &ok);
    if (ok != GL_TRUE) {
        GLint length = 0;
        glGetShaderiv(shader.id(), GL_INFO_LOG_LENGTH, &length);
        // A driver may report a log length of 0; one zeroed char still makes log.data() a valid
        // empty string.
        std::vector<char> log(static_cast<std::size_t>(std::max(length, 1)));
        glGetShaderInfoLog(shader.id(), length, nullptr, log.data());
        throw std::runtime_error("shader '" + name + "' (" + (stage == GL_VERTEX_SHADER ? "vertex" : "fragment") +
                                 ") did not compile: " + log.data());
    }
    return shader;
}

}  // namespace

ShaderProgram::ShaderProgram(std::string_view name, std::string_view vertexSource, std::string_view fragmentSource)
    : name_(name), program_(Object::create(Kind::Program)) {
    const Object vertex = compile(GL_VERTEX_SHADER, vertexSource, name_);
    const Object fragment = compile(GL_FRAGMENT_SHADER, fragmentSource, name_);
    glAttachShader(program_.id(), vertex.id());
    glAttachShader(program_.id(), fragment.id());
    glLinkProgram(program_.id());
    // The linked program keeps its own executable, and a shader left attached would outlive its
    // deletion until the program went too.
    glDetachShader(program_.id(), vertex.id());
    glDetachShader(program_.id(), fragment.id());
    GLint ok = GL_FALSE;
    glGetProgramiv(program_.id(), GL_LINK_STATUS, &ok);
    if (ok != GL_TRUE) {
        GLint length = 0;
        glGetProgramiv(program_.id(), GL_INFO_LOG_LENGTH, &length);
        std::vector<char> log(static_cast<std::size_t>(std::max(length, 1)));
        glGetProgramInfoLog(program_.id(), length, nullptr, log.data());
        throw std::runtime_error("shader '" + name_ + "' did not link: " + log.data());
    }
}

void ShaderProgram::use() const { glUseProgram(program_.id()); }

int ShaderProgram::location(std::string_view uniform) const {
    const std::string key(uniform);
    if (auto it = locations_.find(key); it != locations_.end()) return it->second;
    const int where = glGetUniformLocation(program_.id(), key.c_str());
    // A name the linker dropped or never saw gives -1, which is cached too; glUniform calls ignore
    // -1 silently, so a misspelt uniform raises no error.
    locations_.emplace(key, where);
    return where;
}

void ShaderProgram::set(std::string_view uniform, float value) const { glUniform1f(location(uniform), value); }
void ShaderProgram::set(std::string_view uniform, int value) const { glUniform1i(location(uniform), value); }
void ShaderProgram::set(std::string_view uniform, const Vec3& v) const {
    glUniform3f(location(uniform), v.x, v.y, v.z);
}
void ShaderProgram::set(std::string_view uniform, const Color& c) const {
    glUniform4f(location(uniform), c.r, c.g, c.b, c.a);
}
// GL_FALSE means no transpose: data() has to supply the sixteen floats column by column.
void ShaderProgram::set(std::string_view uniform, const Mat4& m) const {
    glUniformMatrix4fv(location(uniform), 1, GL_FALSE, m.data());
}

}  // namespace rf::gl
