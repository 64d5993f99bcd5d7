#pragma once
// A procedural low-poly model: a list of simple solids, each with its size, colour and placement
// relative to the object. Data only; the renderer builds meshes from it. A part may follow a pose
// bone ("leg_l", "arm_r", "head"), which the animation controller turns while the model moves.

#include <array>
#include <string>
#include <string_view>
#include <vector>

#include "engine/core/color.hpp"
#include "engine/core/component.hpp"
#include "engine/core/math.hpp"

namespace rf {

class FieldVisitor;

enum class ModelShape { Box, BevelledCube, Cylinder, Sphere, Capsule, Cone, Torus };

inline constexpr std::array<std::string_view, 7> kModelShapeNames{"box",     "bevelledCube", "cylinder", "sphere",
                                                                  "capsule", "cone",         "torus"};

// One solid. Which size fields count depends on the shape:
//   box, bevelledCube: size (full extents), bevel (edge radius, bevelledCube only);
//   cylinder, cone, capsule: radius and height along local y (a cone's tip at +y);
//   sphere: radius (size scales it into an ellipsoid);
//   torus: radius of the ring and tube (thickness), lying in the local xz plane.
struct ModelPart {
    std::string name;  // for the renderer's debug view and for tests
    ModelShape shape = ModelShape::Box;
    Vec3 size = Vec3::one();
    float radius = 0.5f;
    float height = 1.0f;
    float tube = 0.1f;
    float bevel = 0.1f;
    int segments = 12;  // around the axis of round shapes: low-poly by default
    Color colour{};
    Vec3 offset{};     // local position
    Vec3 rotation{};   // local Euler angles, degrees
    std::string bone;  // empty: fixed to the object

    void describe(FieldVisitor& fields);
};

class Model : public ComponentOf<Model> {
public:
    static constexpr std::string_view kTypeName = "Model";

    void describe(FieldVisitor& fields) override;

    std::vector<ModelPart> parts;
    bool castsShadow = true;
};

}  // namespace rf
