/*
 * Converts between local and world placement by walking up the parents, with the local values as
 * the source. World position, rotation and scale are cached, each with the version it was computed
 * for, and are worked out only when read. moved() raises the version of a whole subtree, so a
 * change high up makes the caches below it stale.
 */
#include "engine/core/transform.hpp"

#include "engine/core/scene_object.hpp"

namespace rf {
namespace {

Vec3 divideSafe(const Vec3& v, const Vec3& s) {
    // A flattened axis has lost its coordinate, so zero is returned instead of an infinity that
    // would spread through later sums.
    auto div = [](float a, float b) { return std::abs(b) > 1e-12f ? a / b : 0.0f; };
    return {div(v.x, s.x), div(v.y, s.y), div(v.z, s.z)};
}

}  // namespace

const Transform* Transform::parentTransform() const {
    const SceneObject* parent = owner_->parent();
    return parent ? &parent->transform() : nullptr;
}

// Descendants have to be told too, because a getter compares only its own version and does not ask
// its parent's.
void Transform::moved() {
    ++version_;
    SceneObject& owner = *owner_;
    owner.placementChanged();
    for (std::size_t i = 0; i < owner.childCount(); ++i) owner.child(i).transform().moved();
}

Vec3 Transform::position() const {
    if (positionVersion_ != version_) {
        const Transform* parent = parentTransform();
        worldPosition_ = parent ? parent->transformPoint(localPosition_) : localPosition_;
        positionVersion_ = version_;
    }
    return worldPosition_;
}

Quat Transform::rotation() const {
    if (rotationVersion_ != version_) {
        const Transform* parent = parentTransform();
        // Normalizing at each level keeps rounding errors from building up along a deep chain.
        worldRotation_ = parent ? (parent->rotation() * localRotation_).normalized() : localRotation_;
        rotationVersion_ = version_;
    }
    return worldRotation_;
}

// Multiplies the scales axis by axis and ignores rotation, so the skew of a turned child under an
// unevenly scaled parent is not represented.
Vec3 Transform::lossyScale() const {
    if (scaleVersion_ != version_) {
        const Transform* parent = parentTransform();
        worldScale_ = parent ? scale(parent->lossyScale(), localScale_) : localScale_;
        scaleVersion_ = version_;
    }
    return worldScale_;
}

void Transform::setPosition(const Vec3& world) {
    const Transform* parent = parentTransform();
    store(localPosition_, parent ? parent->inverseTransformPoint(world) : world);
}

void Transform::setRotation(const Quat& world) {
    const Transform* parent = parentTransform();
    store(localRotation_, (parent ? parent->rotation().inverse() * world : world).normalized());
}

// Both conversions depend only on the parent, so neither result is affected by the order of the
// two calls.
void Transform::setPositionAndRotation(const Vec3& world, const Quat& rot) {
    setPosition(world);
    setRotation(rot);
}

void Transform::lookAt(const Vec3& target, const Vec3& up) {
    const Vec3 direction = target - position();
    // Closer than about 1e-6 units there is no usable direction, and the rotation is left as it
    // is.
    if (direction.lengthSquared() < 1e-12f) return;
    setRotation(Quat::lookRotation(direction, up));
}

// Scale comes first, then rotation, then the offset. With scale 2, no rotation and position 3, a
// local x of 1 becomes 5 in the parent, whose own transform is applied next.
Vec3 Transform::transformPoint(const Vec3& local) const {
    const Vec3 scaled = scale(localScale_, local);
    const Vec3 inParent = localPosition_ + localRotation_ * scaled;
    const Transform* parent = parentTransform();
    return parent ? parent->transformPoint(inParent) : inParent;
}

// Undoes transformPoint from the outermost parent inwards: an x of 5 in the parent, less 3 and
// divided by 2, is 1 again.
Vec3 Transform::inverseTransformPoint(const Vec3& world) const {
    const Transform* parent = parentTransform();
    const Vec3 inParent = parent ? parent->inverseTransformPoint(world) : world;
    return divideSafe(localRotation_.inverse() * (inParent - localPosition_), localScale_);
}

}  // namespace rf
