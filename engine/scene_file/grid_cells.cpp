/*
 * Expands a grid description into a flat list of named positions. gridCells checks the counts, the
 * spacing and the far corner before it builds anything, so a bad grid fails with an error at the
 * value to blame instead of producing cells. Each name then comes from a pattern that cellName
 * fills in for the cell.
 */
#include "engine/scene_file/grid_cells.hpp"

#include <cmath>

namespace rf {
namespace {

// Enough for any platform; a typo of a few zeros is an error, not an out-of-memory.
constexpr long long kMaxCells = 65536;

// {row} and {col} count from 1, {row0} and {col0} from 0: "Cube_{row}_{col0}" in the first row and
// third column gives "Cube_1_2". A brace that is never closed leaves the key empty and so ends in
// the same error as an unknown one.
std::string cellName(const Cursor& at, const std::string& pattern, int row, int col) {
    std::string out;
    for (std::size_t i = 0; i < pattern.size(); ++i) {
        if (pattern[i] != '{') {
            out += pattern[i];
            continue;
        }
        const std::size_t close = pattern.find('}', i);
        const std::string key = close == std::string::npos ? "" : pattern.substr(i + 1, close - i - 1);
        if (key == "row") {
            out += std::to_string(row + 1);
        } else if (key == "col") {
            out += std::to_string(col + 1);
        } else if (key == "row0") {
            out += std::to_string(row);
        } else if (key == "col0") {
            out += std::to_string(col);
        } else {
            at.fail("unknown placeholder in \"" + pattern + "\" (use {row}, {col}, {row0}, {col0})");
        }
        i = close;
    }
    return out;
}

int positiveInt(const Cursor& at) {
    const int n = at.asInt();
    if (n < 1) at.expected("a whole number of at least 1");
    return n;
}

}  // namespace

std::vector<GridCell> gridCells(const Cursor& grid) {
    const int columns = positiveInt(grid.required("columns"));
    const int rows = positiveInt(grid.required("rows"));
    // Multiplied as long long, because 100000 by 100000 would overflow an int before the limit
    // could refuse it.
    if (static_cast<long long>(columns) * rows > kMaxCells) {
        grid.fail("a grid of " + std::to_string(static_cast<long long>(columns) * rows) + " cells (at most " +
                  std::to_string(kMaxCells) + ")");
    }
    const Cursor spacingAt = grid.required("spacing");
    if (!spacingAt.value().isArray() || spacingAt.value().items().size() != 2) {
        spacingAt.expected("[column step along x, row step along z]");
    }
    const float dx = spacingAt.elements()[0].asBoundedFloat();
    const float dz = spacingAt.elements()[1].asBoundedFloat();
    // Unless the file gives an origin, the grid is centred on its object: 4 columns 2 apart run
    // from x = -3 to x = 3.
    Vec3 origin{-0.5f * static_cast<float>(columns - 1) * dx, 0.0f, -0.5f * static_cast<float>(rows - 1) * dz};
    if (auto originAt = grid.member("origin")) origin = originAt->asBoundedVec3();
    // The last cell stands within the same bound as any position.
    const double lastX = static_cast<double>(origin.x) + static_cast<double>(columns - 1) * dx;
    const double lastZ = static_cast<double>(origin.z) + static_cast<double>(rows - 1) * dz;
    // Checking the far corner is enough: a given origin is bounded already, the default one
    // mirrors the last cell, and the other cells lie between the two.
    if (std::abs(lastX) > kMaxFieldMagnitude || std::abs(lastZ) > kMaxFieldMagnitude) {
        spacingAt.fail("the grid's last cell would stand beyond " +
                       std::to_string(static_cast<long>(kMaxFieldMagnitude)) + " units from its object");
    }
    const Cursor nameAt = grid.required("name");
    const std::string& pattern = nameAt.asName();

    std::vector<GridCell> cells;
    cells.reserve(static_cast<std::size_t>(columns) * static_cast<std::size_t>(rows));
    // Cells come row by row, so the one at (row, col) has index row * columns + col.
    for (int row = 0; row < rows; ++row) {
        for (int col = 0; col < columns; ++col) {
            cells.push_back({cellName(nameAt, pattern, row, col),
                             origin + Vec3{static_cast<float>(col) * dx, 0.0f, static_cast<float>(row) * dz}});
        }
    }
    return cells;
}

}  // namespace rf
