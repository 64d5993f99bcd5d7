/*
 * Turns a crumbling platform into a grid of cells and answers whether a point of it can still be
 * stood on, from what has been seen so far. The constructor fixes the cubes' places and the grid;
 * look() then marks cubes seen going and passes their indices through a reaction queue before
 * standsAt() takes them into account. standsAt() measures its short grace from the time of the
 * latest look(), so look() has to run first in a frame.
 */
#include "game/autopilot/seen_ground.hpp"

#include <algorithm>
#include <cmath>

#include "engine/core/scene_object.hpp"
#include "engine/physics/rigid_body.hpp"
#include "game/autopilot/ground.hpp"
#include "game/autopilot/skill.hpp"
#include "game/levels/platform_crumble.hpp"

namespace rf::game::autopilot {
namespace {

constexpr float kCell = PlatformCrumble::kCellSize;
// Ground close to a cube seen dropping is trusted for a moment only: long enough to step off it,
// too short to cross it later.
constexpr double kNearDropStands = 0.6;

}  // namespace

SeenGround::SeenGround(const PlatformCrumble& platform, const Skill& skill)
    : caution_(skill.crumbleCaution), going_(skill.reactionSeconds) {
    // The bounds start inside out so that the first cube sets both corners. With no cubes,
    // columns_ and rows_ stay 0, cellOf() gives -1 and standsAt() answers false.
    min_ = {1e9f, 1e9f};
    max_ = {-1e9f, -1e9f};
    for (const PlatformCrumbleRow& row : platform.rows) {
        for (const Ref<SceneObject>& cube : row.col) {
            if (!cube) continue;
            const Vec3 world = cube->transform().position();
            // The place is taken once, while the cube still stands; look() and standsAt() go on
            // using it after the cube has dropped away.
            cubes_.push_back({world, cube});
            const Vec2 centre = groundPoint(world);
            min_ = {std::min(min_.x, centre.x - kCell * 0.5f), std::min(min_.y, centre.y - kCell * 0.5f)};
            max_ = {std::max(max_.x, centre.x + kCell * 0.5f), std::max(max_.y, centre.y + kCell * 0.5f)};
        }
    }
    if (cubes_.empty()) return;
    // Rounded, not truncated: float error may leave the quotient at 11.9999, and truncation would
    // then lose a whole column.
    columns_ = static_cast<int>(std::lround((max_.x - min_.x) / kCell));
    rows_ = static_cast<int>(std::lround((max_.y - min_.y) / kCell));
    grid_.assign(static_cast<std::size_t>(columns_ * rows_), -1);
    for (std::size_t i = 0; i < cubes_.size(); ++i) {
        const int cell = cellOf(groundPoint(cubes_[i].world));
        if (cell >= 0) grid_[static_cast<std::size_t>(cell)] = static_cast<int>(i);
    }
}

int SeenGround::cellOf(Vec2 p) const {
    // floor, not a bare cast: a point a third of a cell left of min_ gives -0.33, which a cast
    // would turn into column 0, on the platform.
    const auto column = static_cast<int>(std::floor((p.x - min_.x) / kCell));
    const auto row = static_cast<int>(std::floor((p.y - min_.y) / kCell));
    if (column < 0 || column >= columns_ || row < 0 || row >= rows_) return -1;
    return row * columns_ + column;
}

void SeenGround::look(double now, const Eye& eye) {
    now_ = now;
    for (std::size_t i = 0; i < cubes_.size(); ++i) {
        Cube& cube = cubes_[i];
        if (cube.seenGoing) continue;
        // A cube counts as going once it has a RigidBody, or once its object is gone.
        const bool going = !cube.object || cube.object->getComponent<RigidBody>() != nullptr;
        // The eye is asked about the cube's original place, so a cube that went while off the
        // screen is noticed when its hole comes into view.
        if (going && eye(cube.world)) {
            cube.seenGoing = true;
            going_.push(now, i);
        }
    }
    going_.arrive(now, [this](double, std::size_t i) { cubes_[i].knownGone = true; });
}

bool SeenGround::standsAt(Vec2 p, double time, double margin) const {
    const int cell = cellOf(p);
    if (cell < 0 || grid_[static_cast<std::size_t>(cell)] < 0) return false;
    if (cubes_[static_cast<std::size_t>(grid_[static_cast<std::size_t>(cell)])].knownGone) return false;
    // With now_ at 10 and a margin of 0.3, times before 10.3 pass here whatever has dropped
    // nearby; later ones must also clear the caution check below.
    if (time + margin < now_ + kNearDropStands) return true;
    // Any cube known gone whose square comes within the caution of `p`.
    const int reach = static_cast<int>(std::ceil(caution_ / kCell));
    const int column = cell % columns_;
    const int row = cell / columns_;
    for (int r = std::max(0, row - reach); r <= std::min(rows_ - 1, row + reach); ++r) {
        for (int c = std::max(0, column - reach); c <= std::min(columns_ - 1, column + reach); ++c) {
            const int index = grid_[static_cast<std::size_t>(r * columns_ + c)];
            if (index < 0 || !cubes_[static_cast<std::size_t>(index)].knownGone) continue;
            const Vec2 centre = groundPoint(cubes_[static_cast<std::size_t>(index)].world);
            // Distance to the edge of the square, not its centre, and 0 within it. If cells were 2
            // wide, a centre 4 away along x would give 3, which a caution of 3 still refuses.
            const float dx = std::max(0.0f, std::abs(p.x - centre.x) - kCell * 0.5f);
            const float dy = std::max(0.0f, std::abs(p.y - centre.y) - kCell * 0.5f);
            if (std::sqrt(dx * dx + dy * dy) <= caution_) return false;
        }
    }
    return true;
}

}  // namespace rf::game::autopilot
