/*
 * Builds a fixed scene out of engine objects and steps it frame by frame. The helpers that make
 * model parts return plain values, which the builders adjust and then push into the Model
 * component of an object they have created. The constructor runs the builders on the one engine
 * the struct owns: input before the UI system that takes it, and the farmer before the camera that
 * is placed from his position. After that, advance moves the baddie by the engine's clock and runs
 * frames, so its path carries on from one call to the next.
 */
#include "bench/render/game_like_scene.hpp"

#include <cmath>
#include <string>

#include "engine/camera/camera.hpp"
#include "engine/fx/animation_controller.hpp"
#include "engine/fx/particle_system.hpp"
#include "engine/fx/trail_renderer.hpp"
#include "engine/input/on_screen_joystick.hpp"
#include "engine/input/pointer_input.hpp"
#include "engine/model/model.hpp"
#include "engine/ui/text_3d.hpp"
#include "engine/ui/ui_canvas.hpp"
#include "engine/ui/ui_image.hpp"
#include "engine/ui/ui_rect.hpp"
#include "engine/ui/ui_system.hpp"
#include "engine/ui/ui_text.hpp"

namespace rf::bench {
namespace {

// Red, green, blue and alpha, each from 0 to 1. The two grass tones alternate over the platforms.
constexpr Color kGrass{0.45f, 0.82f, 0.36f, 1.0f};
constexpr Color kGrassLight{0.56f, 0.90f, 0.42f, 1.0f};
constexpr Color kWood{0.62f, 0.40f, 0.22f, 1.0f};
constexpr Color kSkin{1.0f, 0.80f, 0.62f, 1.0f};
constexpr Color kDenim{0.22f, 0.45f, 0.90f, 1.0f};
constexpr Color kStraw{1.0f, 0.85f, 0.30f, 1.0f};
constexpr Color kShirt{0.95f, 0.30f, 0.30f, 1.0f};
constexpr Color kBaddie{0.65f, 0.35f, 0.95f, 1.0f};
constexpr Color kWhite{1, 1, 1, 1};
constexpr Color kDark{0.12f, 0.12f, 0.18f, 1.0f};

// Sets only what every part here needs; sizes, bone, rotation and segments keep ModelPart's
// defaults until the caller changes them. The caller must do so before pushing its copy, or
// through parts.back() afterwards.
ModelPart part(std::string name, ModelShape shape, Color colour, Vec3 offset) {
    ModelPart p;
    p.name = std::move(name);
    p.shape = shape;
    p.colour = colour;
    p.offset = offset;
    return p;
}

// A capsule part with 10 segments, used for the farmer's body as well as for arms and legs.
ModelPart limb(std::string name, Color colour, Vec3 offset, float radius, float height) {
    ModelPart p = part(std::move(name), ModelShape::Capsule, colour, offset);
    p.radius = radius;
    p.height = height;
    p.segments = 10;
    return p;
}

// Lays 9 × 24 cubes as children of one holder, so that origin moves the whole platform. Every cube
// is an object with a Model of its own, 216 to a platform, which gives the renderer many small
// parts to handle.
void addPlatform(Engine& engine, const std::string& name, const Vec3& origin) {
    SceneObject& holder = engine.scene().createObject(name);
    holder.transform().setLocalPosition(origin);
    for (int row = 0; row < 24; ++row) {
        for (int column = 0; column < 9; ++column) {
            SceneObject& cube = engine.scene().createObject("Cube", &holder);
            // Cubes of 2 m with centres 2 m apart touch without gaps: x runs from −8 to 8 and z
            // from −23 to 23, so the platform covers −9..9 by −24..24. The centre at y = −1 puts
            // the top face at the holder's height.
            cube.transform().setLocalPosition({2.0f * column - 8.0f, -1.0f, 2.0f * row - 23.0f});
            // Neighbours along a row or a column differ in the parity of row + column, which makes
            // a chequerboard.
            ModelPart p = part("cube", ModelShape::BevelledCube, (row + column) % 2 == 0 ? kGrass : kGrassLight,
                               {});
            p.size = {2.0f, 2.0f, 2.0f};
            p.bevel = 0.18f;
            cube.addComponent<Model>().parts.push_back(p);
        }
    }
}

// Part offsets are in the farmer's own frame, with the ground at y = 0. The object is returned
// because the constructor places the camera from its position.
SceneObject& addFarmer(Engine& engine, const Vec3& at) {
    SceneObject& farmer = engine.scene().createObject("Player");
    farmer.transform().setLocalPosition(at);
    farmer.transform().setLocalEulerAngles({0, 30, 0});
    auto& model = farmer.addComponent<Model>();
    ModelPart body = limb("body", kDenim, {0, 1.05f, 0}, 0.42f, 1.2f);
    model.parts.push_back(body);
    model.parts.push_back(part("head", ModelShape::Sphere, kSkin, {0, 1.95f, 0}));
    // Changes the head just pushed, so it must stay ahead of the next push_back.
    model.parts.back().radius = 0.36f;
    // The head's top is at 1.95 + 0.36 = 2.31, so the brim at 2.22 sits slightly below it, around
    // the head. Brim and crown both name the head as their bone.
    ModelPart brim = part("hat_brim", ModelShape::Cylinder, kStraw, {0, 2.22f, 0});
    brim.radius = 0.6f;
    brim.height = 0.06f;
    brim.bone = "head";
    model.parts.push_back(brim);
    ModelPart crown = part("hat_top", ModelShape::Cylinder, kStraw, {0, 2.38f, 0});
    crown.radius = 0.3f;
    crown.height = 0.3f;
    crown.bone = "head";
    model.parts.push_back(crown);
    model.parts.push_back(limb("arm_l", kShirt, {-0.55f, 1.2f, 0}, 0.13f, 0.75f));
    model.parts.push_back(limb("arm_r", kShirt, {0.55f, 1.2f, 0}, 0.13f, 0.75f));
    model.parts.push_back(limb("leg_l", kDenim, {-0.2f, 0.4f, 0}, 0.15f, 0.8f));
    model.parts.push_back(limb("leg_r", kDenim, {0.2f, 0.4f, 0}, 0.15f, 0.8f));
    auto& animation = farmer.addComponent<AnimationController>();
    animation.rig = "farmer";
    animation.speed = 1.5f;

    // A child of the farmer, so the label moves with him; 3.1 m up is clear of the hat.
    SceneObject& label = engine.scene().createObject("OverHeadQty", &farmer);
    label.transform().setLocalPosition({0, 3.1f, 0});
    auto& text = label.addComponent<Text3D>();
    text.setText("12");
    text.setFontSize(0.9f);
    text.setColor({1.0f, 0.95f, 0.3f, 1.0f});
    return farmer;
}

// The object's name matters: advance finds it by the path "/Baddie", so it must stay at the top of
// the tree under that name.
SceneObject& addBaddie(Engine& engine, const Vec3& at) {
    SceneObject& baddie = engine.scene().createObject("Baddie");
    baddie.transform().setLocalPosition(at);
    baddie.transform().setLocalEulerAngles({0, 200, 0});
    auto& model = baddie.addComponent<Model>();
    ModelPart body = part("body", ModelShape::Sphere, kBaddie, {0, 1.0f, 0});
    body.radius = 0.75f;
    body.segments = 14;
    model.parts.push_back(body);
    // Mirrors the face about x = 0: side flips the x offsets and the tilt of the horn. The eye's
    // centre is about 0.72 from the body's, inside its radius of 0.75, so part of the eye shows.
    // The pupil's centre is 0.15 from the eye's and its radius 0.07, so it reaches 0.22 and stands
    // out of the eye's 0.18.
    for (float side : {-1.0f, 1.0f}) {
        ModelPart eye = part("eye", ModelShape::Sphere, kWhite, {0.28f * side, 1.25f, 0.62f});
        eye.radius = 0.18f;
        eye.bone = "head";
        model.parts.push_back(eye);
        ModelPart pupil = part("pupil", ModelShape::Sphere, kDark, {0.3f * side, 1.27f, 0.77f});
        pupil.radius = 0.07f;
        pupil.bone = "head";
        model.parts.push_back(pupil);
        ModelPart horn = part("horn", ModelShape::Cone, {1.0f, 0.9f, 0.4f, 1}, {0.4f * side, 1.8f, 0});
        horn.radius = 0.15f;
        horn.height = 0.4f;
        horn.rotation = {0, 0, -20.0f * side};
        horn.bone = "head";
        model.parts.push_back(horn);
    }
    model.parts.push_back(limb("leg_l", kBaddie, {-0.3f, 0.3f, 0}, 0.14f, 0.6f));
    model.parts.push_back(limb("leg_r", kBaddie, {0.3f, 0.3f, 0}, 0.14f, 0.6f));
    model.parts.push_back(limb("arm_l", kBaddie, {-0.8f, 1.1f, 0}, 0.12f, 0.55f));
    model.parts.push_back(limb("arm_r", kBaddie, {0.8f, 1.1f, 0}, 0.12f, 0.55f));
    baddie.addComponent<AnimationController>().rig = "baddie";
    auto& trail = baddie.addComponent<TrailRenderer>();
    trail.color = {1.0f, 0.6f, 0.95f, 0.7f};
    trail.width = 0.6f;
    trail.time = 0.8f;
    return baddie;
}

// Six panels 2 m apart along z = −6, with centres from x = −6 to 4. The parent stays at its
// default place, so these are world positions too.
void addFence(Engine& engine) {
    SceneObject& fence = engine.scene().createObject("Fence");
    for (int i = 0; i < 6; ++i) {
        SceneObject& panel = engine.scene().createObject("Panel", &fence);
        panel.transform().setLocalPosition({-6.0f + 2.0f * i, 0, -6});
        auto& model = panel.addComponent<Model>();
        // The pole stands at the panel's left end, where the rail of the panel before ends, so
        // neighbours share it: poles are at x = −7, −5 and so on to 3.
        ModelPart pole = part("pole", ModelShape::Cylinder, kWood, {-1.0f, 0.7f, 0});
        pole.radius = 0.12f;
        pole.height = 1.4f;
        pole.segments = 8;
        model.parts.push_back(pole);
        for (float y : {0.45f, 1.0f}) {
            ModelPart rail = part("rail", ModelShape::Box, {0.85f, 0.62f, 0.38f, 1}, {0, y, 0});
            rail.size = {2.0f, 0.14f, 0.08f};
            model.parts.push_back(rail);
        }
    }
}

// Four coins in a row at z = 8, at x = −6, −2, 2 and 6, each turned 25° further than the last so
// that they are seen from different angles.
void addPickups(Engine& engine) {
    for (int i = 0; i < 4; ++i) {
        SceneObject& coin = engine.scene().createObject("Money");
        coin.transform().setLocalPosition({-6.0f + 4.0f * i, 0.9f, 8.0f});
        coin.transform().setLocalEulerAngles({90, 25.0f * i, 0});
        ModelPart p = part("coin", ModelShape::Cylinder, {1.0f, 0.82f, 0.15f, 1}, {});
        p.radius = 0.5f;
        p.height = 0.14f;
        p.segments = 16;
        coin.addComponent<Model>().parts.push_back(p);
    }
    SceneObject& bundle = engine.scene().createObject("FencePickup");
    bundle.transform().setLocalPosition({6, 0.6f, 2});
    ModelPart roll = part("roll", ModelShape::Torus, {0.75f, 0.78f, 0.82f, 1}, {});
    roll.radius = 0.55f;
    roll.tube = 0.18f;
    roll.rotation = {90, 0, 0};
    bundle.addComponent<Model>().parts.push_back(roll);

    // Shares x and z with the bundle above and starts 0.6 m higher, so the particles appear over
    // it.
    SceneObject& sparkle = engine.scene().createObject("Sparkle");
    sparkle.transform().setLocalPosition({6, 1.2f, 2});
    sparkle.transform().setLocalEulerAngles({-90, 0, 0});
    auto& particles = sparkle.addComponent<ParticleSystem>();
    // At 60 particles a second living 1.2 s, about 72 are alive once the system has run that long;
    // after 30 frames of advance, half a second, there are about 30.
    particles.settings.rateOverTime = 60.0f;
    particles.settings.startLifetime = 1.2f;
    particles.settings.startSpeedMin = 2.0f;
    particles.settings.startSpeedMax = 4.0f;
    particles.settings.startSize = 0.35f;
    particles.settings.startColor = {1.0f, 0.95f, 0.4f, 1.0f};
    particles.settings.gravityModifier = 0.3f;
    // A fixed seed, so that runs can be compared on the same burst.
    particles.settings.seed = 7;
}

// Position is an offset from the anchor, a fraction of the parent: {0.5, 1} is the top centre, so
// elements there take a negative y to come down into view, while the joystick at {0.5, 0} takes a
// positive one. The caller adds images and text through the returned rect's object.
UiRect& uiElement(Engine& engine, SceneObject& parent, const std::string& name, Vec2 anchor, Vec2 position,
                  Vec2 size) {
    SceneObject& o = engine.scene().createObject(name, &parent);
    auto& rect = o.addComponent<UiRect>();
    rect.setAnchors(anchor);
    rect.setSizeDelta(size);
    rect.setAnchoredPosition(position);
    return rect;
}

void addUi(Engine& engine) {
    SceneObject& canvas = engine.scene().createObject("Canvas");
    canvas.addComponent<UiCanvas>();
    UiRect& level = uiElement(engine, canvas, "LevelPanel", {0.5f, 1.0f}, {0, -110}, {420, 110});
    auto& levelImage = level.object().addComponent<UiImage>();
    levelImage.color = {1.0f, 1.0f, 1.0f, 0.9f};
    // Half the panel's height of 110, which rounds its ends fully; the money panel does the same
    // with 45 of 90.
    levelImage.cornerRadius = 55;
    auto& levelText = level.object().addComponent<UiText>();
    levelText.setText("LEVEL 1");
    levelText.setFontSize(64);
    levelText.setColor({0.25f, 0.55f, 1.0f, 1.0f});

    UiRect& money = uiElement(engine, canvas, "Money", {1.0f, 1.0f}, {-150, -110}, {240, 90});
    auto& moneyImage = money.object().addComponent<UiImage>();
    moneyImage.color = {0.0f, 0.0f, 0.0f, 0.25f};
    moneyImage.cornerRadius = 45;
    auto& moneyText = money.object().addComponent<UiText>();
    moneyText.setText("$ 120");
    moneyText.setFontSize(56);
    moneyText.setColor({1.0f, 0.86f, 0.2f, 1.0f});

    UiRect& panel = uiElement(engine, canvas, "PlayPanel", {0.5f, 0.5f}, {0, -250}, {760, 300});
    auto& panelImage = panel.object().addComponent<UiImage>();
    panelImage.color = {1.0f, 0.55f, 0.2f, 0.95f};
    panelImage.cornerRadius = 60;
    auto& panelText = panel.object().addComponent<UiText>();
    panelText.setText("TAP TO PLAY");
    panelText.setFontSize(90);
    panel.object().transform().setLocalScale({1.05f, 1.05f, 1});

    UiRect& stick = uiElement(engine, canvas, "Joystick", {0.5f, 0.0f}, {0, 420}, {300, 300});
    // Unlike the other elements, which keep the default, the joystick's rect is no target for UI
    // raycasts.
    stick.setRaycastTarget(false);
    stick.object().addComponent<OnScreenJoystick>();
}

}  // namespace

// The UI system is handed the pointer input, so that has to exist first. The screen size given
// here matches the 1080 × 2340 the scene is rendered at.
GameLikeScene::GameLikeScene() {
    auto& input = engine.addSubsystem<PointerInput>();
    input.setScreen(1080, 2340, 400);
    engine.addSubsystem<UiSystem>(input);

    addPlatform(engine, "Zone1", {0, 0, 0});
    // 62 m further on and 6 m lower: the first platform ends at z = 24 and this one starts at z =
    // 38, a gap of 14 m.
    addPlatform(engine, "Zone2", {0, -6, 62});
    addFence(engine);
    addPickups(engine);
    SceneObject& farmer = addFarmer(engine, {0, 0, -2});
    addBaddie(engine, {-3, 0, 4});

    SceneObject& rig = engine.scene().createObject("CameraRig");
    // Placed once, at (0, 21, −17), and not parented to the farmer, so it would not follow him.
    // Looking down at 52° from 21 m up, the view meets y = 0 about 16.4 m ahead, near z = −0.6 and
    // close to the farmer.
    rig.transform().setLocalPosition(farmer.transform().position() + Vec3{0, 21, -15});
    rig.transform().setLocalEulerAngles({52, 0, 0});
    rig.addComponent<Camera>().fieldOfView = 55.0f;
    addUi(engine);
}

// The baddie goes round an ellipse centred on (−3, 4), 3 m wide to each side in x and 2 m in z,
// once in π seconds or about 188 frames. At time 0 that is z = 6, so the first frame takes it 2 m
// from where it was built. Without a baddie the frames still run.
void GameLikeScene::advance(int frames) {
    SceneObject* baddie = engine.scene().find("/Baddie");
    for (int i = 0; i < frames; ++i) {
        // Read before the frame advances the clock, so each frame shows the place for the time at
        // which it began.
        const float t = static_cast<float>(engine.time().time);
        if (baddie != nullptr)
            baddie->transform().setLocalPosition(
                {-3.0f + 3.0f * std::sin(t * 2.0f), 0, 4.0f + 2.0f * std::cos(t * 2.0f)});
        // A fixed step rather than the real time passed, so a given number of frames reaches the
        // same scene time on a slow machine as on a fast one.
        engine.frame(1.0 / 60.0);
    }
}

}  // namespace rf::bench
