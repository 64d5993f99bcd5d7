#include "engine/render/hidden_faces.hpp"

#include <algorithm>
#include <cmath>

namespace rf {
namespace {

// How far past a face the other part must reach, and how much rounding of the placements a
// containment test forgives (scene units; a pixel of a phone's frame is some hundred times more).
constexpr float kReach = 1e-3f;
constexpr float kSlack = 1e-4f;
// The cells that find a face's cover; a part spanning more of them than kMostCells is tried for
// every face instead (the water under the level).
constexpr float kCell = 2.0f;
constexpr int kMostCells = 64;

float component(const Vec3& v, int axis) { return axis == 0 ? v.x : (axis == 1 ? v.y : v.z); }
void setComponent(Vec3& v, int axis, float value) { (axis == 0 ? v.x : (axis == 1 ? v.y : v.z)) = value; }

std::uint64_t cellKey(int x, int y, int z) {
    const auto bits = [](int v) { return static_cast<std::uint64_t>(static_cast<std::uint32_t>(v) & 0x1FFFFFu); };
    return bits(x) | (bits(y) << 21) | (bits(z) << 42);
}

int cellOf(float v) { return static_cast<int>(std::floor(v / kCell)); }

std::size_t hashOf(std::uint64_t key, std::size_t buckets) {
    return static_cast<std::size_t>((key * 0x9E3779B97F4A7C15ull) >> 32) & (buckets - 1);
}

}  // namespace

void BoxSolid::faceCorners(int axis, float sign, Vec3 (&corners)[4]) const {
    const int u = (axis + 1) % 3;
    const int v = (axis + 2) % 3;
    for (int k = 0; k < 4; ++k) {
        Vec3 local{};
        setComponent(local, axis, sign * component(half, axis));
        setComponent(local, u, (k == 1 || k == 2 ? 1.0f : -1.0f) * (component(half, u) - bevel));
        setComponent(local, v, (k >= 2 ? 1.0f : -1.0f) * (component(half, v) - bevel));
        corners[k] = origin + axes[0] * local.x + axes[1] * local.y + axes[2] * local.z;
    }
}

Vec3 BoxSolid::toWorld(const Vec3& local) const {
    return origin + axes[0] * local.x + axes[1] * local.y + axes[2] * local.z;
}

// Placements keep their axes at right angles (find() looks at no other), so the normals' inverse
// transpose is each axis over its squared length.
Vec3 BoxSolid::normalToWorld(const Vec3& local) const {
    return axes[0] * (local.x * inverseSquared[0]) + axes[1] * (local.y * inverseSquared[1]) +
           axes[2] * (local.z * inverseSquared[2]);
}

unsigned faceBitOf(const Vec3& normal) {
    constexpr float kAlong = 0.999f;
    // A bevel's normal has 1/√2 (strip) or 1/√3 (corner) along each axis it leans to.
    constexpr float kLeans = 0.3f;
    constexpr float kStrip = 0.7071f;
    constexpr float kCorner = 0.5774f;
    constexpr float kRound = 0.01f;
    int leans = 0;
    int flatAxis = 0;
    for (int axis = 0; axis < 3; ++axis) {
        const float n = std::abs(component(normal, axis));
        if (n > kAlong) return 1u << (2 * axis + (component(normal, axis) > 0.0f ? 0 : 1));
        if (n > kLeans) {
            ++leans;
        } else if (n > kRound) {
            return 0;
        } else {
            flatAxis = axis;
        }
    }
    const auto negative = [&](int axis) { return component(normal, axis) < 0.0f ? 1u : 0u; };
    const auto near = [&](float along) {
        for (int axis = 0; axis < 3; ++axis) {
            const float n = std::abs(component(normal, axis));
            if (n > kLeans && std::abs(n - along) > kRound) return false;
        }
        return true;
    };
    if (leans == 2 && near(kStrip)) {
        const int u = (flatAxis + 1) % 3;
        const int v = (flatAxis + 2) % 3;
        return 1u << (6 + 4 * flatAxis + 2 * negative(u) + negative(v));
    }
    if (leans == 3 && near(kCorner)) return 1u << (18 + negative(0) + 2 * negative(1) + 4 * negative(2));
    return 0;
}

bool hasBoxFaces(const MeshKey& key) {
    return key.shape == ModelShape::Box || key.shape == ModelShape::BevelledCube;
}

void HiddenFaces::find(const std::vector<PartInstance>& parts) {
    masks_.assign(parts.size(), 0u);
    solids_.clear();
    large_.clear();
    entries_.clear();
    for (std::size_t i = 0; i < parts.size(); ++i) {
        const PartInstance& p = parts[i];
        if (!hasBoxFaces(p.key) || p.colour.a < 0.999f) continue;
        Solid s;
        s.part = i;
        s.castsShadow = p.castsShadow;
        s.origin = {p.world.at(0, 3), p.world.at(1, 3), p.world.at(2, 3)};
        bool square = true;
        for (int c = 0; c < 3; ++c) {
            s.axes[c] = {p.world.at(0, c), p.world.at(1, c), p.world.at(2, c)};
            const float lengthSquared = s.axes[c].lengthSquared();
            if (lengthSquared < 1e-12f) square = false;
            s.inverseSquared[c] = lengthSquared > 0.0f ? 1.0f / lengthSquared : 0.0f;
        }
        for (int c = 0; c < 3 && square; ++c) {
            const Vec3& a = s.axes[c];
            const Vec3& b = s.axes[(c + 1) % 3];
            if (std::abs(dot(a, b)) > 1e-4f * std::sqrt(a.lengthSquared() * b.lengthSquared())) square = false;
        }
        if (!square) continue;  // sheared: not a box any more
        if (p.key.shape == ModelShape::Box) {
            s.half = {0.5f, 0.5f, 0.5f};
        } else {
            // As the mesh builds it.
            s.half = Vec3{p.key.a, p.key.b, p.key.c} * 0.5f;
            s.bevel = std::clamp(p.key.d, 0.0f, std::min({s.half.x, s.half.y, s.half.z}) * 0.999f);
        }
        Vec3 reach{};
        for (int c = 0; c < 3; ++c)
            reach += Vec3{std::abs(s.axes[c].x), std::abs(s.axes[c].y), std::abs(s.axes[c].z)} *
                     component(s.half, c);
        s.low = s.origin - reach;
        s.high = s.origin + reach;
        solids_.push_back(s);
    }
    if (solids_.size() < 2) return;

    std::size_t buckets = 64;
    while (buckets < solids_.size() * 4) buckets *= 2;
    heads_.assign(buckets, -1);
    for (std::uint32_t i = 0; i < solids_.size(); ++i) addToCells(i);

    for (const Solid& a : solids_) {
        unsigned mask = 0;
        for (int axis = 0; axis < 3; ++axis) {
            for (const float sign : {1.0f, -1.0f}) {
                if (covered(a, axis, sign)) mask |= 1u << (2 * axis + (sign > 0.0f ? 0 : 1));
            }
        }
        if (a.bevel > 0.0f) mask |= hiddenBevels(a);
        masks_[a.part] = mask;
    }
}

// The strips and corners of a bevelled cube that lie inside another part, as the mesh builds them.
unsigned HiddenFaces::hiddenBevels(const Solid& a) const {
    const Vec3 inner = a.half - Vec3{a.bevel, a.bevel, a.bevel};
    unsigned mask = 0;
    for (int c = 0; c < 3; ++c) {
        const int u = (c + 1) % 3;
        const int v = (c + 2) % 3;
        for (const float su : {1.0f, -1.0f}) {
            for (const float sv : {1.0f, -1.0f}) {
                Vec3 corners[4];
                for (int k = 0; k < 4; ++k) {
                    const bool onU = k < 2;  // the edge it shares with the face along u
                    Vec3 local{};
                    setComponent(local, u, su * component(onU ? a.half : inner, u));
                    setComponent(local, v, sv * component(onU ? inner : a.half, v));
                    setComponent(local, c, (k == 0 || k == 3 ? -1.0f : 1.0f) * component(inner, c));
                    corners[k] = a.toWorld(local);
                }
                Vec3 normal{};
                setComponent(normal, u, su);
                setComponent(normal, v, sv);
                if (inside(a, corners, 4, normal)) mask |= faceBitOf(normal.normalized());
            }
        }
    }
    for (const float sx : {1.0f, -1.0f}) {
        for (const float sy : {1.0f, -1.0f}) {
            for (const float sz : {1.0f, -1.0f}) {
                const Vec3 corners[3] = {a.toWorld({sx * a.half.x, sy * inner.y, sz * inner.z}),
                                         a.toWorld({sx * inner.x, sy * a.half.y, sz * inner.z}),
                                         a.toWorld({sx * inner.x, sy * inner.y, sz * a.half.z})};
                const Vec3 normal{sx, sy, sz};
                if (inside(a, corners, 3, normal)) mask |= faceBitOf(normal.normalized());
            }
        }
    }
    return mask;
}

// A flat piece lies inside another solid when its corners do and its middle, a little way out
// along its normal, does too: then all of it but its rim is strictly inside (a plane through a
// convex solid's inside meets it inside), or it lies flat against the solid's side facing into it.
// A piece on the solid's side facing out fails the second test.
bool HiddenFaces::inside(const Solid& a, const Vec3* corners, int count, const Vec3& localNormal) const {
    Vec3 middle{};
    for (int k = 0; k < count; ++k) middle += corners[k];
    middle = middle * (1.0f / static_cast<float>(count)) + a.normalToWorld(localNormal).normalized() * kReach;
    const std::uint64_t cell = cellKey(cellOf(middle.x), cellOf(middle.y), cellOf(middle.z));
    const auto tries = [&](std::uint32_t index) {
        const Solid& b = solids_[index];
        if (b.part == a.part || (!b.castsShadow && a.castsShadow) || !contains(b, middle)) return false;
        for (int k = 0; k < count; ++k) {
            if (!contains(b, corners[k])) return false;
        }
        return true;
    };
    for (std::int32_t e = firstInCell(cell); e >= 0; e = entries_[static_cast<std::size_t>(e)].next) {
        const CellEntry& entry = entries_[static_cast<std::size_t>(e)];
        if (entry.cell == cell && tries(entry.solid)) return true;
    }
    return std::any_of(large_.begin(), large_.end(), tries);
}

void HiddenFaces::addToCells(std::uint32_t solid) {
    const Solid& s = solids_[solid];
    const int x0 = cellOf(s.low.x), x1 = cellOf(s.high.x);
    const int y0 = cellOf(s.low.y), y1 = cellOf(s.high.y);
    const int z0 = cellOf(s.low.z), z1 = cellOf(s.high.z);
    if (static_cast<long>(x1 - x0 + 1) * (y1 - y0 + 1) * (z1 - z0 + 1) > kMostCells) {
        large_.push_back(solid);
        return;
    }
    for (int x = x0; x <= x1; ++x) {
        for (int y = y0; y <= y1; ++y) {
            for (int z = z0; z <= z1; ++z) {
                const std::uint64_t key = cellKey(x, y, z);
                std::int32_t& head = heads_[hashOf(key, heads_.size())];
                entries_.push_back({key, solid, head});
                head = static_cast<std::int32_t>(entries_.size() - 1);
            }
        }
    }
}

std::int32_t HiddenFaces::firstInCell(std::uint64_t cell) const { return heads_[hashOf(cell, heads_.size())]; }

bool HiddenFaces::contains(const Solid& s, const Vec3& world) const {
    const Vec3 d = world - s.origin;
    float m[3];
    for (int c = 0; c < 3; ++c) {
        // Units of the mesh, taken back by the slack's share of the axis.
        m[c] = std::abs(dot(d, s.axes[c]) * s.inverseSquared[c]) - kSlack * std::sqrt(s.inverseSquared[c]);
        if (m[c] > component(s.half, c)) return false;
    }
    if (s.bevel <= 0.0f) return true;
    // A bevelled cube is the box less its edges and corners, each cut at 45 degrees.
    const float b = s.bevel;
    if (m[0] + m[1] > s.half.x + s.half.y - b) return false;
    if (m[1] + m[2] > s.half.y + s.half.z - b) return false;
    if (m[0] + m[2] > s.half.x + s.half.z - b) return false;
    return m[0] + m[1] + m[2] <= s.half.x + s.half.y + s.half.z - 2.0f * b;
}

bool HiddenFaces::coveredBy(const Solid& b, const Vec3 (&points)[8]) const {
    for (const Vec3& p : points) {
        if (p.x < b.low.x - kSlack || p.x > b.high.x + kSlack || p.y < b.low.y - kSlack ||
            p.y > b.high.y + kSlack || p.z < b.low.z - kSlack || p.z > b.high.z + kSlack) {
            return false;
        }
    }
    for (const Vec3& p : points) {
        if (!contains(b, p)) return false;
    }
    return true;
}

// The face's four corners, and the same a little way out along its normal: all eight inside one
// other solid, and every way to the face runs through that solid.
bool HiddenFaces::covered(const Solid& a, int axis, float sign) const {
    const Vec3 normal = a.axes[axis] * (sign * std::sqrt(a.inverseSquared[axis]));
    Vec3 corners[4];
    a.faceCorners(axis, sign, corners);
    Vec3 points[8];
    for (int k = 0; k < 4; ++k) {
        points[k] = corners[k];
        points[k + 4] = corners[k] + normal * kReach;
    }
    const Vec3 centre = (points[4] + points[5] + points[6] + points[7]) * 0.25f;
    const std::uint64_t cell = cellKey(cellOf(centre.x), cellOf(centre.y), cellOf(centre.z));
    const auto tries = [&](std::uint32_t index) {
        const Solid& b = solids_[index];
        return b.part != a.part && (b.castsShadow || !a.castsShadow) && coveredBy(b, points);
    };
    for (std::int32_t e = firstInCell(cell); e >= 0; e = entries_[static_cast<std::size_t>(e)].next) {
        const CellEntry& entry = entries_[static_cast<std::size_t>(e)];
        if (entry.cell == cell && tries(entry.solid)) return true;
    }
    return std::any_of(large_.begin(), large_.end(), tries);
}

}  // namespace rf
