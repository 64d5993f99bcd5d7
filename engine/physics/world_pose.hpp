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
// The parents of an object, read once and kept by a caller while none of them moves, turns,
// scales or is swapped (while the object's transform version holds, but for its own moves): what
// takes a world pose to the object's local one and back without walking up the parents each
// step. Both directions do the walks' arithmetic (Transform::setPosition and setRotation,
// worldPose above) operation for operation, so their answers agree to the bit.
class ParentChain {
public:
    // The object must have a parent.
    void read(const SceneObject& object);

    // The local position and rotation a transform would store for this world pose.
    [[nodiscard]] Vec3 localPosition(const Vec3& world) const;
    [[nodiscard]] Quat localRotation(const Quat& world) const;  // not yet normalised, as setRotation
    // The world pose of a local one under these parents.
    [[nodiscard]] WorldPose worldPose(const WorldPose& local) const;

private:
    struct Level {
        Vec3 position{};
        Quat rotation{};
        Vec3 scale = Vec3::one();
        bool identity = true;
    };
    static constexpr int kMostLevels = 6;

    [[nodiscard]] static Vec3 inverseStep(const Vec3& inParent, const Level& level);

    const SceneObject* parent_ = nullptr;
    Quat parentRotation_{};      // the parent's world rotation, as its transform keeps it
    Level levels_[kMostLevels];  // from the scene root down to the parent
    int count_ = 0;              // kMostLevels + 1: too deep to keep, walked instead
};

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
