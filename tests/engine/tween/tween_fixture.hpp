#pragma once
// An engine with a tween system, scene objects on demand, and frames of 1/60 s real time.

#include <gtest/gtest.h>

#include <functional>
#include <string>
#include <string_view>

#include "engine/core/engine.hpp"
#include "engine/tween/tween_system.hpp"

namespace rf::test {

inline constexpr double kFrame = 1.0 / 60.0;

class TweenTest : public testing::Test {
protected:
    SceneObject& make(std::string name, SceneObject* parent = nullptr) {
        return engine.scene().createObject(std::move(name), parent);
    }
    void frames(int count) {
        for (int i = 0; i < count; ++i) engine.frame(kFrame);
    }

    Engine engine;
    // Must stay below engine: members are initialised in declaration order, and this initialiser
    // already calls into it.
    TweenSystem& tweens = engine.addSubsystem<TweenSystem>(engine);
};

// Runs a function in every onFrame (step 5), before the tweens advance.
class FrameHook : public ComponentOf<FrameHook> {
public:
    static constexpr std::string_view kTypeName = "FrameHook";
    std::function<void()> each;

protected:
    void onFrame(float) override {
        if (each) each();
    }
};

inline testing::AssertionResult near(const Vec3& actual, const Vec3& expected, float tolerance = 1e-4f) {
    const Vec3 d = actual - expected;
    if (std::abs(d.x) <= tolerance && std::abs(d.y) <= tolerance && std::abs(d.z) <= tolerance) {
        return testing::AssertionSuccess();
    }
    return testing::AssertionFailure() << "(" << actual.x << ", " << actual.y << ", " << actual.z
                                       << ") is not within " << tolerance << " of (" << expected.x << ", "
                                       << expected.y << ", " << expected.z << ")";
}

}  // namespace rf::test
