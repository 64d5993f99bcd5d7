#pragma once
// The least a frame can cost in this context: one full-screen quad with a trivial shader into an
// offscreen target of the frame's size, read back as a capture is. Benchmarks weigh the real
// frame against it. Needs a current GL context, as Renderer does.

#include <memory>

namespace rf {

class FillFloor {
public:
    FillFloor();
    FillFloor(const FillFloor&) = delete;
    FillFloor& operator=(const FillFloor&) = delete;
    ~FillFloor();

    // Draws and reads back one frame of width × height; returns a pixel so it cannot be skipped.
    unsigned drawAndReadBack(int width, int height);

private:
    struct Impl;
    std::unique_ptr<Impl> impl_;
};

}  // namespace rf
