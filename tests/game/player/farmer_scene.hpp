/*
 * Gives the player tests a running engine with a hand-built scene, ways to advance it and ways to
 * read back what happened. The engine and its subsystems are made by the member initializers, then
 * the constructor creates the objects and wires them together without running a frame. A test can
 * therefore still adjust the scene before it calls frames, run or holdJoystick, which step the
 * engine by the fixed kFrame. Results are read from the component pointers the fixture keeps, or
 * from the in-memory trace through traceOf and traceTime.
 */
#pragma once
// A small level for the farmer: a row of three platform cubes (x from -3 to 3, top at y = 1) over a
// kill floor, the farmer standing in the middle with its model, probes, label, bundle and fence
// pile, an on-screen joystick, a camera rig and a game manager that is playing.

#include <gtest/gtest.h>

#include <cstdlib>
#include <functional>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

#include "engine/camera/camera.hpp"
#include "engine/core/engine.hpp"
#include "engine/fx/animation_controller.hpp"
#include "engine/input/on_screen_joystick.hpp"
#include "engine/input/pointer_event.hpp"
#include "engine/input/pointer_input.hpp"
#include "engine/input/ui_event_system.hpp"
#include "engine/physics/colliders.hpp"
#include "engine/physics/physics_world.hpp"
#include "engine/physics/rigid_body.hpp"
#include "engine/tween/tween_system.hpp"
#include "engine/ui/text_3d.hpp"
#include "game/flow/game_manager.hpp"
#include "game/player/camera_follow.hpp"
#include "game/player/player_controller.hpp"
#include "game/player/player_fence_stack.hpp"

namespace rf::game::test {

inline constexpr double kFrame = 1.0 / 60.0;

// The constructor gives these layer numbers their names in the scene's layer table; the objects
// below are then placed by number.
inline constexpr int kLayerPlayer = 8;
inline constexpr int kLayerBaddie = 9;
inline constexpr int kLayerFencePoles = 11;
inline constexpr int kLayerFloor = 12;
inline constexpr int kLayerPlatform = 13;

// Every pointer event that reaches its object, in order.
class PointerRecorder : public ComponentOf<PointerRecorder>, public PointerHandler {
public:
    static constexpr std::string_view kTypeName = "PointerRecorder";

    struct Entry {
        PointerEventType type;
        Vec2 position;
    };
    // Grows for the whole test, since nothing in the recorder clears it.
    std::vector<Entry> events;

    // Drops the positions, so that a test can compare just the order of events with an expected
    // list.
    [[nodiscard]] std::vector<PointerEventType> types() const {
        std::vector<PointerEventType> out;
        for (const Entry& e : events) out.push_back(e.type);
        return out;
    }

    void onPointerEnter(const PointerEventData& e) override {
        events.push_back({PointerEventType::Enter, e.position});
    }
    void onPointerDown(const PointerEventData& e) override {
        events.push_back({PointerEventType::Down, e.position});
    }
    void onDrag(const PointerEventData& e) override { events.push_back({PointerEventType::Drag, e.position}); }
    void onPointerUp(const PointerEventData& e) override { events.push_back({PointerEventType::Up, e.position}); }
    void onPointerExit(const PointerEventData& e) override {
        events.push_back({PointerEventType::Exit, e.position});
    }
};

// Runs `call` on its first frame, with the default execution order (a stand-in for the game
// manager, whose first frame loads level 1 and so resets the farmer).
class FirstFrameHook : public ComponentOf<FirstFrameHook> {
public:
    static constexpr std::string_view kTypeName = "FirstFrameHook";
    std::function<void()> call;

protected:
    void onFirstFrame() override {
        // The hook may stay unset: calling an empty std::function would throw.
        if (call) call();
    }
};

// GoogleTest constructs a new fixture for each test, so game time, trace and scene start afresh
// every time.
class FarmerScene : public testing::Test {
protected:
    FarmerScene() {
        // traceOf and traceTime search the lines held in memory, so this has to be on before
        // anything worth reading is traced.
        engine.trace().keepInMemory();
        engine.trace().traceLog();
        LayerTable& layers = engine.scene().layers();
        layers.setName(kLayerPlayer, "Player");
        layers.setName(kLayerBaddie, "Baddie");
        layers.setName(kLayerFencePoles, "FencePoles");
        layers.setName(kLayerFloor, "Floor");
        layers.setName(kLayerPlatform, "Platform");

        // Centres at x = -2, 0 and 2 with cubes 2 wide leave no gap between x = -3 and x = 3.
        for (int i = -1; i <= 1; ++i) addCube({2.0f * static_cast<float>(i), 0.0f, 0.0f});
        SceneObject& floor = make("KillFloor");
        floor.setLayer(kLayerFloor);
        floor.transform().setPosition({0.0f, -20.0f, 0.0f});
        // The slab is 1 thick around y = -20, so its top is at -19.5, well below the cubes.
        floor.addComponent<BoxCollider>(Vec3{100.0f, 1.0f, 100.0f});

        // Created before the farmer, so only the farmer's execution order puts it first.
        loaderHook = &make("LoaderHook").addComponent<FirstFrameHook>();
        // The order matters here: buildFarmer copies the manager, joystick and stacker pointers
        // into the farmer's components, and buildCameraRig needs the farmer's root, body and
        // controller. Built earlier, they would pick up null pointers.
        buildManager();
        buildJoystick();
        buildStackerTemplate();
        buildFarmer();
        buildCameraRig();
    }

    SceneObject& make(std::string name, SceneObject* parent = nullptr) {
        // With a null parent the object is created without one.
        return engine.scene().createObject(std::move(name), parent);
    }

    SceneObject& addCube(const Vec3& at) {
        SceneObject& cube = make("Cube");
        cube.setLayer(kLayerPlatform);
        cube.transform().setPosition(at);
        cube.addComponent<BoxCollider>(Vec3{2.0f, 2.0f, 2.0f});
        return cube;
    }

    void frames(int count) {
        for (int i = 0; i < count; ++i) engine.frame(kFrame);
    }
    // Runs frames until `seconds` of game time have passed; returns the physics steps they ran.
    int run(double seconds) {
        int steps = 0;
        // The small margin absorbs rounding in the summed frame times. Half a second is 30 frames;
        // if their sum came out a hair under 0.5, a 31st frame would run without it.
        const double end = engine.time().time + seconds - 1e-9;
        while (engine.time().time < end) {
            engine.frame(kFrame);
            // The count covers one frame only, so it has to be added up after each.
            steps += engine.time().stepsThisFrame;
        }
        return steps;
    }

    // Presses at `from`, then drags to `to`; after the returned frames the handle sits at `to`
    // (drags carry the previous frame's position).
    void holdJoystick(Vec2 from, Vec2 to) {
        // The press gets a frame of its own before the move is queued. The whole call takes three
        // frames and queues no release, so the joystick stays held afterwards.
        input.queueMouseDown(from.x, from.y);
        frames(1);
        input.queueMouseMove(to.x, to.y);
        frames(2);
    }

    [[nodiscard]] std::vector<std::string> traceOf(std::string_view type) {
        std::vector<std::string> out;
        // Matches the raw text of the line, not parsed fields. The closing quote keeps "log" from
        // also matching a longer type that starts with those letters.
        const std::string tag = "\"type\":\"" + std::string(type) + "\"";
        for (const std::string& line : engine.trace().lines()) {
            if (line.find(tag) != std::string::npos) out.push_back(line);
        }
        return out;
    }
    // Game time of the first traced event of `type` whose line contains `text`.
    [[nodiscard]] std::optional<double> traceTime(std::string_view type, std::string_view text = "") {
        for (const std::string& line : traceOf(type)) {
            // The default empty text is found in every line, so the first event of the type is
            // then taken.
            if (line.find(text) == std::string::npos) continue;
            // Reads the number after the line's first colon, which relies on the time being the
            // first field. A line starting {"t":1.25, gives 1.25, as strtod stops at the comma.
            return std::strtod(line.c_str() + line.find(':') + 1, nullptr);
        }
        return std::nullopt;
    }

    // Must stay the first of these members: the references below are initialized in declaration
    // order by adding subsystems to it, and two of those also take the engine as an argument.
    Engine engine;
    PointerInput& input = engine.addSubsystem<PointerInput>();
    UiEventSystem& events = engine.addSubsystem<UiEventSystem>();
    PhysicsWorld& physics = engine.addSubsystem<PhysicsWorld>(engine);
    TweenSystem& tweens = engine.addSubsystem<TweenSystem>(engine);

    // These are filled in by the constructor and its build functions. The fixture never deletes
    // them; the objects are created in the engine's scene.
    FirstFrameHook* loaderHook = nullptr;
    GameManager* manager = nullptr;
    SceneObject* joystickObject = nullptr;
    OnScreenJoystick* joystick = nullptr;
    PointerRecorder* recorder = nullptr;
    SceneObject* stacker = nullptr;
    SceneObject* root = nullptr;
    SceneObject* model = nullptr;
    SceneObject* mesh = nullptr;
    SceneObject* bundle = nullptr;
    SceneObject* label = nullptr;
    SceneObject* shadow = nullptr;
    AnimationController* anim = nullptr;
    Text3D* fenceQty = nullptr;
    RigidBody* body = nullptr;
    CapsuleCollider* capsule = nullptr;
    PlayerFenceStack* stack = nullptr;
    PlayerController* farmer = nullptr;
    SceneObject* rig = nullptr;
    Camera* lens = nullptr;
    CameraFollow* follow = nullptr;

    // The farmer's initial offsets, position and scale, kept as constants so that tests can
    // compare against the values the scene was built with.
    static constexpr float kModelY = 0.25f;
    static constexpr float kLabelY = 2.5f;
    // The cube tops are at y = 1 and the capsule is 2 high, so with its centre at y = 2 it just
    // stands on them.
    static constexpr Vec3 kStart{0.0f, 2.0f, 0.0f};
    static constexpr Vec3 kMeshScale{1.2f, 1.2f, 1.2f};

private:
    // Its first frame would load a level; the farmer only needs its flags and its failed report.
    void buildManager() {
        SceneObject& scripts = make("GameScripts");
        manager = &scripts.addComponent<GameManager>();
        // Turned off before any frame runs, so the flags set below are not replaced by a level
        // load.
        manager->setEnabled(false);
        manager->panelFailed = &make("PanelFailed");
        // With both flags false the game counts as being played; a test can watch GameOver turn
        // true.
        manager->FreezeControls = false;
        manager->GameOver = false;
    }

    void buildJoystick() {
        joystickObject = &make("Joystick");
        joystick = &joystickObject->addComponent<OnScreenJoystick>();
        // Sits on the same object as the joystick, so it records the pointer events delivered
        // there.
        recorder = &joystickObject->addComponent<PointerRecorder>();
    }

    void buildStackerTemplate() {
        // Parented under the scene's templates, apart from the level's objects; the fence stack
        // gets it as its prefab.
        stacker = &make("Stacker", &engine.scene().templates());
        make("Body", stacker);
    }

    void buildFarmer() {
        root = &make("Player");
        root->setLayer(kLayerPlayer);
        root->transform().setPosition(kStart);
        // Radius 0.5, height 2.
        capsule = &root->addComponent<CapsuleCollider>(0.5f, 2.0f);
        body = &root->addComponent<RigidBody>(1.0f);
        // Keeps physics from tipping the capsule over when it is pushed or hangs over an edge.
        body->setConstraints(Freeze::Rotation);

        model = &make("Model", root);
        model->transform().setLocalPosition({0.0f, kModelY, 0.0f});
        anim = &model->addComponent<AnimationController>();
        mesh = &make("Mesh", model);
        mesh->transform().setLocalScale(kMeshScale);
        bundle = &make("ChickenWire", model);
        label = &make("OverHeadQty", root);
        label->transform().setLocalPosition({0.0f, kLabelY, 0.0f});
        fenceQty = &label->addComponent<Text3D>();
        // The probes are children of the root, so they move and turn with it. At 0.6 in front and
        // behind they lie just outside the capsule's 0.5 radius, so one can be past an edge while
        // the other is still over a cube.
        SceneObject& probeFront = make("GroundCheck1", root);
        probeFront.transform().setLocalPosition({0.0f, 0.0f, 0.6f});
        SceneObject& probeBack = make("GroundCheck2", root);
        probeBack.transform().setLocalPosition({0.0f, 0.0f, -0.6f});
        SceneObject& pile = make("StackParent", root);
        // Has no parent, so it does not inherit the farmer's movement.
        shadow = &make("ShadowSpot");

        stack = &root->addComponent<PlayerFenceStack>();
        stack->prefabStacker = stacker;
        stack->goStackParent = &pile;

        farmer = &root->addComponent<PlayerController>();
        // The references are assigned by hand, before the first frame. A new reference in
        // PlayerController that its code relies on has to be set here too; cameraFollow follows in
        // buildCameraRig, because the rig does not exist yet.
        farmer->manager = manager;
        farmer->anim = anim;
        farmer->goJoystick = joystickObject;
        farmer->goChickenWireBundle = bundle;
        farmer->tmpFenceQty = fenceQty;
        farmer->rb = body;
        farmer->goPlayer = model;
        farmer->goPlayerMesh = mesh;
        farmer->goShadowSpot = shadow;
        farmer->goGroundCheck1 = &probeFront;
        farmer->goGroundCheck2 = &probeBack;
        farmer->stack = stack;
        farmer->goOverHeadQty = label;
    }

    void buildCameraRig() {
        rig = &make("CameraRig");
        // Starts at (0, 12, -10), above and behind the farmer.
        rig->transform().setPosition(kStart + Vec3{0.0f, 10.0f, -10.0f});
        lens = &rig->addComponent<Camera>();
        follow = &rig->addComponent<CameraFollow>();
        follow->target = root;
        follow->rbFollow = body;
        follow->mainCamera = lens;
        // Closes the loop between the two: the camera follows the farmer's root and body, and the
        // farmer holds the camera's follow component.
        farmer->cameraFollow = follow;
    }
};

}  // namespace rf::game::test
