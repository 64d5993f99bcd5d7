/*
 * Works out when a platform's cubes drop from its layout and waiting times, without simulating the
 * crumble. The constructor copies the settings and lays the cubes out as a flat grid; startAt()
 * then fixes the moment the schedule counts from, and before that no cube has a drop time.
 * observe() overrides the schedule with what the scene shows, marking cubes that have already
 * begun to fall. Queries go from a point to a grid cell, then to that cell's mark or scheduled
 * time.
 */
#include "game/autopilot/crumble_forecast.hpp"

#include <algorithm>
#include <cmath>

#include "engine/core/scene_object.hpp"
#include "engine/physics/rigid_body.hpp"
#include "game/autopilot/ground.hpp"
#include "game/levels/platform_crumble.hpp"

namespace rf::game::autopilot {
namespace {

// A dropped cube gets its body 0.01 s after its turn; count it gone from its turn.
constexpr float kHalfCell = PlatformCrumble::kCellSize * 0.5f;
// A cube's turn may come a frame or two before the forecast says.
constexpr double kObserveAhead = 0.5;

}  // namespace

// The first row's length is taken for all rows, since a cube is found at row * columns_ + column.
// A missing cube still gets an entry, so the ones after it keep their index.
CrumbleForecast::CrumbleForecast(const PlatformCrumble& platform)
    : rows_(static_cast<int>(platform.rows.size())),
      columns_(rows_ > 0 ? static_cast<int>(platform.rows[0].col.size()) : 0),
      type_(static_cast<int>(platform.crumbleType)),
      waitDrop_(platform.waitBeforeDropStarts),
      waitRow_(platform.waitBeforeNextRowDropStarts),
      waitColumn_(platform.waitBeforeNextColDropStarts) {
    // The grid steps below are measured to a neighbour in each direction, so a single row or
    // column cannot be used; rows_ = 0 makes valid() false.
    if (rows_ < 2 || columns_ < 2) {
        rows_ = 0;
        return;
    }
    min_ = {1e9f, 1e9f};
    max_ = {-1e9f, -1e9f};
    for (const PlatformCrumbleRow& row : platform.rows) {
        for (const Ref<SceneObject>& cube : row.col) {
            const Vec2 centre = cube ? groundPoint(cube->transform().position()) : Vec2{};
            cubes_.push_back({centre, cube, false});
            min_ = {std::min(min_.x, centre.x - kHalfCell), std::min(min_.y, centre.y - kHalfCell)};
            max_ = {std::max(max_.x, centre.x + kHalfCell), std::max(max_.y, centre.y + kHalfCell)};
        }
    }
    origin_ = cubes_[0].centre;
    columnStep_ = cubes_[1].centre - origin_;
    rowStep_ = cubes_[static_cast<std::size_t>(columns_)].centre - origin_;
}

// Projects the offset on the two grid steps, which must be at right angles and not zero, and
// rounds to the nearest centre: 2.4 steps is column 2, -0.4 is still column 0, and -0.6 becomes -1
// and is off the platform.
bool CrumbleForecast::cellOf(Vec2 p, int& row, int& column) const {
    const Vec2 offset = p - origin_;
    const float c = dot(offset, columnStep_) / columnStep_.lengthSquared();
    const float r = dot(offset, rowStep_) / rowStep_.lengthSquared();
    column = static_cast<int>(std::lround(c));
    row = static_cast<int>(std::lround(r));
    return row >= 0 && row < rows_ && column >= 0 && column < columns_;
}

// The crumbling platform's own order: the sides take the outer column pairs inwards, a pass of
// all rows each; the back rows take each row's cubes one by one, row after row.
double CrumbleForecast::scheduledDrop(int row, int column) const {
    if (!started()) return kNever;
    switch (static_cast<LevelDefinitionCrumbleType>(type_)) {
        case LevelDefinitionCrumbleType::SidesThenBackRows: {
            // Counts inwards from the nearer edge, so the two columns of a pair share a time: of
            // 10 columns, 1 and 8 are both pass 1.
            const int pass = std::min(column, columns_ - 1 - column);
            if (pass >= PlatformCrumble::kSidePasses) return kNever;
            return start_ + waitDrop_ + pass * (rows_ * waitColumn_ + waitRow_) + (row + 1) * waitColumn_;
        }
        case LevelDefinitionCrumbleType::BackRows:
            // With 10 columns, waitColumn_ 0.1 and waitRow_ 1, the cube at row 2, column 3 drops 2
            // * (1 + 1) + 4 * 0.1 = 4.4 s after the first wait ends.
            return start_ + waitDrop_ + row * (columns_ * waitColumn_ + waitRow_) + (column + 1) * waitColumn_;
        case LevelDefinitionCrumbleType::None: break;
    }
    return kNever;
}

void CrumbleForecast::observe(double now) {
    if (!started()) return;
    for (int row = 0; row < rows_; ++row) {
        for (int column = 0; column < columns_; ++column) {
            Cube& cube = cubes_[static_cast<std::size_t>(row * columns_ + column)];
            if (cube.falling || scheduledDrop(row, column) > now + kObserveAhead) continue;
            // A cube that no longer exists counts as falling, and so does one that has been given
            // a body. The mark is not taken back.
            cube.falling = !cube.object || cube.object->getComponent<RigidBody>() != nullptr;
        }
    }
}

double CrumbleForecast::dropTimeAt(Vec2 p) const {
    int row = 0;
    int column = 0;
    if (!valid() || !cellOf(p, row, column)) return -kNever;
    const Cube& cube = cubes_[static_cast<std::size_t>(row * columns_ + column)];
    if (cube.falling) return -kNever;
    return scheduledDrop(row, column);
}

// Minus infinity from dropTimeAt() fails for any time, and kNever passes for any finite one. A
// cube dropping at 10.0 with a margin of 0.5 stands at 9.4 but no longer at 9.5.
bool CrumbleForecast::standsAt(Vec2 p, double time, double margin) const { return dropTimeAt(p) > time + margin; }

}  // namespace rf::game::autopilot
