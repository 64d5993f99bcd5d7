#pragma once
// Placement of a scene object: local position, rotation and scale relative to its parent, and the
// world placement derived from the parent chain. The world rotation, position and scale are kept
// once computed, until the version says they may have changed; they are computed exactly as the
// walk up the parents would, so a kept value and a fresh one agree to the bit.

#include <cstdint>
#include <cstring>

#include "engine/core/math.hpp"

namespace rf {

class SceneObject;

class Transform {
public:
    explicit Transform(SceneObject& owner) : owner_(&owner) {}
    Transform(const Transform&) = delete;
    Transform& operator=(const Transform&) = delete;

    [[nodiscard]] const Vec3& localPosition() const { return localPosition_; }
    [[nodiscard]] const Quat& localRotation() const { return localRotation_; }
    [[nodiscard]] const Vec3& localScale() const { return localScale_; }
    [[nodiscard]] Vec3 localEulerAngles() const { return localRotation_.eulerAngles(); }
    // Setting the value a transform already holds, to the bit, is no change: the version stays.
    void setLocalPosition(const Vec3& p) { store(localPosition_, p); }
    void setLocalRotation(const Quat& r) { store(localRotation_, r.normalized()); }
    void setLocalScale(const Vec3& s) { store(localScale_, s); }
    void setLocalEulerAngles(const Vec3& degrees) { setLocalRotation(Quat::euler(degrees)); }

    [[nodiscard]] Vec3 position() const;
    [[nodiscard]] Quat rotation() const;
    // World scale, exact while no parent combines rotation with non-uniform scale.
    [[nodiscard]] Vec3 lossyScale() const;
    [[nodiscard]] Vec3 eulerAngles() const { return rotation().eulerAngles(); }
    void setPosition(const Vec3& world);
    void setRotation(const Quat& world);
    void setEulerAngles(const Vec3& degrees) { setRotation(Quat::euler(degrees)); }
    void setPositionAndRotation(const Vec3& world, const Quat& rotation);

    [[nodiscard]] Vec3 forward() const { return rotation() * Vec3::forward(); }
    [[nodiscard]] Vec3 right() const { return rotation() * Vec3::right(); }
    [[nodiscard]] Vec3 up() const { return rotation() * Vec3::up(); }
    // Turns the object so that its forward points at `target` with its up towards `up`.
    void lookAt(const Vec3& target, const Vec3& up = Vec3::up());

    [[nodiscard]] Vec3 transformPoint(const Vec3& local) const;
    [[nodiscard]] Vec3 inverseTransformPoint(const Vec3& world) const;
    [[nodiscard]] Vec3 transformDirection(const Vec3& local) const { return rotation() * local; }
    [[nodiscard]] Vec3 inverseTransformDirection(const Vec3& world) const { return rotation().inverse() * world; }

    [[nodiscard]] SceneObject& object() const { return *owner_; }

    // Moves on whenever this transform's world placement may have changed: its own local values,
    // an ancestor's, or its parent. A reader that kept the version and the placement it read may
    // keep using that placement while the version stays.
    [[nodiscard]] std::uint64_t version() const { return version_; }

private:
    friend class SceneObject;

    static constexpr std::uint64_t kNever = ~std::uint64_t{0};

    [[nodiscard]] const Transform* parentTransform() const;
    // A new version for this transform and everything below it.
    void moved();
    template <typename T>
    void store(T& field, const T& value) {
        static_assert(sizeof(T) % sizeof(float) == 0, "floats only, no padding");
        if (std::memcmp(&field, &value, sizeof(T)) == 0) return;
        field = value;
        moved();
    }

    SceneObject* owner_;
    Vec3 localPosition_{};
    Quat localRotation_{};
    Vec3 localScale_ = Vec3::one();
    std::uint64_t version_ = 0;
    mutable Vec3 worldPosition_{};
    mutable Quat worldRotation_{};
    mutable Vec3 worldScale_ = Vec3::one();
    mutable std::uint64_t positionVersion_ = kNever;
    mutable std::uint64_t rotationVersion_ = kNever;
    mutable std::uint64_t scaleVersion_ = kNever;
};

}  // namespace rf
