#pragma once
// A trail left behind a moving object: while `emitting`, the object's world position is added each
// frame (after the frame's tweens, once it has moved `minVertexDistance` from the last point), and
// every point is dropped `time` seconds of game time after it was laid. Switching emission off
// lays no new points; the trail then fades out as its points age. The renderer draws a ribbon of
// `width` and `color` through points(), oldest first, thinning it with age.

#include <cstddef>
#include <span>
#include <string_view>
#include <vector>

#include "engine/core/color.hpp"
#include "engine/core/component.hpp"
#include "engine/core/math.hpp"

namespace rf {

class FieldVisitor;

struct TrailPoint {
    Vec3 position;     // world
    float age = 0.0f;  // seconds since it was laid
};

class TrailRenderer : public ComponentOf<TrailRenderer> {
public:
    static constexpr std::string_view kTypeName = "TrailRenderer";
    // Bound on the points kept: the oldest go first beyond it.
    static constexpr std::size_t kMaxPoints = 512;

    TrailRenderer() = default;
    // A copy keeps the settings but lays its own trail.
    TrailRenderer(const TrailRenderer& other);

    // --- scene fields ---
    bool emitting = true;
    float time = 0.5f;  // lifetime of a point, seconds
    float width = 0.5f;
    Color color{};
    float minVertexDistance = 0.1f;

    [[nodiscard]] std::span<const TrailPoint> points() const { return points_; }
    // Removes every point (a teleported object must not leave a streak).
    void clear() { points_.clear(); }

    void describe(FieldVisitor& fields) override;

protected:
    void onCreate() override;
    // An inactive object's trail does not age, so it is dropped rather than shown again later.
    void onDisable() override { clear(); }
    void onAfterFrame() override;

private:
    std::vector<TrailPoint> points_;
};

}  // namespace rf
