#pragma once
// The window build on SDL's offscreen driver, driven by scripted device events: an offscreen
// window and renderer, a data folder of the test's own, and a session run through steps that each
// wait for something to be true, then act.

#include <unistd.h>

#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>
#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <functional>
#include <optional>
#include <string>
#include <vector>

#include "app/window_session.hpp"
#include "engine/core/scene.hpp"
#include "engine/platform/window.hpp"
#include "engine/render/renderer.hpp"
#include "engine/tween/tween_system.hpp"
#include "engine/ui/ui_canvas.hpp"
#include "engine/ui/ui_rect.hpp"

namespace rf::app {

// A recording or trace file, line by line.
inline std::vector<std::string> readLines(const std::filesystem::path& path) {
    std::ifstream in(path);
    std::vector<std::string> lines;
    for (std::string line; std::getline(in, line);) lines.push_back(line);
    return lines;
}

class WindowSessionFixture : public testing::Test {
protected:
    struct Step {
        std::string what;             // for the failure message
        std::function<bool()> ready;  // checked after every frame
        std::function<void()> act = [] {};
    };

    void SetUp() override {
        setenv("SDL_VIDEODRIVER", "offscreen", 1);
        dir = std::filesystem::path(testing::TempDir()) /
              ("ringfence_" + std::to_string(::getpid()) + "_" +
               std::string(testing::UnitTest::GetInstance()->current_test_info()->name()));
        std::filesystem::remove_all(dir);
        std::filesystem::create_directories(dir);
        options.dataDir = (dir / "data").string();
        WindowOptions windowOptions;
        windowOptions.offscreen = true;
        windowOptions.vsync = false;
        std::string whyNot;
        window = Window::open(windowOptions, &whyNot);
        ASSERT_TRUE(window.has_value()) << whyNot;
        renderer.emplace();
    }

    void start() {
        session.emplace(options, *window, *renderer);
        session->engine().trace().keepInMemory();
    }

    // Runs the session until every step has happened, in order, or `maxFrames` frames went by. At
    // most one step acts after each frame, so what it pushed is pumped before the next is checked.
    void run(std::vector<Step> steps, int maxFrames = 3000) {
        if (!session) start();
        std::size_t next = 0;
        int frame = 0;
        session->run([&] {
            ++frame;
            if (next < steps.size() && steps[next].ready()) steps[next++].act();
            return next < steps.size() && frame < maxFrames;
        });
        ASSERT_EQ(next, steps.size()) << "never got to: " << (next < steps.size() ? steps[next].what : "");
    }

    Engine& engine() { return session->engine(); }
    [[nodiscard]] long traced(const std::string& type, const std::string& also = {}) {
        const auto& lines = engine().trace().lines();
        return std::count_if(lines.begin(), lines.end(), [&](const std::string& l) {
            return l.find("\"type\":\"" + type + "\"") != std::string::npos && l.find(also) != std::string::npos;
        });
    }
    [[nodiscard]] bool shown(const std::string& path) {
        SceneObject* object = engine().scene().find(path);
        return object != nullptr && object->activeInHierarchy();
    }
    // Shown, grown to full size and still (an out-bounce passes through full size on its way):
    // keys tap a panel's button only then.
    [[nodiscard]] bool shownAtFullSize(const std::string& path) {
        if (!shown(path)) return false;
        const auto* tweens = engine().subsystem<TweenSystem>();
        for (SceneObject* o = engine().scene().find(path); o != nullptr && o->getComponent<UiCanvas>() == nullptr;
             o = o->parent()) {
            if (std::abs(o->transform().localScale().x - 1.0f) > 1e-3f) return false;
            if (tweens != nullptr && tweens->isTweening(*o)) return false;
        }
        return true;
    }
    // The centre of a UI element, in drawable pixels from the bottom left.
    [[nodiscard]] Vec2 centreOf(const std::string& path) {
        const ScreenRect r = engine().scene().find(path)->getComponent<UiRect>()->screenRect();
        return {(r.min.x + r.max.x) * 0.5f, (r.min.y + r.max.y) * 0.5f};
    }
    // A mouse click there (the offscreen window's units are its drawable pixels).
    void click(Vec2 at) {
        const int x = static_cast<int>(at.x);
        const int y = window->drawableHeight() - static_cast<int>(at.y);
        window->pushMouseButton(true, x, y);
        window->pushMouseButton(false, x, y);
    }
    void clickOn(const std::string& path) { click(centreOf(path)); }
    void press(Key key) {
        window->pushKey(key, true);
        window->pushKey(key, false);
    }
    void pressNamed(const std::string& name) {
        window->pushKeyNamed(name, true);
        window->pushKeyNamed(name, false);
    }

    std::filesystem::path dir;
    Options options;
    std::optional<Window> window;
    std::optional<Renderer> renderer;
    std::optional<WindowSession> session;  // last in, first out: before the window and renderer
};

}  // namespace rf::app
