/*
 * Keeps a queue of world positions with ages. After each frame, points are aged, expired ones
 * leave the front, and the object's current position may join the back. That order keeps the list
 * sorted oldest first.
 */
#include "engine/fx/trail_renderer.hpp"

#include <algorithm>

#include "engine/core/engine.hpp"
#include "engine/core/fields.hpp"
#include "engine/core/transform.hpp"

namespace rf {

TrailRenderer::TrailRenderer(const TrailRenderer& other)
    : ComponentOf(other),
      emitting(other.emitting),
      time(other.time),
      width(other.width),
      color(other.color),
      minVertexDistance(other.minVertexDistance) {}

void TrailRenderer::describe(FieldVisitor& fields) {
    field(fields, "emitting", emitting);
    field(fields, "time", time);
    field(fields, "width", width);
    field(fields, "color", color);
    field(fields, "minVertexDistance", minVertexDistance);
}

// Later pushes stay within this capacity, so laying points does not reallocate.
void TrailRenderer::onCreate() { points_.reserve(kMaxPoints); }

void TrailRenderer::onAfterFrame() {
    const float dt = engine().time().deltaTime;
    for (TrailPoint& p : points_) p.age += dt;
    // Oldest first, so the expired points are a prefix.
    const auto expired = std::find_if(points_.begin(), points_.end(),
                                      [this](const TrailPoint& p) { return p.age < time; });
    points_.erase(points_.begin(), expired);

    // Checked after ageing, so existing points still expire.
    if (!emitting) return;
    const Vec3 here = transform().position();
    // An empty trail takes its first point at once. With 0.1, a move of 0.06 adds nothing.
    if (!points_.empty() && distance(points_.back().position, here) < minVertexDistance) return;
    if (points_.size() == kMaxPoints) points_.erase(points_.begin());
    points_.push_back({here, 0.0f});
}

}  // namespace rf
