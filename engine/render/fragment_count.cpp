#include "engine/render/fragment_count.hpp"

#include "engine/render/gl_api.hpp"

namespace rf {

#if defined(GL_FRAGMENT_SHADER_INVOCATIONS_ARB) && !defined(__EMSCRIPTEN__)

bool FragmentCount::available() {
    // Asked once and kept for the whole run, so the first call needs a current GL context.
    static const bool has = gl::desktopContext() && epoxy_has_gl_extension("GL_ARB_pipeline_statistics_query");
    return has;
}

gl::Object FragmentCount::makeQuery() { return available() ? gl::Object::create(gl::Kind::Query) : gl::Object(); }

FragmentCount::FragmentCount(unsigned query) : query_(query), running_(query != 0) {
    if (running_) glBeginQuery(GL_FRAGMENT_SHADER_INVOCATIONS_ARB, query_);
}

FragmentCount::~FragmentCount() {
    if (running_) glEndQuery(GL_FRAGMENT_SHADER_INVOCATIONS_ARB);
}

std::uint64_t FragmentCount::finish() const {
    if (!running_) return 0;
    glEndQuery(GL_FRAGMENT_SHADER_INVOCATIONS_ARB);
    // Keeps the destructor from ending the query a second time; another finish() then gives 0.
    running_ = false;
    GLuint64 count = 0;
    glGetQueryObjectui64v(query_, GL_QUERY_RESULT, &count);
    return count;
}

#else

bool FragmentCount::available() { return false; }
gl::Object FragmentCount::makeQuery() { return {}; }
FragmentCount::FragmentCount(unsigned) : query_(0), running_(false) {}
FragmentCount::~FragmentCount() = default;
std::uint64_t FragmentCount::finish() const { return running_ ? query_ : 0; }  // never running here

#endif

}  // namespace rf
