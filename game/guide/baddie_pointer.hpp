#pragma once
// An arrow at the screen's edge that points to the baddie while the farmer plays zone 2 and the
// baddie is off the screen or under the interface. On the object whose rect is the area the arrow
// keeps to (the screen less a margin and the pills); the arrow is its child, turned so that its
// +x points at the baddie, and it bobs along that way.

#include <string_view>

#include "engine/core/component.hpp"
#include "engine/core/ref.hpp"
#include "engine/input/vec2.hpp"

namespace rf {
class Camera;
class SceneObject;
}  // namespace rf

namespace rf::game {

class GameManager;
class LevelLoader;
class PlayerController;

// The level's live baddie: the newest child of the loader's baddie holder (in a load's frame the
// old one is still there before it), or null.
[[nodiscard]] const SceneObject* levelBaddie(const LevelLoader& loader);

class BaddiePointer : public ComponentOf<BaddiePointer> {
public:
    static constexpr std::string_view kTypeName = "BaddiePointer";
    // Seen this long before the arrow goes, so that it does not flicker at the screen's edge.
    static constexpr float kHideAfterSeen = 0.25f;
    static constexpr float kBobPixels = 14.0f;
    static constexpr float kBobsPerSecond = 2.0f;

    void describe(FieldVisitor& fields) override;

    [[nodiscard]] bool pointing() const { return pointing_; }

    // Scene fields.
    Ref<GameManager> manager;
    Ref<PlayerController> player;
    Ref<Camera> mainCamera;
    Ref<SceneObject> goArrow;

protected:
    void onFirstFrame() override;
    // After the frame's physics, tweens and shakes: the camera is where the picture is drawn from.
    void onAfterFrame() override;

private:
    void setPointing(bool on);
    void place(const Vec2& target);

    bool pointing_ = false;
    float seenFor_ = 0.0f;
    float bob_ = 0.0f;
};

}  // namespace rf::game
