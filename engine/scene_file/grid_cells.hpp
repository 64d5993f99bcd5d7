#pragma once
// The cells of a "grid": {"columns", "rows", "spacing": [dx, dz], "origin", "name"}. Cells stand
// at origin + (col × dx, 0, row × dz), centred on the object unless "origin" gives the first
// cell's position, and are named by the pattern: {row} and {col} count from 1, {row0} and {col0}
// from 0.

#include <string>
#include <vector>

#include "engine/core/math.hpp"
#include "engine/scene_file/json_cursor.hpp"

namespace rf {

struct GridCell {
    std::string name;
    Vec3 position;
};

// Row by row, each row by column.
[[nodiscard]] std::vector<GridCell> gridCells(const Cursor& grid);

}  // namespace rf
