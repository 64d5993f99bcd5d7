/*
 * Flattens the live scene tree into one frame's SceneSnapshot. collectScene empties the snapshot,
 * sends a Collector down the tree depth first, multiplying transforms from parent to child, then
 * settles the camera and appends the interface from the UiSystem's flat list. On the walk, enabled
 * components are matched by type and turned into draw entries, with model parts posed by the
 * nearest rig controller on the way. The Collector writes straight into the caller's snapshot and
 * holds back only a fallback camera, which finish() may use once the walk is over.
 */
#include "engine/render/scene_snapshot.hpp"

#include <algorithm>

#include "engine/camera/camera.hpp"
#include "engine/core/engine.hpp"
#include "engine/core/fields.hpp"
#include "engine/fx/animation_controller.hpp"
#include "engine/fx/feedback_player.hpp"
#include "engine/fx/particle_system.hpp"
#include "engine/input/on_screen_joystick.hpp"
#include "engine/model/model.hpp"
#include "engine/render/rig_pose.hpp"
#include "engine/ui/text_3d.hpp"
#include "engine/ui/ui_image.hpp"
#include "engine/ui/ui_rect.hpp"
#include "engine/ui/ui_system.hpp"
#include "engine/ui/ui_text.hpp"

namespace rf {
namespace {

// Reads the lens of a camera component known only by its registered name.
class LensReader final : public FieldVisitor {
public:
    // Stays negative when the component reports no float field of that name, which the caller
    // takes as no lens.
    float fieldOfView = -1.0f;
    void visit(std::string_view name, float& value) override {
        if (name == "fieldOfView") fieldOfView = value;
    }
    void visit(std::string_view, bool&) override {}
    void visit(std::string_view, int&) override {}
    void visit(std::string_view, std::string&) override {}
    void visit(std::string_view, Vec3&) override {}
    void visit(std::string_view, Color&) override {}
    void visit(std::string_view, Ref<SceneObject>&) override {}
    void visit(std::string_view, std::vector<Ref<SceneObject>>&) override {}
    void visitComponent(std::string_view, ComponentRefField&) override {}
    void visitEnum(std::string_view, int&, std::span<const std::string_view>) override {}
};

Mat4 localMatrix(const Transform& t) {
    return Mat4::placement(t.localPosition(), t.localRotation(), t.localScale());
}

// For interface rects, which come from a flat list with no parent matrix at hand, unlike the
// objects met by Collector::walk.
Mat4 worldMatrix(const Transform& t) { return Mat4::placement(t.position(), t.rotation(), t.lossyScale()); }

// Half the part's extent along its own y axis: where limbs hang from and heads sit on.
float halfHeight(const ModelPart& part) {
    // Size scales the shape's own dimensions: a cylinder of height 2 with size.y 1.5 gives 2 * 1.5
    // * 0.5 = 1.5. Sphere and torus need no halving, since radius and tube already measure from
    // the centre.
    switch (part.shape) {
        case ModelShape::Box:
        case ModelShape::BevelledCube: return part.size.y * 0.5f;
        case ModelShape::Cylinder:
        case ModelShape::Cone:
        case ModelShape::Capsule: return part.height * part.size.y * 0.5f;
        case ModelShape::Sphere: return part.radius * part.size.y;
        case ModelShape::Torus: return part.tube * part.size.y;
    }
    return 0.5f;
}

// Searches the object itself first, then its ancestors, so the nearest controller wins and one
// controller can pose models on child objects. A controller with an empty rig is passed over and
// the search goes on upwards.
const AnimationController* controllerFor(const SceneObject& object) {
    for (const SceneObject* o = &object; o != nullptr; o = o->parent()) {
        if (const auto* c = o->getComponent<AnimationController>(); c && !c->rig.empty()) return c;
    }
    return nullptr;
}

class Collector {
public:
    explicit Collector(SceneSnapshot& out) : out_(out) {}

    // An inactive object hides its whole subtree, because the return comes before the children are
    // visited. An object's own components are handled before its children, which decides which
    // camera counts as first.
    void walk(const SceneObject& object, const Mat4& parentWorld) {
        if (!object.activeSelf()) return;
        const Mat4 world = parentWorld * localMatrix(object.transform());
        for (const auto& component : object.components()) {
            if (!component->enabled()) continue;
            visit(*component, object, world);
        }
        for (std::size_t i = 0; i < object.childCount(); ++i) walk(object.child(i), world);
    }

    // A lens of another module's camera type serves when no Camera was found.
    void finish() {
        // Must run after the last walk: a real Camera may sit later in the tree than the fallback
        // and has to win over it. The clip distances are fixed here because LensReader picks up
        // only the field of view.
        if (!out_.cameraFound && foreignEye_ != nullptr) takeCamera(*foreignEye_, foreignLens_, 0.3f, 250.0f);
    }

    void takeCamera(const SceneObject& object, float fieldOfView, float nearClip, float farClip) {
        out_.cameraFound = true;
        out_.camera.position = object.transform().position();
        out_.camera.rotation = object.transform().rotation();
        out_.camera.fieldOfView = fieldOfView;
        out_.camera.nearClip = nearClip;
        out_.camera.farClip = farClip;
    }

private:
    // The component is not const because describe() hands its fields to the visitor as mutable
    // references; LensReader only reads them.
    void visit(Component& component, const SceneObject& object, const Mat4& world) {
        if (const auto* model = dynamic_cast<const Model*>(&component)) {
            addModel(*model, object, world);
        } else if (const auto* particles = dynamic_cast<const ParticleSystem*>(&component)) {
            addParticles(*particles, world);
        } else if (const auto* trail = dynamic_cast<const TrailRenderer*>(&component)) {
            // A ribbon needs at least two points to have a length.
            if (trail->points().size() >= 2) {
                out_.trails.push_back({trail->points(), trail->width, trail->time, trail->color});
            }
        } else if (const auto* label = dynamic_cast<const Text3D*>(&component)) {
            if (!label->text().empty()) {
                const Vec3 s = object.transform().lossyScale();
                const Quat turn = object.transform().rotation();
                // A text has a single size factor, so the x and y scales are averaged without
                // their signs: a scale of (2, -4) gives 3.
                out_.labels.push_back({label, world.transformPoint({}), (std::abs(s.x) + std::abs(s.y)) * 0.5f,
                                       turn * Vec3::right(), turn * Vec3::up()});
            }
        } else if (const auto* feedback = dynamic_cast<const FeedbackPlayer*>(&component)) {
            const Color f = feedback->flashColor();
            // Flashes are not blended: the one with the highest alpha wins, and on a tie the first
            // found stays.
            if (f.a > out_.flash.a) out_.flash = f;
        } else if (const auto* camera = dynamic_cast<const Camera*>(&component)) {
            if (!out_.cameraFound) takeCamera(object, camera->fieldOfView, camera->nearClip, camera->farClip);
        } else if (foreignLens_ < 0.0f && component.typeName() == Camera::kTypeName) {
            LensReader lens;
            component.describe(lens);
            if (lens.fieldOfView > 0.0f) {
                foreignLens_ = lens.fieldOfView;
                foreignEye_ = &object;
            }
        }
    }

    void addModel(const Model& model, const SceneObject& object, const Mat4& world) {
        const AnimationController* controller = controllerFor(object);
        const RigPose pose = controller != nullptr ? poseRig(*controller) : RigPose{};
        // Read right to left: the model leans about its own origin, is shifted by the pose, and
        // only then is placed in the world.
        const Mat4 root = controller != nullptr ? world * Mat4::translation(pose.rootOffset) *
                                                      Mat4::rotation(Quat::euler(pose.rootRotation))
                                                : world;
        for (const ModelPart& part : model.parts) {
            const PartGeometry geometry = geometryOf(part);
            const Quat partRotation = Quat::euler(part.rotation);
            Mat4 local = Mat4::placement(part.offset, partRotation, geometry.scale);
            if (controller != nullptr) {
                // The part's name stands in when its bone field is empty. A part that matches no
                // bone keeps its modelled place but still follows the root's lean and shift.
                if (const auto bone = boneNamed(part.bone.empty() ? part.name : part.bone)) {
                    const BonePose& b = pose.bone(*bone);
                    const float h = halfHeight(part) * (pivotsAtTop(*bone) ? 1.0f : -1.0f);
                    // The pivot is the end of the part in the model's frame, turned with the part.
                    // An unrotated box arm at offset y 1 with size.y 0.8 has h 0.4 and swings
                    // about y 1.4; as a body it would turn about y 0.6.
                    const Vec3 pivot = part.offset + partRotation * Vec3{0.0f, h, 0.0f};
                    // Moving the pivot to the origin before rotating and back afterwards keeps
                    // that end fixed, apart from the pose's own offset.
                    local = Mat4::translation(b.offset + pivot) * Mat4::rotation(Quat::euler(b.rotation)) *
                            Mat4::translation(-pivot) * local;
                }
            }
            out_.parts.push_back({geometry.key, root * local, part.colour, model.castsShadow});
        }
    }

    void addParticles(const ParticleSystem& system, const Mat4& world) {
        const bool local = system.settings.simulationSpace == SimulationSpace::Local;
        for (const Particle& p : system.particles()) {
            // A lifetime of zero or less counts as fully aged, which avoids the division and gives
            // an alpha of zero.
            const float life = p.lifetime > 0.0f ? std::clamp(p.age / p.lifetime, 0.0f, 1.0f) : 1.0f;
            // Pop in quickly, shrink and fade over the last third of the life.
            const float grow = std::min(1.0f, life * 12.0f);
            // At life 0.83 the fade is 1 - 0.17 / 0.34 = 0.5, so alpha is halved and the size
            // factor is 0.6 + 0.2 = 0.8. Full size is first reached at life 1/12.
            const float fade = life < 0.66f ? 1.0f : 1.0f - (life - 0.66f) / 0.34f;
            Color colour = p.color;
            colour.a *= fade;
            // Particles simulated in local space follow their object; the others already hold
            // world positions.
            out_.particles.push_back({local ? world.transformPoint(p.position) : p.position,
                                      p.size * grow * (0.6f + 0.4f * fade), colour});
        }
    }

    SceneSnapshot& out_;
    float foreignLens_ = -1.0f;
    const SceneObject* foreignEye_ = nullptr;
};

void collectUi(Engine& engine, SceneSnapshot& out) {
    auto* ui = engine.subsystem<UiSystem>();
    if (ui == nullptr) return;
    for (UiRect* rect : ui->elementsInDrawOrder()) {
        const SceneObject& object = rect->object();
        // The list is flat, so a hidden parent has to be checked for here, where the tree walk
        // would have skipped the subtree.
        if (!object.activeInHierarchy() || !rect->enabled()) continue;
        const Mat4 world = worldMatrix(object.transform());
        const LocalRect bounds = rect->localRect();
        // One object may yield several entries; the image goes in before the text, so a label
        // follows its own panel in drawing order.
        if (const auto* image = object.getComponent<UiImage>(); image && image->enabled()) {
            out.ui.push_back({UiDraw::Kind::Image, world, bounds, image, nullptr, nullptr});
        }
        if (const auto* text = object.getComponent<UiText>(); text && text->enabled() && !text->text().empty()) {
            out.ui.push_back({UiDraw::Kind::Text, world, bounds, nullptr, text, nullptr});
        }
        if (const auto* stick = object.getComponent<OnScreenJoystick>(); stick && stick->isEnabled()) {
            out.ui.push_back({UiDraw::Kind::Joystick, world, bounds, nullptr, nullptr, stick});
        }
    }
}

}  // namespace

void SceneSnapshot::clear() {
    camera = CameraView{};
    cameraFound = false;
    parts.clear();
    particles.clear();
    trails.clear();
    labels.clear();
    ui.clear();
    // Zero alpha means no flash, and lets the first visible one win the comparison in
    // Collector::visit.
    flash = Color{1, 1, 1, 0};
}

void collectScene(Engine& engine, SceneSnapshot& out) {
    out.clear();
    Collector collector(out);
    SceneObject& root = engine.scene().root();
    // Starts at the root's children with an identity matrix, so the root's own transform and
    // components play no part.
    for (std::size_t i = 0; i < root.childCount(); ++i) collector.walk(root.child(i), Mat4::identity());
    collector.finish();
    collectUi(engine, out);
}

}  // namespace rf
