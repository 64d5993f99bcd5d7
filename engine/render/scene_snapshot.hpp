#pragma once
// What one frame draws, read from the scene: the camera, every model part placed in the world
// (poses applied), particles, trails, world texts, the UI in drawing order and the screen flash.
// Collecting touches nothing in the scene, and the snapshot's storage is reused frame to frame.

#include <span>
#include <vector>

#include "engine/core/color.hpp"
#include "engine/core/math.hpp"
#include "engine/fx/trail_renderer.hpp"
#include "engine/render/mat4.hpp"
#include "engine/render/mesh_builder.hpp"
#include "engine/ui/ui_geometry.hpp"

namespace rf {

class Engine;
class Text3D;
class UiImage;
class UiText;
class OnScreenJoystick;

struct CameraView {
    Vec3 position{0.0f, 22.0f, -20.0f};
    Quat rotation = Quat::euler(45.0f, 0.0f, 0.0f);
    float fieldOfView = 60.0f;
    float nearClip = 0.3f;
    float farClip = 250.0f;
};

struct PartInstance {
    MeshKey key;
    Mat4 world;
    Color colour;
    bool castsShadow = true;
};

struct ParticleSprite {
    Vec3 position;  // world
    float size = 1.0f;
    Color colour;
};

struct TrailView {
    std::span<const TrailPoint> points;
    float width = 0.5f;
    float lifetime = 0.5f;
    Color colour;
};

struct WorldLabel {
    const Text3D* text = nullptr;
    Vec3 position;
    float scale = 1.0f;
    // The text's reading directions: its object's right and up in the world.
    Vec3 right = Vec3::right();
    Vec3 up = Vec3::up();
};

struct UiDraw {
    enum class Kind { Image, Text, Joystick };
    Kind kind = Kind::Image;
    Mat4 world;      // the element's own units to screen pixels
    LocalRect rect;  // in the element's own units
    const UiImage* image = nullptr;
    const UiText* text = nullptr;
    const OnScreenJoystick* joystick = nullptr;
};

struct SceneSnapshot {
    CameraView camera;
    bool cameraFound = false;
    std::vector<PartInstance> parts;
    std::vector<ParticleSprite> particles;
    std::vector<TrailView> trails;
    std::vector<WorldLabel> labels;
    std::vector<UiDraw> ui;
    Color flash{1, 1, 1, 0};

    void clear();
};

// Fills `out` from the engine's scene. The camera is the first active Camera (or, when there is none,
// any component registered under the name "Camera" that has a fieldOfView field).
void collectScene(Engine& engine, SceneSnapshot& out);

}  // namespace rf
