// The game in a browser page: the same game as the window build, on the page's canvas, its frames
// called by the page, the player's data kept by the browser. The address may carry:
//   ?trace=1       the event trace, written to /tmp/ringfence-trace.jsonl in the page's file system
//   ?autopilot=1   the bot plays a demo until the player touches the screen
//   ?level=N       the first tap plays level N;  ?seed=N  the seed of the game's random numbers
//   ?scale=S       the 3D scene at S (0.25 to 1) of the canvas's pixels; by default, what the frame
//                  times say the device sustains
//   ?stats=1       the frame's time and the scene's resolution over the page (page.js)
#include <charconv>
#include <chrono>
#include <cstdio>
#include <cstdlib>
#include <exception>
#include <memory>
#include <optional>
#include <string>
#include <utility>

#include "app/command_line.hpp"
#include "app/window_session.hpp"
#include "engine/core/engine.hpp"
#include "engine/core/scene.hpp"
#include "engine/core/scene_object.hpp"
#include "engine/core/transform.hpp"
#include "engine/input/on_screen_joystick.hpp"
#include "engine/platform/browser/browser_loop.hpp"
#include "engine/platform/browser/browser_page.hpp"
#include "engine/platform/browser/browser_storage.hpp"
#include "engine/platform/window.hpp"
#include "engine/render/font_atlas.hpp"
#include "engine/render/renderer.hpp"
#include "engine/ui/ui_rect.hpp"
#include "engine/ui/ui_text.hpp"

namespace {

constexpr const char* kDataFolder = "/data";
constexpr const char* kTraceFile = "/tmp/ringfence-trace.jsonl";

std::optional<long long> number(const std::optional<std::string>& text) {
    if (!text) return std::nullopt;
    long long value = 0;
    const auto [end, error] = std::from_chars(text->data(), text->data() + text->size(), value);
    if (error != std::errc{} || end != text->data() + text->size()) return std::nullopt;
    return value;
}

rf::app::Options pageOptions() {
    rf::app::Options options;
    options.command = rf::app::Command::Play;
    options.dataDir = kDataFolder;
    if (rf::browser_page::parameter("trace") == "1") options.trace = kTraceFile;
    options.autopilot = rf::browser_page::parameter("autopilot") == "1";
    if (const auto level = number(rf::browser_page::parameter("level"));
        level && *level >= 1 && *level <= 1000000) {
        options.level = static_cast<int>(*level);
    }
    if (const auto seed = number(rf::browser_page::parameter("seed")); seed && *seed >= 0) {
        options.seed = static_cast<std::uint64_t>(*seed);
    }
    options.renderScaleAuto = true;
    if (const auto scale = rf::browser_page::parameter("scale")) {
        char* end = nullptr;
        const double value = std::strtod(scale->c_str(), &end);
        if (end != scale->c_str() && *end == '\0' && value >= rf::Renderer::kLeastSceneScale && value <= 1.0) {
            options.renderScaleAuto = false;
            options.renderScale = static_cast<float>(value);
        }
    }
    return options;
}

// Everything the page's frames use, owned by the browser loop.
struct PageGame {
    rf::Window window;
    // The page ships the baked atlas alone, not the font it was baked from.
    rf::Renderer renderer{rf::FontAtlas::loadBaked(rf::FontAtlas::bakedAtlasPath())};
    std::unique_ptr<rf::app::WindowSession> session;
    std::unique_ptr<rf::WindowLoop> loop;
    bool shown = false;
    double stepSeconds = 0.0;  // the game's own time in frames since last asked (not the page's wait)
    int steps = 0;
    // The same for the page's stats: the game's time, and the time from frame to frame.
    double statsStepSeconds = 0.0;
    double statsPeriodSeconds = 0.0;
    int statsFrames = 0;
    std::optional<std::chrono::steady_clock::time_point> lastFrame;

    explicit PageGame(rf::Window w) : window(std::move(w)) {}

    bool frame() {
        const auto start = std::chrono::steady_clock::now();
        const bool more = loop->step();
        const double took = std::chrono::duration<double>(std::chrono::steady_clock::now() - start).count();
        stepSeconds += took;
        ++steps;
        if (lastFrame) {
            statsStepSeconds += took;
            statsPeriodSeconds += std::chrono::duration<double>(start - *lastFrame).count();
            ++statsFrames;
        }
        lastFrame = start;
        if (!shown) {
            shown = true;
            rf::browser_page::firstFrameShown();
        }
        rf::browser_storage::persistIfChanged();
        return more;
    }
};

void startGame() {
    try {
        rf::WindowOptions windowOptions;
        windowOptions.title = "Ringfence";
        std::string whyNot;
        auto window = rf::Window::open(windowOptions, &whyNot);
        if (!window) {
            rf::showBrowserFailure("This browser gives no WebGL 2, which the game draws with (" + whyNot + ").");
            return;
        }
        auto game = std::make_shared<PageGame>(std::move(*window));
        game->session = std::make_unique<rf::app::WindowSession>(pageOptions(), game->window, game->renderer);
        game->loop = game->session->loop();
        const std::weak_ptr<PageGame> running = game;
        rf::browser_page::answer("time", [running](const std::string&) {
            const auto g = running.lock();
            return g ? std::to_string(g->session->engine().time().time) : std::string();
        });
        rf::browser_page::answer("paused", [running](const std::string&) {
            const auto g = running.lock();
            return std::string(g && g->session->paused() ? "1" : "0");
        });
        rf::browser_page::answer("position", [running](const std::string& path) {
            const auto g = running.lock();
            const rf::SceneObject* object = g ? g->session->engine().scene().find(path) : nullptr;
            if (object == nullptr) return std::string();
            const rf::Vec3 p = object->transform().position();
            return std::to_string(p.x) + " " + std::to_string(p.y) + " " + std::to_string(p.z);
        });
        // The joystick of that name: "held x y centreX centreY" (held 1 or 0, the axes, the centre
        // in screen pixels from the bottom left), or nothing when there is none.
        rf::browser_page::answer("joystick", [running](const std::string& name) {
            const auto g = running.lock();
            const rf::OnScreenJoystick* joystick = g ? rf::findJoystick(g->session->engine().scene(), name)
                                                     : nullptr;
            if (joystick == nullptr) return std::string();
            return std::to_string(joystick->held() ? 1 : 0) + " " + std::to_string(joystick->horizontalAxis()) +
                   " " + std::to_string(joystick->verticalAxis()) + " " + std::to_string(joystick->centre().x) +
                   " " + std::to_string(joystick->centre().y);
        });
        // Whether the object is shown ("1" or "0"; "" for none), and a UI text's words.
        rf::browser_page::answer("shown", [running](const std::string& path) {
            const auto g = running.lock();
            const rf::SceneObject* object = g ? g->session->engine().scene().find(path) : nullptr;
            if (object == nullptr) return std::string();
            return std::string(object->activeInHierarchy() ? "1" : "0");
        });
        rf::browser_page::answer("text", [running](const std::string& path) {
            const auto g = running.lock();
            const rf::SceneObject* object = g ? g->session->engine().scene().find(path) : nullptr;
            const auto* text = object != nullptr ? object->getComponent<rf::UiText>() : nullptr;
            return text != nullptr ? text->text() : std::string();
        });
        // The screen rectangle of a UI element: "minX minY maxX maxY screenWidth screenHeight" in
        // drawable pixels from the bottom left, or nothing when the path names no UI element.
        rf::browser_page::answer("rect", [running](const std::string& path) {
            const auto g = running.lock();
            rf::SceneObject* object = g ? g->session->engine().scene().find(path) : nullptr;
            const rf::UiRect* rect = object != nullptr ? object->getComponent<rf::UiRect>() : nullptr;
            if (rect == nullptr) return std::string();
            const rf::ScreenRect r = rect->screenRect();
            return std::to_string(r.min.x) + " " + std::to_string(r.min.y) + " " + std::to_string(r.max.x) + " " +
                   std::to_string(r.max.y) + " " + std::to_string(g->window.drawableWidth()) + " " +
                   std::to_string(g->window.drawableHeight());
        });
        // Milliseconds a frame took the game (input, physics, the frame's work, drawing) on
        // average since the last question.
        rf::browser_page::answer("frame_ms", [running](const std::string&) {
            const auto g = running.lock();
            if (!g || g->steps == 0) return std::string();
            const double ms = g->stepSeconds * 1000.0 / g->steps;
            g->stepSeconds = 0.0;
            g->steps = 0;
            return std::to_string(ms);
        });
        rf::browser_page::answer("scale", [running](const std::string&) {
            const auto g = running.lock();
            return g ? std::to_string(g->loop->sceneScale()) : std::string();
        });
        // One line for ?stats=1, averaged since the last question.
        rf::browser_page::answer("stats", [running](const std::string&) {
            const auto g = running.lock();
            if (!g || g->statsFrames == 0) return std::string();
            const double period = g->statsPeriodSeconds * 1000.0 / g->statsFrames;
            const double work = g->statsStepSeconds * 1000.0 / g->statsFrames;
            const rf::FrameStats& drawn = g->renderer.lastFrameStats();
            char line[160];
            std::snprintf(line, sizeof line,
                          "frame %.1f ms (%.0f a second), game %.1f ms\nscene %.2f: %dx%d of %dx%d", period,
                          1000.0 / period, work, static_cast<double>(g->loop->sceneScale()), drawn.sceneWidth,
                          drawn.sceneHeight, drawn.width, drawn.height);
            g->statsStepSeconds = g->statsPeriodSeconds = 0.0;
            g->statsFrames = 0;
            return std::string(line);
        });
        rf::runBrowserLoop([game] { return game->frame(); });
    } catch (const std::exception& e) {
        rf::showBrowserFailure(std::string("The game could not start: ") + e.what());
    }
}

}  // namespace

int main() {
    // The page's file system holds the scenes under /assets and the font's atlas, baked when the
    // page was built, under /font; the sounds come to /sounds after the first frame.
    setenv("RINGFENCE_ASSETS", "/assets", 0);
    setenv("RINGFENCE_SOUNDS", "/sounds", 0);
    setenv("RINGFENCE_FONT_ATLAS", "/font/DejaVuSans-Bold.atlas", 0);
    rf::browser_storage::mount(kDataFolder, startGame);
    return 0;  // the page calls the frames from here on
}
