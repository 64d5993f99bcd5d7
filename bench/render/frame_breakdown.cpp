// Where a frame's opaque fragments go: the bench's frame of the real game (1080 × 2340, play to
// 5 s) recorded, and its opaque triangles grouped by colour (which part) and kind of face (flat,
// bevel strip, corner, other), with the triangles drawn, those facing the eye, the screen area
// they cover (what the rasteriser shades, a pixel a fragment) and the same for the triangles a
// perfect culler keeps. Largest first.
//   frame_breakdown [INPUT.jsonl [SECONDS]]
#include <algorithm>
#include <cmath>
#include <cstdio>
#include <cstdlib>
#include <exception>
#include <iostream>
#include <map>
#include <string>
#include <vector>

#include "app/headless_session.hpp"
#include "bench/render/played_options.hpp"
#include "engine/platform/offscreen_renderer.hpp"
#include "engine/render/frame_geometry.hpp"
#include "engine/render/reference_frame.hpp"

namespace {

// The size both captures are drawn at and the one screenArea scales to, so areas and the screen
// total share one unit.
constexpr int kWidth = 1080;
constexpr int kHeight = 2340;

struct Clip {
    float x, y, z, w;
};

// Multiplies a point by the matrix with an implied fourth coordinate of 1. The result is left
// undivided, because screenArea has to clip before it divides by w.
Clip toClip(const rf::Mat4& m, const float* p) {
    Clip c{};
    float* out[4] = {&c.x, &c.y, &c.z, &c.w};
    for (int r = 0; r < 4; ++r) *out[r] = m.at(r, 0) * p[0] + m.at(r, 1) * p[1] + m.at(r, 2) * p[2] + m.at(r, 3);
    return c;
}

// The triangle clipped to the view volume, in pixels: its area on the screen.
double screenArea(const rf::Mat4& viewProjection, const rf::WorldVertex* v) {
    // Clipping must precede the divide: a vertex behind the eye has a negative w and would land
    // mirrored on the screen. Each plane adds at most one corner to a convex polygon, so three
    // corners grow to nine at most.
    std::vector<Clip> poly;
    for (int i = 0; i < 3; ++i) poly.push_back(toClip(viewProjection, v[i].position));
    // −w ≤ x, y, z ≤ w, one plane at a time.
    const auto distance = [](const Clip& c, int plane) {
        // Positive inside the plane, zero on it. It is linear along an edge, which the
        // interpolation below relies on.
        switch (plane) {
            case 0: return c.w + c.x;
            case 1: return c.w - c.x;
            case 2: return c.w + c.y;
            case 3: return c.w - c.y;
            case 4: return c.w + c.z;
            default: return c.w - c.z;
        }
    };
    for (int plane = 0; plane < 6 && !poly.empty(); ++plane) {
        std::vector<Clip> out;
        for (std::size_t i = 0; i < poly.size(); ++i) {
            const Clip& a = poly[i];
            const Clip& b = poly[(i + 1) % poly.size()];
            const float da = distance(a, plane);
            const float db = distance(b, plane);
            if (da >= 0) out.push_back(a);
            // The edge crosses the plane, so da and db differ and the division is never by zero.
            // With da = 1 and db = -3, t = 0.25: the new corner lies a quarter of the way from a
            // to b.
            if ((da >= 0) != (db >= 0)) {
                const float t = da / (da - db);
                out.push_back(
                    {a.x + (b.x - a.x) * t, a.y + (b.y - a.y) * t, a.z + (b.z - a.z) * t, a.w + (b.w - a.w) * t});
            }
        }
        poly = std::move(out);
    }
    if (poly.size() < 3) return 0.0;
    double area = 0.0;
    for (std::size_t i = 0; i < poly.size(); ++i) {
        const Clip& a = poly[i];
        const Clip& b = poly[(i + 1) % poly.size()];
        // From −1..1 after the divide to pixels: x / w = 0 gives 540, x / w = 1 gives 1080.
        const double ax = (a.x / a.w + 1.0) * 0.5 * kWidth, ay = (a.y / a.w + 1.0) * 0.5 * kHeight;
        const double bx = (b.x / b.w + 1.0) * 0.5 * kWidth, by = (b.y / b.w + 1.0) * 0.5 * kHeight;
        area += ax * by - bx * ay;
    }
    // The cross products sum to twice the signed area; the absolute value makes the winding
    // irrelevant.
    return std::abs(area) * 0.5;
}

// Sorts a face by its normal against the axes: (0, 1, 0) is flat, (0.707, 0.707, 0) a strip,
// (0.577, 0.577, 0.577) a corner. A box face turned by 30° has (0.5, 0, 0.866) and goes to
// "other".
std::string kindOf(const float* normal) {
    const float length = std::sqrt(normal[0] * normal[0] + normal[1] * normal[1] + normal[2] * normal[2]);
    int along = 0;
    int exact = 0;
    for (int i = 0; i < 3; ++i) {
        const float n = std::abs(normal[i]) / length;
        if (n > 0.05f) ++along;
        // Only the component sizes of those three ideal normals, or zero, count as exact. A normal
        // of zero length gives NaN, which fails every comparison, and so ends as "other".
        if (n > 0.999f || std::abs(n - 0.7071f) < 0.01f || std::abs(n - 0.5774f) < 0.01f || n < 0.001f) ++exact;
    }
    if (exact < 3) return "other";
    if (along == 1) return "flat";
    if (along == 2) return "strip";
    return "corner";
}

// Rounding to 8 bits a channel makes the row's key: 0.45, 0.82, 0.36 becomes #73d15c. Alpha is
// left out, and channels are expected in 0..1.
std::string colourOf(const float* c) {
    char text[16];
    std::snprintf(text, sizeof text, "#%02x%02x%02x", static_cast<int>(std::lround(c[0] * 255)),
                  static_cast<int>(std::lround(c[1] * 255)), static_cast<int>(std::lround(c[2] * 255)));
    return text;
}

// One row of the table. The first three fields are filled from the full triangle list, the kept
// ones from the culled list.
struct Tally {
    std::size_t triangles = 0;
    std::size_t facing = 0;
    double pixels = 0.0;
    std::size_t keptTriangles = 0;
    double keptPixels = 0.0;
};

// Adds one triangle list to the rows. Calling it twice on the same map, with kept false and then
// true, puts both counts side by side under the same key.
void tally(const rf::FrameGeometry& frame, const std::vector<rf::WorldVertex>& vertices, bool kept,
           std::map<std::string, Tally>& into) {
    const rf::Vec3 eye = frame.camera.position;
    for (std::size_t t = 0; t + 2 < vertices.size(); t += 3) {
        const rf::WorldVertex* v = &vertices[t];
        // The first vertex speaks for the whole triangle, in colour, kind and facing. A new key
        // starts as a row of zeros.
        Tally& row = into[colourOf(v[0].colour) + " " + kindOf(v[0].normal)];
        const rf::Vec3 toEye = eye - rf::Vec3{v[0].position[0], v[0].position[1], v[0].position[2]};
        const bool facing = toEye.x * v[0].normal[0] + toEye.y * v[0].normal[1] + toEye.z * v[0].normal[2] > 0.0f;
        // Triangles facing away count as drawn but cover nothing. Overlapping triangles each add
        // their full area, so a row may exceed one screen.
        const double pixels = facing ? screenArea(frame.viewProjection, v) : 0.0;
        if (kept) {
            ++row.keptTriangles;
            row.keptPixels += pixels;
        } else {
            ++row.triangles;
            row.facing += facing ? 1 : 0;
            row.pixels += pixels;
        }
    }
}

}  // namespace

int main(int argc, char** argv) {
    try {
        const rf::app::Options options = rf::bench::playedOptions(argc, argv);
        rf::app::HeadlessSession session(options);
        session.runUntil(options.seconds);
        std::string whyNot;
        auto offscreen = rf::OffscreenRenderer::open(&whyNot);
        if (!offscreen) throw std::runtime_error(whyNot);
        (void)offscreen->capture(session.engine(), kWidth, kHeight);
        // The session does not advance between the captures, so the recorded one shows the same
        // moment as the one before.
        offscreen->renderer().recordGeometry(true);
        (void)offscreen->capture(session.engine(), kWidth, kHeight);
        const rf::FrameGeometry frame = offscreen->renderer().lastGeometry();
        // The culling works on this object; frame stays const and still supplies the full list for
        // the first tally.
        rf::ReferenceFrame visible(frame);
        visible.keepOnlyVisible();

        std::map<std::string, Tally> rows;
        tally(frame, frame.opaque, false, rows);
        tally(frame, visible.geometry().opaque, true, rows);
        // The map is ordered by name, so the rows are copied out to be ordered by area.
        std::vector<std::pair<std::string, Tally>> sorted(rows.begin(), rows.end());
        std::sort(sorted.begin(), sorted.end(),
                  [](const auto& a, const auto& b) { return a.second.pixels > b.second.pixels; });
        // The unit of the px/screen columns: 1.0 is 2,527,200 pixels, the whole screen covered
        // once.
        const double screen = static_cast<double>(kWidth) * kHeight;
        Tally total;
        std::printf("%-22s %9s %9s %12s %9s %12s %10s\n", "colour and face", "drawn", "facing", "px/screen",
                    "kept", "px/screen", "excess");
        for (const auto& [name, t] : sorted) {
            std::printf("%-22s %9zu %9zu %12.4f %9zu %12.4f %10.4f\n", name.c_str(), t.triangles, t.facing,
                        t.pixels / screen, t.keptTriangles, t.keptPixels / screen,
                        (t.pixels - t.keptPixels) / screen);
            total.triangles += t.triangles;
            total.facing += t.facing;
            total.pixels += t.pixels;
            total.keptTriangles += t.keptTriangles;
            total.keptPixels += t.keptPixels;
        }
        std::printf("%-22s %9zu %9zu %12.4f %9zu %12.4f %10.4f\n", "all", total.triangles, total.facing,
                    total.pixels / screen, total.keptTriangles, total.keptPixels / screen,
                    (total.pixels - total.keptPixels) / screen);
    } catch (const std::exception& e) {
        std::cerr << "frame_breakdown: " << e.what() << '\n';
        return 1;
    }
    return 0;
}
