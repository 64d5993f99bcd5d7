/*
 * Builds small scenes and reads back what collectScene makes of them: parts with their world
 * matrices, one camera, and a flat list of UI draws. Each test sets up objects in the fixture's
 * engine, calls collect and inspects the fixture's snapshot. The posed-limb and UI tests step the
 * engine by whole frames before collecting; the placement and camera tests collect straight after
 * setting the scene up.
 */
#include "engine/render/scene_snapshot.hpp"

#include <gtest/gtest.h>

#include "engine/camera/camera.hpp"
#include "engine/core/engine.hpp"
#include "engine/core/fields.hpp"
#include "engine/fx/animation_controller.hpp"
#include "engine/input/pointer_input.hpp"
#include "engine/model/model.hpp"
#include "engine/ui/ui_canvas.hpp"
#include "engine/ui/ui_image.hpp"
#include "engine/ui/ui_rect.hpp"
#include "engine/ui/ui_system.hpp"
#include "engine/ui/ui_text.hpp"

namespace rf {
namespace {

// A lens known to the renderer only by its registered name, as a game may bring its own.
class ForeignCamera : public ComponentOf<ForeignCamera> {
public:
    // The name matches but the type does not, and it is local to this file, so the renderer can
    // reach the value only through describe and the field's name.
    static constexpr std::string_view kTypeName = "Camera";
    void describe(FieldVisitor& fields) override { field(fields, "fieldOfView", fieldOfView); }
    // Differs from the 20 and 70 given to the real cameras, so the value read back tells which
    // lens was taken.
    float fieldOfView = 42.0f;
};

void expectNear(const Vec3& a, const Vec3& b) {
    EXPECT_NEAR(a.x, b.x, 1e-4f);
    EXPECT_NEAR(a.y, b.y, 1e-4f);
    EXPECT_NEAR(a.z, b.z, 1e-4f);
}

class SceneSnapshotTest : public testing::Test {
protected:
    Model& modelOn(SceneObject& object, ModelPart part) {
        auto& model = object.addComponent<Model>();
        model.parts.push_back(std::move(part));
        return model;
    }
    void collect() { collectScene(engine, snapshot); }

    Engine engine;
    // Declared after the engine and so destroyed before it: its UI entries point at components in
    // the engine's scene.
    SceneSnapshot snapshot;
};

TEST_F(SceneSnapshotTest, PartsArePlacedThroughTheirParentsAndHiddenOnesAreLeftOut) {
    SceneObject& parent = engine.scene().createObject("Parent");
    parent.transform().setLocalPosition({10, 0, 0});
    parent.transform().setLocalEulerAngles({0, 90, 0});  // +z turns to +x
    SceneObject& child = engine.scene().createObject("Child", &parent);
    ModelPart part;
    part.offset = {0, 0, 1};
    part.size = {1, 2, 3};
    modelOn(child, part);
    SceneObject& hidden = engine.scene().createObject("Hidden");
    modelOn(engine.scene().createObject("UnderHidden", &hidden), part);
    // The child's own flag is never touched; its model is left out because of the parent alone.
    hidden.setActive(false);
    modelOn(engine.scene().createObject("Disabled"), part).setEnabled(false);

    collect();
    ASSERT_EQ(snapshot.parts.size(), 1u);
    const Mat4& world = snapshot.parts[0].world;
    // The offset (0, 0, 1) turns to (1, 0, 0) under the parent's 90 degrees and adds to its
    // position (10, 0, 0).
    expectNear(world.transformPoint({}), {11, 0, 0});
    // The box's size is its scale: its local z extent now runs along world x.
    expectNear(world.transformDirection({0, 0, 1}), {3, 0, 0});
}

TEST_F(SceneSnapshotTest, APosedLimbSwingsAboutItsTopAndStaysAttached) {
    SceneObject& farmer = engine.scene().createObject("Farmer");
    ModelPart leg;
    leg.name = "leg_l";
    leg.shape = ModelShape::Capsule;
    leg.radius = 0.15f;
    leg.height = 0.8f;
    leg.offset = {0, 0.4f, 0};
    modelOn(farmer, leg);
    auto& animation = farmer.addComponent<AnimationController>();
    animation.rig = "farmer";
    animation.setBool("isSitting", true);
    for (int i = 0; i < 30; ++i) engine.frame(1.0 / 60.0);

    collect();
    ASSERT_EQ(snapshot.parts.size(), 1u);
    // A capsule's matrix carries no size: the leg's top, 0.4 above its centre, lands at 0.4 + 0.4
    // = 0.8, unmoved by the swing.
    const Mat4& world = snapshot.parts[0].world;
    expectNear(world.transformPoint({0, 0.4f, 0}), {0, 0.8f, 0});  // the hip
    // Unposed, this end would be at the origin; swung a full 90 degrees about the hip it would
    // reach (0, 0.8, 0.8), so the bounds of 0.6 leave room for a smaller angle.
    const Vec3 foot = world.transformPoint({0, -0.4f, 0});
    EXPECT_GT(foot.y, 0.6f) << "a sitting farmer's leg points forwards";
    EXPECT_GT(foot.z, 0.6f);
}

TEST_F(SceneSnapshotTest, TheCameraIsTheFirstActiveOneAndAForeignLensServesOnlyWhenThereIsNone) {
    SceneObject& off = engine.scene().createObject("Off");
    off.addComponent<Camera>().fieldOfView = 20.0f;
    off.setActive(false);
    SceneObject& foreign = engine.scene().createObject("Foreign");
    foreign.transform().setLocalPosition({1, 2, 3});
    foreign.addComponent<ForeignCamera>();
    collect();
    ASSERT_TRUE(snapshot.cameraFound);
    EXPECT_FLOAT_EQ(snapshot.camera.fieldOfView, 42.0f);
    EXPECT_EQ(snapshot.camera.position, (Vec3{1, 2, 3}));

    SceneObject& main = engine.scene().createObject("Main");
    main.addComponent<Camera>().fieldOfView = 70.0f;
    // Main comes later in the scene than Foreign and still wins: scene order decides only among
    // real cameras.
    collect();
    EXPECT_FLOAT_EQ(snapshot.camera.fieldOfView, 70.0f);
    off.setActive(true);
    collect();
    EXPECT_FLOAT_EQ(snapshot.camera.fieldOfView, 20.0f) << "the first in scene order wins";
}

TEST_F(SceneSnapshotTest, TheUiComesInDrawingOrderWithEachPanelBeforeItsText) {
    auto& input = engine.addSubsystem<PointerInput>();
    // The UI system takes the pointer input by reference, so that subsystem has to exist first.
    engine.addSubsystem<UiSystem>(input);
    SceneObject& canvas = engine.scene().createObject("Canvas");
    canvas.addComponent<UiCanvas>();
    SceneObject& back = engine.scene().createObject("Back", &canvas);
    back.addComponent<UiRect>();
    back.addComponent<UiImage>();
    back.addComponent<UiText>().setText("back");
    SceneObject& front = engine.scene().createObject("Front", &canvas);
    front.addComponent<UiRect>();
    front.addComponent<UiImage>();
    SceneObject& gone = engine.scene().createObject("Gone", &canvas);
    gone.addComponent<UiRect>();
    gone.addComponent<UiImage>();
    gone.setActive(false);
    engine.frame(1.0 / 60.0);

    collect();
    // Back's image and text, then Front's image; the inactive Gone adds nothing.
    ASSERT_EQ(snapshot.ui.size(), 3u);
    EXPECT_EQ(snapshot.ui[0].kind, UiDraw::Kind::Image);
    EXPECT_EQ(snapshot.ui[1].kind, UiDraw::Kind::Text);
    EXPECT_EQ(snapshot.ui[2].image, front.getComponent<UiImage>());
    // Element units map to screen pixels: the default 100 × 100 rect sits on the screen's centre.
    expectNear(snapshot.ui[2].world.transformPoint({50, 50, 0}), {590, 1220, 0});
}

}  // namespace
}  // namespace rf
