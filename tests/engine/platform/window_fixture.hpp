#pragma once
// An offscreen 540 × 1170 window and an engine with pointer input, for driving the window build
// with scripted device events.

#include <gtest/gtest.h>

#include <cstdlib>
#include <optional>
#include <string>

#include "engine/core/engine.hpp"
#include "engine/input/pointer_input.hpp"
#include "engine/platform/window.hpp"

namespace rf::test {

class WindowFixture : public testing::Test {
protected:
    void SetUp() override {
        setenv("SDL_VIDEODRIVER", "offscreen", 1);
        WindowOptions options;
        options.offscreen = true;
        options.vsync = false;
        std::string whyNot;
        window = Window::open(options, &whyNot);
        ASSERT_TRUE(window.has_value()) << whyNot;
    }

    // One pump of the window's events, then one engine frame that latches them.
    bool pumpAndFrame() {
        const bool open = window->pumpEvents(input);
        engine.frame(1.0 / 60.0);
        return open;
    }

    Engine engine;
    PointerInput& input = engine.addSubsystem<PointerInput>();
    std::optional<Window> window;
};

}  // namespace rf::test
