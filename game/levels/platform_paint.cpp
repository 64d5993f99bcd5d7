/*
 * Colours the turf of a grid of cubes and adds kerb parts along its edges, once, when the
 * component is created. onCreate measures the grid from the cubes' local positions and finds which
 * z end lies opposite the front piece, then turns each position into a row, a column and a set of
 * edges. paintCube applies these to one cube's model, skipping a cube that has no model or no turf
 * part.
 */
#include "game/levels/platform_paint.hpp"

#include <algorithm>
#include <cmath>
#include <cstdint>
#include <limits>

#include "engine/core/fields.hpp"
#include "engine/core/scene_object.hpp"
#include "engine/model/model.hpp"

namespace rf::game {
namespace {

// -1 to 1, the same for a cell every time: a cheap integer hash of its row and column.
float cellShade(int row, int column) {
    // Unsigned arithmetic makes overflow wrap instead of being undefined. The final remainder is 0
    // to 2000, so 1500, for instance, gives 0.5.
    std::uint32_t h = static_cast<std::uint32_t>(row) * 73856093u ^ static_cast<std::uint32_t>(column) * 19349663u;
    h ^= h >> 13;
    h *= 0x5bd1e995u;
    h ^= h >> 15;
    return static_cast<float>(h % 2001u) / 1000.0f - 1.0f;
}

Color shaded(const Color& colour, float by) {
    auto channel = [by](float c) { return std::clamp(c * (1.0f + by), 0.0f, 1.0f); };
    return {channel(colour.r), channel(colour.g), channel(colour.b), colour.a};
}

ModelPart kerb(const Vec3& size, const Vec3& offset, const Color& colour) {
    ModelPart part;
    part.name = std::string(PlatformPaint::kKerbName);
    part.shape = ModelShape::Box;
    part.size = size;
    part.offset = offset;
    part.colour = colour;
    return part;
}

}  // namespace

void PlatformPaint::describe(FieldVisitor& fields) {
    field(fields, "goCubes", goCubes, FieldRule::required());
    field(fields, "goFront", goFront);
    field(fields, "cellSize", cellSize, FieldRule::above(0));
    field(fields, "turfPart", turfPart);
    field(fields, "turfColour", turfColour);
    field(fields, "turfStripe", turfStripe);
    field(fields, "stripeRows", stripeRows, FieldRule::atLeast(1));
    field(fields, "shadeVariation", shadeVariation, FieldRule::between(0, 1));
    field(fields, "kerbColour", kerbColour);
    field(fields, "kerbWidth", kerbWidth, FieldRule::atLeast(0));
    field(fields, "mouthWidth", mouthWidth, FieldRule::atLeast(0));
}

void PlatformPaint::onCreate() {
    SceneObject* cubes = goCubes.get();
    // An empty grid returns before the flag is set; past this test the extents below always get
    // real values in place of their huge starting ones.
    if (painted_ || cubes == nullptr || cubes->childCount() == 0) return;
    painted_ = true;
    constexpr float kHuge = std::numeric_limits<float>::max();
    float minX = kHuge;
    float maxX = -kHuge;
    float minZ = kHuge;
    float maxZ = -kHuge;
    for (std::size_t i = 0; i < cubes->childCount(); ++i) {
        const Vec3 p = cubes->child(i).transform().localPosition();
        minX = std::min(minX, p.x);
        maxX = std::max(maxX, p.x);
        minZ = std::min(minZ, p.z);
        maxZ = std::max(maxZ, p.z);
    }
    // The far end lies across the grid from the front piece (a sibling of the cubes' parent).
    float farSide = 0.0f;
    if (const SceneObject* front = goFront.get()) {
        // Subtracting the parent's z brings the front piece into the cubes' own axes, which holds
        // while that parent is neither rotated nor scaled.
        const float frontZ = front->transform().localPosition().z - cubes->transform().localPosition().z;
        farSide = frontZ > (minZ + maxZ) * 0.5f ? -1.0f : 1.0f;
    }
    const float farZ = farSide < 0.0f ? minZ : maxZ;
    const float middleX = (minX + maxX) * 0.5f;
    const float half = cellSize * 0.5f;
    for (std::size_t i = 0; i < cubes->childCount(); ++i) {
        SceneObject& cube = cubes->child(i);
        const Vec3 p = cube.transform().localPosition();
        // Rows count from the far end, and rounding absorbs small offsets: with farZ 46 and cells
        // of 2, a cube at z 40.1 is row 3.
        const int row = static_cast<int>(std::lround(std::abs(p.z - farZ) / cellSize));
        const int column = static_cast<int>(std::lround((p.x - minX) / cellSize));
        Edges edges;
        edges.minX = p.x - minX < half;
        edges.maxX = maxX - p.x < half;
        // True for a cube that overlaps the mouth at all: a width of 5 and cells of 2 give a limit
        // of 3.5, so cubes 0 or 2 units from the middle stay open and one at 4 does not.
        const bool inMouth = std::abs(p.x - middleX) < mouthWidth * 0.5f + half;
        if (farSide != 0.0f && row == 0 && !inMouth) edges.farZ = farSide;
        paintCube(cube, row, column, edges);
    }
}

void PlatformPaint::paintCube(SceneObject& cube, int row, int column, const Edges& edges) const {
    auto* model = cube.getComponent<Model>();
    if (model == nullptr) return;
    auto turf = std::find_if(model->parts.begin(), model->parts.end(),
                             [this](const ModelPart& part) { return part.name == turfPart; });
    if (turf == model->parts.end()) return;
    // With stripeRows at 2, rows 0 and 1 take turfColour and rows 2 and 3 turfStripe. Shading
    // starts from this base, not from the part's present colour, so painting again does not add
    // up.
    const Color& base = (row / stripeRows) % 2 == 0 ? turfColour : turfStripe;
    turf->colour = shaded(base, shadeVariation * cellShade(row, column));

    const bool painted = std::any_of(model->parts.begin(), model->parts.end(),
                                     [](const ModelPart& part) { return part.name == kKerbName; });
    if (painted) return;
    const float top = turf->offset.y + turf->size.y * 0.5f + kKerbHeight * 0.5f;
    // Puts the kerb's outer face flush with the cell's edge: cells of 2 and a kerb of 0.3 give
    // 0.85, and half the kerb reaches 1.
    const float inset = cellSize * 0.5f - kerbWidth * 0.5f;
    const Vec3 alongZ{kerbWidth, kKerbHeight, cellSize};
    const Vec3 alongX{cellSize, kKerbHeight, kerbWidth};
    // The turf iterator is not used past here: adding parts may move them.
    if (edges.minX) model->parts.push_back(kerb(alongZ, {-inset, top, 0.0f}, kerbColour));
    if (edges.maxX) model->parts.push_back(kerb(alongZ, {inset, top, 0.0f}, kerbColour));
    if (edges.farZ != 0.0f) model->parts.push_back(kerb(alongX, {0.0f, top, edges.farZ * inset}, kerbColour));
}

}  // namespace rf::game
