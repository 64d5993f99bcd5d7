#pragma once
// The farmer's level with room to lay fence: a wide field under the three cubes, a fence panel
// template, and a fence holder placed and turned away from the world's axes, so that a panel
// that lost its world placement on being parented shows it. Poles are added by each test.
// The farmer is moved by teleporting its root, so every distance is the test's own choice.

#include <cmath>
#include <cstdlib>
#include <string>
#include <string_view>

#include "farmer_scene.hpp"

namespace rf::game::test {

class FenceScene : public FarmerScene {
protected:
    FenceScene() {
        SceneObject& field = make("Field");
        field.setLayer(kLayerPlatform);
        field.addComponent<BoxCollider>(Vec3{60.0f, 2.0f, 60.0f});

        panelTemplate = &make("Fence", &engine.scene().templates());
        make("Wire", panelTemplate);
        holder = &make("Fences");
        holder->transform().setPosition(kHolderAt);
        holder->transform().setEulerAngles({0.0f, kHolderYaw, 0.0f});
        farmer->prefabFence = panelTemplate;
        farmer->goFenceHolder = holder;
    }

    // A pole standing on the field at (x, z): its trigger reaches up past the farmer's capsule.
    SceneObject& addPole(float x, float z, float yaw = 0.0f) {
        SceneObject& pole = make("Pole");
        pole.setLayer(kLayerFencePoles);
        pole.transform().setPosition({x, kPoleY, z});
        pole.transform().setEulerAngles({0.0f, yaw, 0.0f});
        auto& trigger = pole.addComponent<BoxCollider>(Vec3{0.4f, 3.0f, 0.4f}, Vec3{0.0f, 1.5f, 0.0f});
        trigger.setTrigger(true);
        return pole;
    }

    // Teleports the farmer's root, keeping its height; `yaw` turns it (its heading).
    void standAt(float x, float z) { root->transform().setPosition({x, root->transform().position().y, z}); }
    void standAt(float x, float z, float yaw) {
        standAt(x, z);
        root->transform().setEulerAngles({0.0f, yaw, 0.0f});
    }

    // Long enough for the trigger contact, which comes a physics step after the overlap.
    void touch(const SceneObject& pole) {
        standAt(pole.transform().position().x, pole.transform().position().z);
        run(0.06);
    }

    // Runs single frames until one lays a panel; returns how many ran (0: none within `limit`).
    int framesUntilPanel(int limit = 20) {
        const std::size_t before = holder->childCount();
        for (int i = 1; i <= limit; ++i) {
            frames(1);
            if (holder->childCount() > before) return i;
        }
        return 0;
    }

    [[nodiscard]] SceneObject& lastPanel() const { return holder->child(holder->childCount() - 1); }

    [[nodiscard]] Vec3 farmerAt() const { return root->transform().position(); }

    static constexpr float kPoleY = 1.0f;  // the field's top, below the farmer's root
    static constexpr Vec3 kHolderAt{1.0f, 0.0f, -2.0f};
    static constexpr float kHolderYaw = 30.0f;

    SceneObject* panelTemplate = nullptr;
    SceneObject* holder = nullptr;
};

// The angle between two points seen from the world origin, in degrees.
inline float angleSeenFromOrigin(const Vec3& a, const Vec3& b) {
    return std::acos(dot(a, b) / (a.length() * b.length())) * kRadToDeg;
}

// The number after `"key":` in a trace line.
inline double numberIn(const std::string& line, std::string_view key) {
    const std::string tag = "\"" + std::string(key) + "\":";
    const std::size_t at = line.find(tag);
    EXPECT_NE(at, std::string::npos) << key << " missing from " << line;
    return at == std::string::npos ? 0.0 : std::strtod(line.c_str() + at + tag.size(), nullptr);
}

// Two yaws are the same heading (they may differ by whole turns).
inline testing::AssertionResult sameYaw(float actual, float expected) {
    const float off = wrapDegrees180(actual - expected);
    if (std::fabs(off) < 1e-2f) return testing::AssertionSuccess();
    return testing::AssertionFailure() << "yaw " << actual << " is " << off << " degrees off " << expected;
}

}  // namespace rf::game::test
