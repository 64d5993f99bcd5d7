/*
 * Builds the shared scene in the constructor's initialiser list, where each helper takes objects
 * that earlier members have already created, then connects the pointers between them in the
 * constructor's body. Tests then advance the engine through frames or runUntil and look at what
 * happened through the engine's trace, which traced, traceCount, numberIn and textIn search as
 * plain text.
 */
#include "tests/support/game_test_scene.hpp"

#include <algorithm>

#include "engine/fx/animation_controller.hpp"
#include "engine/physics/colliders.hpp"
#include "engine/physics/physics_world.hpp"
#include "engine/physics/rigid_body.hpp"
#include "engine/ui/text_3d.hpp"
#include "game/actors/particle_ring_effects.hpp"
#include "game/flow/game_manager.hpp"
#include "game/levels/level_loader.hpp"
#include "game/levels/platform_crumble.hpp"
#include "game/player/camera_follow.hpp"
#include "game/player/player_controller.hpp"
#include "game/player/player_fence_stack.hpp"

namespace rf::test {
namespace {

// A platform template shaped like the scene file's: a root with the crumble, the walkable
// collider's object holding the 216 cubes, and the front. Its cubes are unit cubes scaled to 2
// (the scene's are 2-unit models at scale 1); the crumble handles both.
SceneObject& buildPlatformTemplate(Scene& scene) {
    SceneObject& root = scene.createObject("PlatformCubes", &scene.templates());
    SceneObject& cubes = scene.createObject("Cubes", &root);
    cubes.setLayer(kPlatformLayer);
    cubes.addComponent<BoxCollider>(kWalkableSize);
    for (int r = 0; r < 24; ++r) {
        for (int c = 0; c < 9; ++c) {
            SceneObject& cube = scene.createObject("Row" + std::to_string(r + 1) + "_" + std::to_string(c + 1),
                                                   &cubes);
            // Centres the grid on the root: c from 0 to 8 gives x from -8 to 8, and r from 0 to 23
            // gives z from 23 down to -23. With cubes 2 wide the edges lie at x ±9 and z ±24,
            // which matches kWalkableSize. Row1_1 therefore sits at (-8, 0, 23), in the row
            // nearest the front.
            cube.transform().setLocalPosition(
                {static_cast<float>(2 * c - 8), 0.0f, static_cast<float>(23 - 2 * r)});
            cube.transform().setLocalScale({2.0f, 2.0f, 2.0f});
        }
    }
    SceneObject& front = scene.createObject("Front", &root);
    // The front is 2 deep, so centred at z 25 it spans 24 to 26 and meets the grid's edge at 24
    // with no gap or overlap.
    front.transform().setLocalPosition({0.0f, 0.0f, 25.0f});
    front.addComponent<BoxCollider>(Vec3{18.0f, 2.0f, 2.0f});
    auto& crumble = root.addComponent<game::PlatformCrumble>();
    crumble.goPlatform = &cubes;
    crumble.goFront = &front;
    return root;
}

// Runs as the scene reference is initialised, so the physics world and the layer's name are in
// place before the first collider is added.
Scene& withPhysics(Engine& engine) {
    engine.addSubsystem<PhysicsWorld>(engine);
    engine.scene().layers().setName(kPlatformLayer, "Platform");
    return engine.scene();
}

// Switched off before it is returned, so callers add their components to an object that is already
// inactive.
SceneObject& inactiveObject(Scene& scene, std::string name) {
    SceneObject& object = scene.createObject(std::move(name));
    object.setActive(false);
    return object;
}

SceneObject& placeAt(Scene& scene, std::string name, const Vec3& position, float yaw = 0.0f) {
    SceneObject& object = scene.createObject(std::move(name));
    object.transform().setLocalPosition(position);
    object.transform().setLocalEulerAngles({0.0f, yaw, 0.0f});
    return object;
}

// The ring's own object holds its anchors; a burst is an empty template until a test adds more.
game::ParticleRingEffects& buildRing(Scene& scene, SceneObject& scripts) {
    SceneObject& holder = scene.createObject("Ring", &scripts);
    auto& ring = holder.addComponent<game::ParticleRingEffects>();
    ring.goParentHolder = &holder;
    ring.prefabParticle = &scene.createObject("Burst", &scene.templates());
    return ring;
}

// Inactive, like the game scripts: only PlayerReset reaches it.
game::PlayerController& buildFarmer(Scene& scene, game::GameManager& manager, SceneObject& fenceHolder) {
    SceneObject& rig = inactiveObject(scene, "CameraRig");
    auto& follow = rig.addComponent<game::CameraFollow>();

    SceneObject& root = inactiveObject(scene, "Player");
    root.addComponent<CapsuleCollider>(0.5f, 2.0f);
    auto& body = root.addComponent<RigidBody>();
    auto& anim = root.addComponent<AnimationController>();
    SceneObject& mesh = scene.createObject("Mesh", &root);
    SceneObject& bundle = scene.createObject("ChickenWire", &root);
    SceneObject& label = scene.createObject("OverHeadQty", &root);
    auto& qty = label.addComponent<Text3D>();
    SceneObject& pile = scene.createObject("Stack", &root);
    auto& stack = pile.addComponent<game::PlayerFenceStack>();
    stack.goStackParent = &pile;
    // Set here because the rig is created before the player's root exists; farmer.cameraFollow
    // below links the two in the other direction.
    follow.target = &root;

    // Added after the parts it refers to. Its pointers are assigned only once addComponent has
    // returned, so they are not yet set while that call runs.
    auto& farmer = root.addComponent<game::PlayerController>();
    farmer.manager = &manager;
    farmer.anim = &anim;
    farmer.tmpFenceQty = &qty;
    farmer.rb = &body;
    farmer.goPlayer = &root;
    farmer.goPlayerMesh = &mesh;
    farmer.goChickenWireBundle = &bundle;
    farmer.goOverHeadQty = &label;
    farmer.cameraFollow = &follow;
    farmer.stack = &stack;
    farmer.goFenceHolder = &fenceHolder;
    return farmer;
}

// Matches the whole quoted value, closing quote included, so "Fence" does not match a line whose
// type is "FenceStack". The match allows no space around the colon.
bool isType(const std::string& line, std::string_view type) {
    return line.find("\"type\":\"" + std::string(type) + "\"") != std::string::npos;
}

}  // namespace

// Members are initialised in the order the class declares them, whatever the order here. The
// engine must come before the scene taken from it, scripts before the components added to it, and
// manager and fences before the farmer that points at them.
GameTestScene::GameTestScene()
    : scene(withPhysics(engine)),
      platformTemplate(buildPlatformTemplate(scene)),
      fences(scene.createObject("Fences")),
      scripts(inactiveObject(scene, "GameScripts")),
      manager(scripts.addComponent<game::GameManager>()),
      ring(buildRing(scene, scripts)),
      farmer(buildFarmer(scene, manager, fences)),
      loader(scripts.addComponent<game::LevelLoader>()),
      zone1Cubes(placeAt(scene, "Zone1Cubes", {0.0f, 0.0f, 0.0f})),
      zone1Items(placeAt(scene, "Zone1Items", {0.0f, 0.0f, 0.0f})),
      // Lower, further on and turned, so that local and world placements differ.
      zone2Cubes(placeAt(scene, "Zone2Cubes", {6.0f, -20.0f, 70.0f}, 90.0f)),
      zone2Items(placeAt(scene, "Zone2Items", {6.0f, -20.0f, 70.0f}, 90.0f)),
      baddies(placeAt(scene, "Baddies", {1.0f, 0.5f, 2.0f})) {
    // traced and traceCount read the trace back through lines(), so keeping it in memory is set up
    // before any frame runs.
    engine.trace().keepInMemory();
    manager.level = &loader;
    manager.ringEffects = &ring;
    loader.manger = &manager;
    loader.player = &farmer;
    loader.goPlatform1CubeHolder = &zone1Cubes;
    loader.goPlatform1PlacementHolder = &zone1Items;
    loader.goPlatform2CubeHolder = &zone2Cubes;
    loader.goPlatform2PlacementHolder = &zone2Items;
    // The same object the farmer received as goFenceHolder, so loader and player share one fence
    // parent.
    loader.goFenceHolder = &fences;
    loader.goBaddieHolder = &baddies;
    loader.prefabCubes = &platformTemplate;
    for (std::string_view type : {"CollectFence", "HammerPickup", "Hammer1SqLeft", "CollectMoney", "LawnMower",
                                  "SawSideToSide", "CollectStack"}) {
        loader.prefabPlacement.emplace_back(&scene.createObject(std::string(type), &scene.templates()));
    }
    loader.prefabBaddies.emplace_back(&scene.createObject("BlueRainbow", &scene.templates()));
    // The scene supplies one platform per zone before the first load.
    scene.instantiate(platformTemplate, &zone1Cubes);
    scene.instantiate(platformTemplate, &zone2Cubes);
}

// Each step has the fixed length kFrame, so frames(60) feeds the engine one second in total.
void GameTestScene::frames(int count) {
    for (int i = 0; i < count; ++i) engine.frame(kFrame);
}

// The 1e-9 absorbs rounding: thirty added sixtieths may land a hair under 0.5, and without it one
// frame too many would run. A time already reached runs no frame, and the loop relies on game time
// moving forward.
void GameTestScene::runUntil(double time) {
    while (now() + 1e-9 < time) engine.frame(kFrame);
}

// Returns copies of the lines, so a result stays usable while later frames add to the trace.
std::vector<std::string> GameTestScene::traced(std::string_view type) {
    std::vector<std::string> found;
    for (const std::string& line : engine.trace().lines()) {
        if (isType(line, type)) found.push_back(line);
    }
    return found;
}

int GameTestScene::traceCount(std::string_view type) {
    const auto& lines = engine.trace().lines();
    return static_cast<int>(
        std::count_if(lines.begin(), lines.end(), [type](const std::string& l) { return isType(l, type); }));
}

// The 3 covers the two quotes and the colon: for key qty in "qty":12, the number starts 6
// characters on, and stod stops at the comma. The first match wins, a genuine -1 looks the same as
// a missing key, and a value that does not start as a number makes stod throw.
double numberIn(const std::string& line, std::string_view key) {
    const auto at = line.find("\"" + std::string(key) + "\":");
    return at == std::string::npos ? -1.0 : std::stod(line.substr(at + key.size() + 3));
}

// The 4 also covers the value's opening quote: in "type":"Jump" the text starts at 8 and the next
// quote is at 12, giving the 4 characters of Jump. A value without quotes, such as a number,
// counts as missing.
std::string textIn(const std::string& line, std::string_view key) {
    const auto at = line.find("\"" + std::string(key) + "\":\"");
    if (at == std::string::npos) return {};
    const auto start = at + key.size() + 4;
    return line.substr(start, line.find('"', start) - start);
}

}  // namespace rf::test
