/*
 * Builds a world pose by applying each parent's local transform in turn, from the nearest parent
 * up to the root. PoseReader skips that walk for direct children of an identity root. It tests the
 * root once, when constructed, so a reader must not outlive a change to the root's placement.
 */
#include "engine/physics/world_pose.hpp"

#include "engine/core/scene_object.hpp"

namespace rf::physics_detail {
namespace {

bool isIdentity(const Transform& t) {
    return t.localPosition() == Vec3{} && t.localRotation() == Quat{} && t.localScale() == Vec3::one();
}

WorldPose localPose(const SceneObject& object) {
    const Transform& t = object.transform();
    return {t.localPosition(), t.localRotation(), t.localScale()};
}

}  // namespace

WorldPose worldPose(const SceneObject& object) {
    WorldPose pose = localPose(object);
    bool composed = false;
    for (const SceneObject* parent = object.parent(); parent != nullptr; parent = parent->parent()) {
        const Transform& t = parent->transform();
        // Skipping identities leaves the local values bit for bit as they were, so the walk and
        // PoseReader's shortcut give equal poses.
        if (isIdentity(t)) continue;
        // Scale, then turn, then shift: a child at x = 1 under an unturned parent at x = 10 with
        // scale 2 lands at 12.
        pose.position = t.localPosition() + t.localRotation() * scale(t.localScale(), pose.position);
        pose.rotation = t.localRotation() * pose.rotation;
        pose.scale = scale(t.localScale(), pose.scale);
        composed = true;
    }
    if (composed) pose.rotation = pose.rotation.normalized();
    return pose;
}

bool placedInWorldFrame(const SceneObject& object) {
    for (const SceneObject* parent = object.parent(); parent != nullptr; parent = parent->parent()) {
        if (!isIdentity(parent->transform())) return false;
    }
    return true;
}

PoseReader::PoseReader(const SceneObject& root)
    : root_(&root), rootIsIdentity_(root.parent() == nullptr && isIdentity(root.transform())) {}

WorldPose PoseReader::read(const SceneObject& object) const {
    if (rootIsIdentity_ && object.parent() == root_) return localPose(object);
    return worldPose(object);
}

bool PoseReader::placedInWorldFrame(const SceneObject& object) const {
    if (rootIsIdentity_ && object.parent() == root_) return true;
    return rf::physics_detail::placedInWorldFrame(object);
}

}  // namespace rf::physics_detail
