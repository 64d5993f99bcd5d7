#pragma once
// The fragments a stretch of drawing shades, counted by a pipeline-statistics query
// (GL_ARB_pipeline_statistics_query): a desktop tool for benchmarks, absent from OpenGL ES and
// WebGL, where available() is false and nothing is counted.

#include <cstdint>

#include "engine/render/gl_object.hpp"

namespace rf {

class FragmentCount {
public:
    [[nodiscard]] static bool available();
    // A query object for the counts, or an empty one where they cannot be had.
    [[nodiscard]] static gl::Object makeQuery();

    // Counts from here to finish() with `query`; a query of 0 counts nothing.
    explicit FragmentCount(unsigned query);
    FragmentCount(const FragmentCount&) = delete;
    FragmentCount& operator=(const FragmentCount&) = delete;
    ~FragmentCount();

    // Waits for the GPU and gives the fragment shader's invocations since the start (0 without a query).
    [[nodiscard]] std::uint64_t finish() const;

private:
    unsigned query_;
    mutable bool running_;
};

}  // namespace rf
