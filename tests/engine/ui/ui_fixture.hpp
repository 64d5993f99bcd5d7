/*
 * Gives UI tests an engine wired from pointer input to UI system to canvas, so that input queued
 * by a test travels the real path to components. Tests build elements under the canvas, run a
 * frame to lay them out and dispatch input, then read the results from a Counter, which buttons
 * call through a named operation, or from a Recorder, which receives the events itself.
 */
#pragma once
// A 1080 × 2340 screen with one canvas at the reference resolution, and helpers to build elements
// and press the real pointer through engine frames.

#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "engine/core/engine.hpp"
#include "engine/core/operations.hpp"
#include "engine/input/pointer_input.hpp"
#include "engine/ui/ui_button.hpp"
#include "engine/ui/ui_canvas.hpp"
#include "engine/ui/ui_image.hpp"
#include "engine/ui/ui_rect.hpp"
#include "engine/ui/ui_system.hpp"

namespace rf::test {

// The target of button bindings: counts calls of its operation "Hit"; may hide an object then.
class Counter : public ComponentOf<Counter> {
public:
    static constexpr std::string_view kTypeName = "Counter";
    void describeOperations(OperationList& operations) override {
        // Bindings find this by the name "Hit", so renaming it here breaks those made in button.
        // The lambda holds this and reads hideOnHit at call time, so a test may set it after
        // binding.
        operations.add("Hit", [this] {
            ++hits;
            if (hideOnHit != nullptr) hideOnHit->setActive(false);
        });
    }
    int hits = 0;
    // Not owned; null means nothing is hidden.
    SceneObject* hideOnHit = nullptr;
};

// Records the pointer events its object receives.
class Recorder : public ComponentOf<Recorder>, public PointerHandler {
public:
    static constexpr std::string_view kTypeName = "Recorder";
    void onPointerEnter(const PointerEventData& e) override { note("enter", e); }
    void onPointerDown(const PointerEventData& e) override { note("down", e); }
    void onDrag(const PointerEventData& e) override { note("drag", e); }
    void onPointerUp(const PointerEventData& e) override { note("up", e); }
    void onPointerExit(const PointerEventData& e) override { note("exit", e); }
    void onPointerClick(const PointerEventData& e) override { note("click", e); }

    std::vector<std::string> log;
    std::vector<PointerEventData> events;

private:
    // Appends to both lists, so log[i] names the event whose data is events[i]. The data is
    // copied, as the reference is only lent for the call.
    void note(const char* what, const PointerEventData& e) {
        log.emplace_back(what);
        events.push_back(e);
    }
};

class UiFixture : public testing::Test {
protected:
    // Runs after the member initialisers below, so input and canvasObject already exist. The
    // screen gets its size before the canvas is added.
    UiFixture() {
        input.setScreen(1080, 2340, 400);
        canvas = &canvasObject.addComponent<UiCanvas>();
    }

    void frame() { engine.frame(1.0 / 60); }

    // An element with point anchors at `anchor` of its parent (the canvas when null).
    UiRect& element(const std::string& name, Vec2 position, Vec2 size, SceneObject* parent = nullptr,
                    Vec2 anchor = {0.5f, 0.5f}) {
        SceneObject& o = engine.scene().createObject(name, parent != nullptr ? parent : &canvasObject);
        auto& rect = o.addComponent<UiRect>();
        rect.setAnchors(anchor);
        rect.setSizeDelta(size);
        rect.setAnchoredPosition(position);
        return rect;
    }
    // Unlike a bare element, this one stops the pointer, even when nothing on it handles events.
    UiRect& image(const std::string& name, Vec2 position, Vec2 size, SceneObject* parent = nullptr) {
        UiRect& rect = element(name, position, size, parent);
        rect.object().addComponent<UiImage>();
        return rect;
    }
    UiButton& button(const std::string& name, Vec2 position, Vec2 size, SceneObject* parent = nullptr) {
        auto& b = element(name, position, size, parent).object().addComponent<UiButton>();
        // Buttons made here share one counter, so hits alone does not tell which of them was
        // clicked.
        b.onClick = {Ref<Component>(&counter), "Hit"};
        return b;
    }

    // Spreads the tap over three frames: press, move, release. With different points it is a slide
    // from one to the other; the move is queued even when they are equal.
    void mouseTap(Vec2 press, Vec2 release) {
        input.queueMouseDown(press.x, press.y);
        frame();
        input.queueMouseMove(release.x, release.y);
        frame();
        input.queueMouseUp(release.x, release.y);
        frame();
    }

    // The order of these members matters: each initialiser uses ones above it, with engine first
    // and input ahead of the UI system that is built on it.
    Engine engine;
    PointerInput& input = engine.addSubsystem<PointerInput>();
    UiSystem& ui = engine.addSubsystem<UiSystem>(input);
    SceneObject& canvasObject = engine.scene().createObject("Canvas");
    UiCanvas* canvas = nullptr;
    // Lives on an object of its own outside the canvas, so hiding UI elements leaves it active.
    Counter& counter = engine.scene().createObject("Scripts").addComponent<Counter>();

    // The screen's centre: (0, 0) in the canvas's units at the reference resolution.
    static constexpr Vec2 kCentre{540, 1170};
};

// Compares corners in screen pixels; all four checks run even if an earlier one fails.
inline void expectRect(const ScreenRect& actual, const ScreenRect& expected) {
    EXPECT_NEAR(actual.min.x, expected.min.x, 1e-3f);
    EXPECT_NEAR(actual.min.y, expected.min.y, 1e-3f);
    EXPECT_NEAR(actual.max.x, expected.max.x, 1e-3f);
    EXPECT_NEAR(actual.max.y, expected.max.y, 1e-3f);
}

}  // namespace rf::test
