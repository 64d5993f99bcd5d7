/*
 * Composes local poses up the parents into world poses, and takes world poses back to local ones.
 * worldPose() walks the live objects, ParentChain repeats the same arithmetic from a snapshot of
 * the parents, and PoseReader skips the walk for objects right under an identity root. Callers
 * compare the results exactly, so a formula changed in one route must change in the others too.
 */
#include "engine/physics/world_pose.hpp"

#include <cassert>
#include <cmath>

#include "engine/core/scene_object.hpp"

namespace rf::physics_detail {
namespace {

// Compares exactly, with no tolerance: a parent that is off by the smallest amount still takes
// part in the arithmetic.
bool isIdentity(const Transform& t) {
    return t.localPosition() == Vec3{} && t.localRotation() == Quat{} && t.localScale() == Vec3::one();
}

WorldPose localPose(const SceneObject& object) {
    const Transform& t = object.transform();
    return {t.localPosition(), t.localRotation(), t.localScale()};
}

}  // namespace

// Each parent scales, then turns, then shifts what has been gathered so far: a local position of
// (1, 0, 0) under an unrotated parent at (10, 0, 0) with scale 2 gives (12, 0, 0). Scales multiply
// axis by axis, without regard to rotation.
WorldPose worldPose(const SceneObject& object) {
    WorldPose pose = localPose(object);
    bool composed = false;
    for (const SceneObject* parent = object.parent(); parent != nullptr; parent = parent->parent()) {
        const Transform& t = parent->transform();
        if (isIdentity(t)) continue;
        pose.position = t.localPosition() + t.localRotation() * scale(t.localScale(), pose.position);
        pose.rotation = t.localRotation() * pose.rotation;
        pose.scale = scale(t.localScale(), pose.scale);
        composed = true;
    }
    // A rotation that no parent touched is returned exactly as stored, which keeps it equal to
    // what localPose() gives.
    if (composed) pose.rotation = pose.rotation.normalized();
    return pose;
}

bool placedInWorldFrame(const SceneObject& object) {
    for (const SceneObject* parent = object.parent(); parent != nullptr; parent = parent->parent()) {
        if (!isIdentity(parent->transform())) return false;
    }
    return true;
}

// One parent's share of Transform::inverseTransformPoint, written as it is there.
Vec3 ParentChain::inverseStep(const Vec3& inParent, const Level& l) {
    // An axis scaled to zero has no inverse; it yields 0 instead of an infinity or NaN.
    const auto divideSafe = [](float a, float b) { return std::abs(b) > 1e-12f ? a / b : 0.0f; };
    // Undoes a parent's share in reverse order, shift, turn, then scale: world x 12 under a parent
    // at 10 with scale 2 gives 2, then 1.
    const Vec3 v = l.rotation.inverse() * (inParent - l.position);
    return {divideSafe(v.x, l.scale.x), divideSafe(v.y, l.scale.y), divideSafe(v.z, l.scale.z)};
}

void ParentChain::read(const SceneObject& object) {
    const SceneObject* parent = object.parent();
    assert(parent != nullptr && "a chain of parents needs a parent");
    parent_ = parent;
    // Read before the depth check, because localRotation() uses it at any depth.
    parentRotation_ = parent->transform().rotation();
    count_ = 0;
    for (const SceneObject* p = parent; p != nullptr; p = p->parent()) ++count_;
    if (count_ > kMostLevels) {
        // Now a marker and no longer the depth: ten parents also give 7. levels_ is left unfilled,
        // and the position and pose calls walk up from parent_ instead.
        count_ = kMostLevels + 1;
        return;
    }
    // Filled from the back, since the walk starts at the parent: with two levels the parent lands
    // in levels_[1] and the root in levels_[0].
    int i = count_;
    for (const SceneObject* p = parent; p != nullptr; p = p->parent()) {
        const Transform& t = p->transform();
        levels_[--i] = {t.localPosition(), t.localRotation(), t.localScale(), isIdentity(t)};
    }
}

Vec3 ParentChain::localPosition(const Vec3& world) const {
    if (count_ > kMostLevels) return parent_->transform().inverseTransformPoint(world);
    Vec3 v = world;
    // Runs from the root down, as each level's inverse needs a position already expressed in the
    // space of the level above.
    for (int i = 0; i < count_; ++i) {
        const Level& l = levels_[i];
        // A parent at the identity gives back what it is given, zeros' signs and infinities
        // aside: those take the whole arithmetic.
        if (l.identity && v.x != 0.0f && v.y != 0.0f && v.z != 0.0f && std::isfinite(v.x) && std::isfinite(v.y) &&
            std::isfinite(v.z)) {
            continue;
        }
        v = inverseStep(v, l);
    }
    return v;
}

Quat ParentChain::localRotation(const Quat& world) const { return parentRotation_.inverse() * world; }

// Runs from the parent up to the root, the opposite way to localPosition().
WorldPose ParentChain::worldPose(const WorldPose& local) const {
    if (count_ > kMostLevels) {
        // As worldPose() walks, from the parent up.
        WorldPose pose = local;
        bool composed = false;
        for (const SceneObject* p = parent_; p != nullptr; p = p->parent()) {
            const Transform& t = p->transform();
            if (isIdentity(t)) continue;
            pose.position = t.localPosition() + t.localRotation() * scale(t.localScale(), pose.position);
            pose.rotation = t.localRotation() * pose.rotation;
            pose.scale = scale(t.localScale(), pose.scale);
            composed = true;
        }
        if (composed) pose.rotation = pose.rotation.normalized();
        return pose;
    }
    WorldPose pose = local;
    bool composed = false;
    for (int i = count_ - 1; i >= 0; --i) {
        const Level& l = levels_[i];
        if (l.identity) continue;
        pose.position = l.position + l.rotation * scale(l.scale, pose.position);
        pose.rotation = l.rotation * pose.rotation;
        pose.scale = scale(l.scale, pose.scale);
        composed = true;
    }
    if (composed) pose.rotation = pose.rotation.normalized();
    return pose;
}

// The root is examined only here, so a reader holds only while the root's placement does; syncIn
// and writeOut each make a new one.
PoseReader::PoseReader(const SceneObject& root)
    : root_(&root), rootIsIdentity_(root.parent() == nullptr && isIdentity(root.transform())) {}

// The shortcut gives what the walk would, which skips an identity root and then leaves the
// rotation unnormalised.
WorldPose PoseReader::read(const SceneObject& object) const {
    if (rootIsIdentity_ && object.parent() == root_) return localPose(object);
    return worldPose(object);
}

bool PoseReader::placedInWorldFrame(const SceneObject& object) const {
    if (rootIsIdentity_ && object.parent() == root_) return true;
    // Qualified because the member hides the free function of the same name; a bare call would
    // recurse.
    return rf::physics_detail::placedInWorldFrame(object);
}

}  // namespace rf::physics_detail
