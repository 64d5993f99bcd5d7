/*
 * Runs the window loop on an offscreen window and counts its frames, with device events pushed
 * from the loop's own afterFrame hook. An event pushed after frame n is pumped in frame n + 1, and
 * the expected counts rest on that.
 */
#include "engine/platform/window_loop.hpp"

#include "engine/render/renderer.hpp"
#include "tests/engine/platform/window_fixture.hpp"

namespace rf::test {
namespace {

class WindowLoopTest : public WindowFixture {
protected:
    void SetUp() override {
        WindowFixture::SetUp();
        // A failed ASSERT in the base SetUp returns from that function alone, so its outcome has
        // to be asked for before building the renderer.
        if (!HasFatalFailure()) renderer.emplace();
    }
    // Pushes `push` after the loop's frame number `frame`.
    std::function<bool()> script(std::vector<std::pair<std::uint64_t, std::function<void()>>> steps) {
        return [this, steps = std::move(steps)] {
            // Counts held frames too, and is not reset between two scripts of one test.
            ++shown;
            for (const auto& [frame, push] : steps) {
                if (frame == shown) push();
            }
            return true;
        };
    }
    std::optional<Renderer> renderer;
    std::uint64_t shown = 0;
};

TEST_F(WindowLoopTest, APauseHoldsGameTimeUntilConfirmWhenNobodyHandlesIt) {
    WindowLoopOptions options;
    options.maxFrames = 8;
    std::vector<Key> heard;
    options.onKeyPressed = [&](Key key) { heard.push_back(key); };
    // The focus loss is seen in frame 3 and the Confirm in frame 6, so three frames are held and
    // the engine counts 8 - 3 = 5.
    options.afterFrame = script({{2, [this] { window->pushFocusLost(); }},
                                 {3, [this] { window->pushFinger(TouchPhase::Began, 0.5f, 0.5f); }},
                                 {5, [this] { window->pushKey(Key::Confirm, true); }}});
    const WindowLoopResult result = runWindowLoop(engine, *renderer, *window, options);
    EXPECT_EQ(result.frames, 8u);
    EXPECT_EQ(result.heldFrames, 3u) << "frames 3 to 5 held; a tap does not resume";
    EXPECT_EQ(engine.time().frame, 5u);
    EXPECT_EQ(heard, std::vector<Key>{Key::Confirm});
    EXPECT_GT(renderer->lastFrameStats().drawCalls, 0);
}

TEST_F(WindowLoopTest, APauseHandlerIsToldAndTheGameKeepsRunning) {
    WindowLoopOptions options;
    options.maxFrames = 4;
    int pauses = 0;
    options.onPause = [&] { ++pauses; };
    options.afterFrame = script({{1, [this] { window->pushEnterBackground(); }}});
    const WindowLoopResult result = runWindowLoop(engine, *renderer, *window, options);
    EXPECT_EQ(pauses, 1);
    EXPECT_EQ(result.heldFrames, 0u);
    EXPECT_EQ(engine.time().frame, 4u);
}

TEST_F(WindowLoopTest, TheLoopEndsWhenTheWindowIsClosedOrAHookSaysSo) {
    WindowLoopOptions options;
    options.afterFrame = [] { return false; };
    EXPECT_EQ(runWindowLoop(engine, *renderer, *window, options).frames, 1u);

    // The pump after frame 3 meets the quit and ends the loop before a fourth frame counts.
    options.afterFrame = script({{3, [this] { window->pushQuit(); }}});
    EXPECT_EQ(runWindowLoop(engine, *renderer, *window, options).frames, 3u);
    EXPECT_EQ(runWindowLoop(engine, *renderer, *window, options).frames, 0u) << "a closed window stays closed";
}

}  // namespace
}  // namespace rf::test
