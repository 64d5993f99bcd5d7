/*
 * Finds the one drawn box face that covers most of the screen and triangulates what it leaves
 * free. Box faces are clipped in depth, projected to pixels and measured against the screen; the
 * winner's edges, moved inwards by the margin, then cut the screen into convex pieces that are
 * emitted as triangle fans in clip coordinates. All of the half-plane work relies on polygons
 * running counter-clockwise with y up, which projected() enforces. A face that is skipped costs
 * only extra sky drawing, never a hole.
 */
#include "engine/render/sky_region.hpp"

#include <array>
#include <cmath>

namespace rf {
namespace {

// Pixels of the covering face's edge left under the sky's triangles, for the rasteriser's
// rounding of the face.
constexpr float kMargin = 2.0f;
// A box looked at as a cover when it spans this much of the view from where the eye is.
constexpr float kLargeAtDistance = 0.5f;
// Cutting a convex polygon by one line adds at most one corner. A face has at most 4 + 2 = 6 after
// the depth clips, and the screen cut by its six edges at most 10.
constexpr std::size_t kMostCorners = 16;

struct Point {
    float x = 0.0f;
    float y = 0.0f;
};

// A small convex polygon, with room for the clips below.
struct Polygon {
    std::array<Point, kMostCorners> p{};
    std::size_t n = 0;
    void add(Point q) {
        if (n < p.size()) p[n++] = q;
    }
};

// A half-plane a·x + b·y ≥ c.
struct HalfPlane {
    float a = 0.0f;
    float b = 0.0f;
    float c = 0.0f;
    [[nodiscard]] float at(Point q) const { return a * q.x + b * q.y - c; }
};

// Walks the edges, keeping corners on the line or inside it and adding a point wherever an edge
// changes sides. Order is preserved, so the winding survives. With ds = 3 and de = -1, t is 3 / 4
// of the way from s to e.
Polygon clip(const Polygon& in, const HalfPlane& h) {
    Polygon out;
    for (std::size_t i = 0; i < in.n; ++i) {
        const Point s = in.p[i];
        const Point e = in.p[(i + 1) % in.n];
        const float ds = h.at(s);
        const float de = h.at(e);
        if (ds >= 0.0f) out.add(s);
        if ((ds >= 0.0f) != (de >= 0.0f)) {
            const float t = ds / (ds - de);
            out.add({s.x + (e.x - s.x) * t, s.y + (e.y - s.y) * t});
        }
    }
    return out;
}

// Signed: positive for counter-clockwise corners with y up.
float area(const Polygon& poly) {
    float twice = 0.0f;
    for (std::size_t i = 0; i < poly.n; ++i) {
        const Point a = poly.p[i];
        const Point b = poly.p[(i + 1) % poly.n];
        twice += a.x * b.y - b.x * a.y;
    }
    return twice * 0.5f;
}

struct Clip4 {
    float x, y, z, w;
};

Clip4 toClip(const Mat4& m, const Vec3& p) {
    const auto row = [&](int r) { return m.at(r, 0) * p.x + m.at(r, 1) * p.y + m.at(r, 2) * p.z + m.at(r, 3); };
    return {row(0), row(1), row(2), row(3)};
}

// The face's corners kept between the near and far planes, in pixels.
Polygon projected(const Vec3 (&corners)[4], const Mat4& viewProjection, int width, int height) {
    std::array<Clip4, kMostCorners> ring{};
    std::size_t n = 0;
    for (const Vec3& c : corners) ring[n++] = toClip(viewProjection, c);
    // z ≥ −w, then z ≤ w.
    for (const float side : {1.0f, -1.0f}) {
        std::array<Clip4, kMostCorners> kept{};
        std::size_t m = 0;
        for (std::size_t i = 0; i < n && m + 1 < kept.size(); ++i) {
            const Clip4 s = ring[i];
            const Clip4 e = ring[(i + 1) % n];
            const float ds = s.w + side * s.z;
            const float de = e.w + side * e.z;
            if (ds >= 0.0f) kept[m++] = s;
            if ((ds >= 0.0f) != (de >= 0.0f)) {
                const float t = ds / (ds - de);
                kept[m++] = {s.x + (e.x - s.x) * t, s.y + (e.y - s.y) * t, s.z + (e.z - s.z) * t,
                             s.w + (e.w - s.w) * t};
            }
        }
        ring = kept;
        n = m;
    }
    Polygon out;
    for (std::size_t i = 0; i < n; ++i) {
        // Dividing by a w at or near zero would throw the corner far off, so the whole face is
        // given up as a cover.
        if (ring[i].w <= 1e-6f) return {};
        out.add({(ring[i].x / ring[i].w * 0.5f + 0.5f) * static_cast<float>(width),
                 (ring[i].y / ring[i].w * 0.5f + 0.5f) * static_cast<float>(height)});
    }
    // A face may project in either winding; the half-planes built from its edges keep the left
    // side, which is the inside only when counter-clockwise.
    if (out.n >= 3 && area(out) < 0.0f) {
        for (std::size_t i = 0; i < out.n / 2; ++i) std::swap(out.p[i], out.p[out.n - 1 - i]);
    }
    return out;
}

Polygon screen(int width, int height) {
    Polygon r;
    const auto w = static_cast<float>(width);
    const auto h = static_cast<float>(height);
    r.add({0, 0});
    r.add({w, 0});
    r.add({w, h});
    r.add({0, h});
    return r;
}

}  // namespace

void skyCorners(const HiddenFaces& boxes, const Mat4& viewProjection, const Vec3& eye, int width, int height,
                std::vector<float>& out) {
    out.clear();
    const Polygon whole = screen(width, height);
    // The drawn face that covers most of the screen.
    Polygon cover;
    float coverArea = 0.0f;
    for (const BoxSolid& s : boxes.solids()) {
        const Vec3 reach = (s.high - s.low) * 0.5f;
        // Compares half the bounds' diagonal with the distance to their centre: a 20 by 2 by 20
        // box has a reach of about 14.2 and is considered up to about 28.4 units away.
        if (reach.length() < kLargeAtDistance * ((s.low + s.high) * 0.5f - eye).length()) continue;
        const unsigned hidden = boxes.mask(s.part);
        for (int axis = 0; axis < 3; ++axis) {
            for (const float sign : {1.0f, -1.0f}) {
                // A hidden face is not drawn, so it covers nothing. Bits follow the shaders'
                // order: -y is bit 2 * 1 + 1 = 3, value 8.
                if ((hidden & (1u << (2 * axis + (sign > 0.0f ? 0 : 1)))) != 0) continue;
                Vec3 corners[4];
                s.faceCorners(axis, sign, corners);
                const Vec3 normal = s.axes[axis] * sign;
                if (dot(normal, eye - corners[0]) <= 0.0f) continue;  // turned away: culled
                Polygon face = projected(corners, viewProjection, width, height);
                if (face.n < 3) continue;
                Polygon onScreen = face;
                for (std::size_t i = 0; i < whole.n && onScreen.n >= 3; ++i) {
                    const Point a = whole.p[i];
                    const Point b = whole.p[(i + 1) % whole.n];
                    // The left side of a to b. For the bottom edge, (0, 0) to (w, 0), this is w *
                    // y >= 0.
                    onScreen = clip(onScreen, {-(b.y - a.y), b.x - a.x, -(b.y - a.y) * a.x + (b.x - a.x) * a.y});
                }
                const float covered = onScreen.n >= 3 ? area(onScreen) : 0.0f;
                if (covered > coverArea) {
                    coverArea = covered;
                    // Keeps the unclipped face. With the on-screen part, the screen's borders
                    // would become cover edges and the margin would leave sky strips along them.
                    cover = face;
                }
            }
        }
    }
    std::array<Polygon, kMostCorners> pieces{};
    std::size_t count = 0;
    if (cover.n < 3) {
        pieces[count++] = whole;
    } else {
        // The screen less the cover shrunk by the margin: piece i lies outside edge i and inside
        // the edges before it, so that the pieces do not overlap.
        Polygon inside = whole;
        for (std::size_t i = 0; i < cover.n && inside.n >= 3; ++i) {
            const Point a = cover.p[i];
            const Point b = cover.p[(i + 1) % cover.n];
            const float nx = -(b.y - a.y);
            const float ny = b.x - a.x;
            const float length = std::sqrt(nx * nx + ny * ny);
            if (length < 1e-6f) continue;
            // Unit length makes the margin count in pixels: an edge along y = 100 with the face
            // above it keeps only y >= 102 as covered.
            const HalfPlane edge{nx / length, ny / length, (nx * a.x + ny * a.y) / length + kMargin};
            const Polygon outside = clip(inside, {-edge.a, -edge.b, -edge.c});
            // Slivers of half a pixel or less are not worth a triangle.
            if (outside.n >= 3 && std::abs(area(outside)) > 0.5f) pieces[count++] = outside;
            inside = clip(inside, edge);
        }
    }
    for (std::size_t k = 0; k < count; ++k) {
        const Polygon& piece = pieces[k];
        // A fan around corner 0: five corners give three triangles, or 18 floats.
        for (std::size_t i = 1; i + 1 < piece.n; ++i) {
            for (const Point q : {piece.p[0], piece.p[i], piece.p[i + 1]}) {
                out.push_back(q.x / static_cast<float>(width) * 2.0f - 1.0f);
                out.push_back(q.y / static_cast<float>(height) * 2.0f - 1.0f);
            }
        }
    }
}

}  // namespace rf
