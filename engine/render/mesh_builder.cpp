/*
 * Turns a model part into a mesh key plus a scale, and a mesh key into a list of flat-shaded
 * triangles. geometryOf comes first: it puts into the scale whatever a shared mesh can be
 * stretched to, and keeps in the key only what changes the mesh itself. buildMesh then sends the
 * key to one of three generators: a box with optional bevels, a profile turned about the y axis,
 * or a torus. They emit through a MeshWriter, which settles the winding and the normal, so a
 * generator supplies corners and a rough outward direction. The two functions must agree on the
 * unit sizes, since the scale is worked out for the mesh that buildMesh makes.
 */
#include "engine/render/mesh_builder.hpp"

#include <algorithm>
#include <cmath>
#include <numbers>
#include <utility>

namespace rf {
namespace {

// Three sides are the fewest that enclose a volume. The upper limit bounds the vertex count, which
// grows with the square of the segments for spheres, capsules and tori.
constexpr int kMinSegments = 3;
constexpr int kMaxSegments = 64;
constexpr float kTwoPi = 2.0f * std::numbers::pi_v<float>;

int clampSegments(int segments) { return std::clamp(segments, kMinSegments, kMaxSegments); }

// Collects triangles and gives them a consistent winding, so generators may list corners in either
// direction. `outward` needs no unit length; only the sign of its dot product with the normal is
// used.
class MeshWriter {
public:
    // `outward` only orients the triangle; degenerate triangles are dropped.
    void triangle(Vec3 a, Vec3 b, Vec3 c, const Vec3& outward) {
        // The cross product is twice the triangle's area in length, so the test on its square
        // drops slivers before normalized() would have to divide by a length near zero.
        Vec3 n = cross(b - a, c - a);
        if (n.lengthSquared() < 1e-14f) return;
        if (dot(n, outward) < 0.0f) {
            // Swapping two corners reverses the cross product, so the normal is negated with them
            // to keep winding and normal in step.
            std::swap(b, c);
            n = -n;
        }
        n = n.normalized();
        // The three vertices are stored together with one normal; appendWorldVertices relies on
        // this when it tests the first of three and skips the rest.
        mesh_.vertices.push_back({a, n});
        mesh_.vertices.push_back({b, n});
        mesh_.vertices.push_back({c, n});
    }
    // A quad a-b-c-d around its edge, split along a-c.
    void quad(const Vec3& a, const Vec3& b, const Vec3& c, const Vec3& d, const Vec3& outward) {
        // The halves are oriented and tested on their own, so a quad with two coinciding corners
        // still yields its other triangle.
        triangle(a, b, c, outward);
        triangle(a, c, d, outward);
    }
    // Moves the mesh out, so it is the last call on a writer.
    MeshData take() { return std::move(mesh_); }

private:
    MeshData mesh_;
};

Vec3 centroid(const Vec3& a, const Vec3& b, const Vec3& c) { return (a + b + c) / 3.0f; }

float& axis(Vec3& v, int i) { return i == 0 ? v.x : (i == 1 ? v.y : v.z); }
float axis(const Vec3& v, int i) { return i == 0 ? v.x : (i == 1 ? v.y : v.z); }

// A box with its edges cut off at `bevel`: six inset faces, twelve edge strips, eight corners.
MeshData bevelledBox(const Vec3& halfExtents, float bevel) {
    const float maxBevel = std::min({halfExtents.x, halfExtents.y, halfExtents.z});
    // Stopping just short of the smallest half extent keeps the inset faces from collapsing to
    // nothing. For a unit cube the bevel reaches at most 0.4995, leaving an inner half extent of
    // 0.0005; a negative bevel becomes 0.
    const float bv = std::clamp(bevel, 0.0f, maxBevel * 0.999f);
    const Vec3 inner = halfExtents - Vec3{bv, bv, bv};
    MeshWriter out;
    for (int a = 0; a < 3; ++a) {
        // The other two axes in cyclic order: for a = 1 (y) they are 2 (z) and 0 (x).
        const int u = (a + 1) % 3;
        const int v = (a + 2) % 3;
        for (const float s : {-1.0f, 1.0f}) {
            Vec3 corners[4];
            const float us[4] = {-1, 1, 1, -1};
            const float vs[4] = {-1, -1, 1, 1};
            for (int k = 0; k < 4; ++k) {
                // The face stays at the full extent along its own axis and is inset along the
                // other two, which leaves room for the edge strips.
                axis(corners[k], a) = s * axis(halfExtents, a);
                axis(corners[k], u) = us[k] * axis(inner, u);
                axis(corners[k], v) = vs[k] * axis(inner, v);
            }
            Vec3 outward;
            axis(outward, a) = s;
            out.quad(corners[0], corners[1], corners[2], corners[3], outward);
        }
    }
    // Without a bevel the strips and corners would have no width, so a plain box ends here with 12
    // triangles, or 36 vertices.
    if (bv <= 0.0f) return out.take();
    // Edge strips between the faces of axes a and b, running along the third axis.
    for (int a = 0; a < 3; ++a) {
        // Taking the next axis visits the pairs xy, yz and zx once; with four sign combinations
        // that makes the twelve edges.
        const int b = (a + 1) % 3;
        const int c = (a + 2) % 3;
        for (const float sa : {-1.0f, 1.0f}) {
            for (const float sb : {-1.0f, 1.0f}) {
                Vec3 p[4];
                for (int k = 0; k < 4; ++k) {
                    // Corners 0 and 3 lie on the face of axis a, 1 and 2 on the face of axis b,
                    // while k < 2 picks the low end along c. Together they go round the strip's
                    // edge, as quad requires.
                    const bool onA = k == 0 || k == 3;
                    axis(p[k], a) = sa * (onA ? axis(halfExtents, a) : axis(inner, a));
                    axis(p[k], b) = sb * (onA ? axis(inner, b) : axis(halfExtents, b));
                    axis(p[k], c) = (k < 2 ? -1.0f : 1.0f) * axis(inner, c);
                }
                // The midpoint of the diagonal is the strip's centre. Its c parts cancel, leaving
                // a direction that points away from the box between the two faces.
                out.quad(p[0], p[1], p[2], p[3], (p[0] + p[2]) * 0.5f);
            }
        }
    }
    for (const float sx : {-1.0f, 1.0f}) {
        for (const float sy : {-1.0f, 1.0f}) {
            for (const float sz : {-1.0f, 1.0f}) {
                const Vec3 a{sx * halfExtents.x, sy * inner.y, sz * inner.z};
                const Vec3 b{sx * inner.x, sy * halfExtents.y, sz * inner.z};
                const Vec3 c{sx * inner.x, sy * inner.y, sz * halfExtents.z};
                // One point from each of the three faces that meet here. The box is centred on the
                // origin, so the centroid itself points outward.
                out.triangle(a, b, c, centroid(a, b, c));
            }
        }
    }
    return out.take();
}

// Turns a profile of (radius, y) points about the y axis. Points with radius 0 close the shape
// (poles, cap centres). Every shape built this way is convex and centred on the origin.
struct ProfilePoint {
    float radius = 0.0f;
    float y = 0.0f;
};

// Joins neighbouring profile points by a band of `segments` quads. The band's centre serves as the
// outward direction, which holds only while the shape is convex and has the origin inside.
MeshData lathe(const std::vector<ProfilePoint>& profile, int segments) {
    MeshWriter out;
    for (std::size_t i = 0; i + 1 < profile.size(); ++i) {
        const ProfilePoint lo = profile[i];
        const ProfilePoint hi = profile[i + 1];
        for (int j = 0; j < segments; ++j) {
            const float t0 = kTwoPi * static_cast<float>(j) / static_cast<float>(segments);
            const float t1 = kTwoPi * static_cast<float>(j + 1) / static_cast<float>(segments);
            auto at = [](const ProfilePoint& p, float t) {
                return Vec3{p.radius * std::sin(t), p.y, p.radius * std::cos(t)};
            };
            const Vec3 a = at(lo, t0);
            const Vec3 b = at(lo, t1);
            const Vec3 c = at(hi, t1);
            const Vec3 d = at(hi, t0);
            const Vec3 outward = (a + b + c + d) / 4.0f;
            // Where `lo` has radius 0, a and b coincide and this triangle is dropped; where `hi`
            // has radius 0, c and d coincide and the next one is. A cylinder of 8 segments thus
            // gets 8 + 16 + 8 = 32 triangles.
            out.triangle(a, b, c, outward);
            out.triangle(a, c, d, outward);
        }
    }
    return out.take();
}

// Equal angle steps from pole to pole. An odd ring count never meets the equator test, so a
// profile with a straight middle needs an even one.
std::vector<ProfilePoint> sphereProfile(int rings, float radius, float yBelow, float yAbove) {
    // From the bottom pole to the top pole; the upper half is lifted by yAbove, the lower by yBelow.
    std::vector<ProfilePoint> points;
    for (int i = 0; i <= rings; ++i) {
        const float theta = std::numbers::pi_v<float> * static_cast<float>(i) / static_cast<float>(rings);
        if (2 * i == rings) {
            // The equator: a capsule's straight middle runs between its two copies.
            points.push_back({radius, yBelow});
            // With no straight part the two copies would be the same point, so one is enough.
            if (yAbove != yBelow) points.push_back({radius, yAbove});
            continue;
        }
        const float y = -std::cos(theta) * radius;
        points.push_back({std::sin(theta) * radius, y + (y < 0.0f ? yBelow : yAbove)});
    }
    return points;
}

MeshData torus(float ring, float tube, int segments) {
    const int around = clampSegments(segments);
    // Half as many sides around the tube as around the ring, but at least 6: 24 segments give 12
    // sides, 8 give 6.
    const int tubeSides = std::max(6, around / 2);
    MeshWriter out;
    auto at = [&](int i, int j) {
        const float u = kTwoPi * static_cast<float>(i) / static_cast<float>(around);
        const float v = kTwoPi * static_cast<float>(j) / static_cast<float>(tubeSides);
        const float r = ring + tube * std::cos(v);
        return Vec3{r * std::sin(u), tube * std::sin(v), r * std::cos(u)};
    };
    for (int i = 0; i < around; ++i) {
        // The angle halfway along this step, so that the reference point lies on the ring's centre
        // line beside the middle of the quad.
        const float um = kTwoPi * (static_cast<float>(i) + 0.5f) / static_cast<float>(around);
        const Vec3 ringCentre{ring * std::sin(um), 0.0f, ring * std::cos(um)};
        for (int j = 0; j < tubeSides; ++j) {
            const Vec3 a = at(i, j);
            const Vec3 b = at(i + 1, j);
            const Vec3 c = at(i + 1, j + 1);
            const Vec3 d = at(i, j + 1);
            // A torus is not convex: on the inner side of the ring the surface faces the y axis.
            // Outward is therefore measured from the tube's centre line instead of the origin.
            out.quad(a, b, c, d, (a + b + c + d) / 4.0f - ringCentre);
        }
    }
    return out.take();
}

}  // namespace

PartGeometry geometryOf(const ModelPart& part) {
    // Clamped before it enters the key, so parts asking for 100 and 200 segments both get 64 and
    // share a mesh.
    const int segments = clampSegments(part.segments);
    switch (part.shape) {
        case ModelShape::Box: return {{ModelShape::Box, 0}, part.size};
        case ModelShape::BevelledCube:
            // The size goes into the key because a scale would stretch the bevel unevenly. Cubes
            // of different sizes therefore have meshes of their own.
            return {{ModelShape::BevelledCube, 0, part.size.x, part.size.y, part.size.z, part.bevel}, Vec3::one()};
        case ModelShape::Cylinder:
        case ModelShape::Cone:
            // The unit mesh has radius 1 and height 1, so the radius stretches x and z and the
            // height stretches y.
            return {{part.shape, segments}, scale(part.size, Vec3{part.radius, part.height, part.radius})};
        case ModelShape::Sphere: return {{ModelShape::Sphere, segments}, part.size * part.radius};
        // Radius and height stay in the key, since scaling one shared capsule to a new height
        // would flatten or lengthen its round caps.
        case ModelShape::Capsule: return {{ModelShape::Capsule, segments, part.radius, part.height}, part.size};
        case ModelShape::Torus: return {{ModelShape::Torus, segments, part.radius, part.tube}, part.size};
    }
    return {};
}

MeshData buildMesh(const MeshKey& key) {
    const int segments = clampSegments(key.segments);
    switch (key.shape) {
        // Half extents of 0.5 make a box one unit wide, so the part's size can serve directly as
        // its scale.
        case ModelShape::Box: return bevelledBox({0.5f, 0.5f, 0.5f}, 0.0f);
        case ModelShape::BevelledCube: return bevelledBox(Vec3{key.a, key.b, key.c} * 0.5f, key.d);
        // From the centre of the bottom cap out to the rim, up the side and back to the centre of
        // the top cap.
        case ModelShape::Cylinder: return lathe({{0, -0.5f}, {1, -0.5f}, {1, 0.5f}, {0, 0.5f}}, segments);
        case ModelShape::Cone: return lathe({{0, -0.5f}, {1, -0.5f}, {0, 0.5f}}, segments);
        case ModelShape::Sphere:
            // Pole to pole is half a turn, so half the segments give steps of similar angle both
            // ways: 16 segments make 8 rings of 22.5 degrees.
            return lathe(sphereProfile(std::max(3, segments / 2), 1.0f, 0.0f, 0.0f), segments);
        case ModelShape::Capsule: {
            // Height is end to end, caps included; a capsule shorter than its width is a sphere.
            const float radius = std::max(key.a, 1e-4f);
            // Half the length of the straight middle. Radius 0.5 and height 2 give 0.5, which puts
            // the poles at −1 and 1.
            const float straight = std::max(0.0f, key.b - 2.0f * radius) * 0.5f;
            int rings = std::max(4, segments / 2);
            // Rounded up to even so that sphereProfile reaches the equator and can insert the
            // straight middle there.
            rings += rings % 2;
            return lathe(sphereProfile(rings, radius, -straight, straight), segments);
        }
        case ModelShape::Torus: return torus(key.a, key.b, segments);
    }
    return {};
}

}  // namespace rf
