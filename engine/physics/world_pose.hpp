#pragma once
// An object's world position, rotation and scale in one walk up its parents (Transform computes
// each of them with a walk of its own). The world compares these poses exactly from step to
// step, so every pose it compares comes from here.

#include "engine/core/math.hpp"

namespace rf {
class SceneObject;
}

namespace rf::physics_detail {

struct WorldPose {
    Vec3 position{};
    Quat rotation{};
    Vec3 scale = Vec3::one();

    bool operator==(const WorldPose&) const = default;
};

[[nodiscard]] WorldPose worldPose(const SceneObject& object);
// No parent moves, turns or scales this object: its local placement is its world placement.
[[nodiscard]] bool placedInWorldFrame(const SceneObject& object);

// The same, for many objects in one pass: most of them sit right under the scene root, whose
// placement is looked at once.
class PoseReader {
public:
    explicit PoseReader(const SceneObject& root);

    [[nodiscard]] WorldPose read(const SceneObject& object) const;
    [[nodiscard]] bool placedInWorldFrame(const SceneObject& object) const;

private:
    const SceneObject* root_;
    bool rootIsIdentity_;
};

}  // namespace rf::physics_detail
