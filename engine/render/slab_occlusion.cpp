#include "engine/render/slab_occlusion.hpp"

#include <algorithm>
#include <cmath>
#include <tuple>

namespace rf {
namespace {

// How much rounding of the placements two touching boxes may differ by, and how far inside a
// slab's faces the way to a corner must pass (scene units, as in hidden_faces.cpp).
constexpr float kSlack = 1e-4f;
constexpr float kInside = 1e-3f;

std::int64_t step(float v) { return std::llround(static_cast<double>(v) / kSlack); }

float component(const Vec3& v, int axis) { return axis == 0 ? v.x : (axis == 1 ? v.y : v.z); }

// A box whose axes are the world's (in any order and sense): its bounds are the box itself.
bool worldAligned(const BoxSolid& s) {
    if (s.bevel > 0.0f) return false;
    for (const Vec3& axis : s.axes) {
        const float a[3] = {std::abs(axis.x), std::abs(axis.y), std::abs(axis.z)};
        const float largest = std::max({a[0], a[1], a[2]});
        int along = 0;
        for (const float v : a) along += v > largest * 1e-6f ? 1 : 0;
        if (along != 1) return false;
    }
    return true;
}

// Slabs merge along `axis` (0 x, 2 z): boxes of the same extent across it, touching along it.
struct Extent {
    int along;
    int across;
    [[nodiscard]] auto key(const SlabOcclusion::Slab& s) const {
        return std::make_tuple(step(s.low.y), step(s.high.y), step(component(s.low, across)),
                               step(component(s.high, across)), component(s.low, along));
    }
};

void mergeAlong(std::vector<SlabOcclusion::Slab>& boxes, const Extent& extent,
                std::vector<SlabOcclusion::Slab>& out) {
    out.clear();
    if (boxes.empty()) return;
    std::sort(boxes.begin(), boxes.end(),
              [&](const auto& a, const auto& b) { return extent.key(a) < extent.key(b); });
    out.clear();
    // The key of the run's first box: a run's bounds are only what all of its boxes cover.
    decltype(extent.key(boxes.front())) run{};
    for (const SlabOcclusion::Slab& box : boxes) {
        const auto key = extent.key(box);
        if (!out.empty()) {
            SlabOcclusion::Slab& last = out.back();
            const bool sameExtent = std::get<0>(run) == std::get<0>(key) && std::get<1>(run) == std::get<1>(key) &&
                                    std::get<2>(run) == std::get<2>(key) && std::get<3>(run) == std::get<3>(key);
            float& lastHigh = extent.along == 0 ? last.high.x : last.high.z;
            if (sameExtent && component(box.low, extent.along) <= lastHigh + kSlack) {
                lastHigh = std::max(lastHigh, component(box.high, extent.along));
                last.low.y = std::max(last.low.y, box.low.y);
                last.high.y = std::min(last.high.y, box.high.y);
                float& lowAcross = extent.across == 0 ? last.low.x : last.low.z;
                float& highAcross = extent.across == 0 ? last.high.x : last.high.z;
                lowAcross = std::max(lowAcross, component(box.low, extent.across));
                highAcross = std::min(highAcross, component(box.high, extent.across));
                last.boxes += box.boxes;
                continue;
            }
        }
        out.push_back(box);
        run = key;
    }
}

}  // namespace

void SlabOcclusion::mergeSlabs(const std::vector<BoxSolid>& solids) {
    rows_.clear();
    for (const BoxSolid& s : solids) {
        if (s.castsShadow && worldAligned(s)) rows_.push_back({s.low, s.high, 1});
    }
    // Rows along x first, then rows of the same span stacked along z.
    mergeAlong(rows_, {0, 2}, slabs_);
    rows_.swap(slabs_);
    mergeAlong(rows_, {2, 0}, slabs_);
    slabs_.erase(std::remove_if(slabs_.begin(), slabs_.end(), [](const Slab& s) { return s.boxes < 2; }),
                 slabs_.end());
}

void SlabOcclusion::find(const std::vector<BoxSolid>& solids, std::size_t partCount, const CameraView& camera,
                         const Vec3& sunDirection, const Mat4& light) {
    hidden_.assign(partCount, 0);
    mergeSlabs(solids);
    const Vec3 eye = camera.position;
    const Vec3 forward = camera.rotation * Vec3::forward();
    inView_.clear();
    inLight_.clear();
    for (const Slab& s : slabs_) {
        // A slab cut by the near plane does not cover what lies behind its missing part, nor one
        // cut by the shadow map's depth range; one around the eye shows its inside.
        bool view = true;
        bool lit = true;
        for (int k = 0; k < 8; ++k) {
            const Vec3 corner{(k & 1) ? s.high.x : s.low.x, (k & 2) ? s.high.y : s.low.y,
                              (k & 4) ? s.high.z : s.low.z};
            if (dot(corner - eye, forward) <= camera.nearClip) view = false;
            const float depth = light.at(2, 0) * corner.x + light.at(2, 1) * corner.y + light.at(2, 2) * corner.z +
                                light.at(2, 3);
            if (!(std::abs(depth) < 1.0f)) lit = false;
        }
        if (view) inView_.push_back(s);
        if (lit) inLight_.push_back(s);
    }
    hideBehind(solids, inView_, kFromEye, eye, nullptr);
    const Vec3 toSun = -sunDirection.normalized();
    hideBehind(solids, inLight_, kFromSun, eye, &toSun);
}

void SlabOcclusion::hideBehind(const std::vector<BoxSolid>& solids, const std::vector<Slab>& slabs,
                               unsigned char from, const Vec3& eye, const Vec3* toSun) {
    if (slabs.empty()) return;
    constexpr float kFarAway = 1e30f;
    for (const BoxSolid& a : solids) {
        if (toSun != nullptr && !a.castsShadow) continue;  // not in the shadow pass anyway
        Vec3 corners[8];
        for (int k = 0; k < 8; ++k) {
            corners[k] = a.toWorld(
                {(k & 1) ? a.half.x : -a.half.x, (k & 2) ? a.half.y : -a.half.y, (k & 4) ? a.half.z : -a.half.z});
        }
        for (const Slab& slab : slabs) {
            const auto behind = [&](const Vec3& c) {
                return toSun != nullptr ? crosses(slab, c, *toSun, 0.0f, kFarAway)
                                        : crosses(slab, eye, c - eye, 0.0f, 1.0f);
            };
            if (std::all_of(std::begin(corners), std::end(corners), behind)) {
                hidden_[a.part] |= from;
                break;
            }
        }
    }
}

bool SlabOcclusion::crosses(const Slab& slab, const Vec3& from, const Vec3& way, float lowest, float highest) {
    float enter = lowest;
    float leave = highest;
    for (int axis = 0; axis < 3; ++axis) {
        // kInside within the slab's faces.
        const float low = component(slab.low, axis) + kInside;
        const float high = component(slab.high, axis) - kInside;
        const float start = component(from, axis);
        const float along = component(way, axis);
        if (low >= high) return false;
        if (std::abs(along) < 1e-12f) {
            if (start <= low || start >= high) return false;
            continue;
        }
        float t0 = (low - start) / along;
        float t1 = (high - start) / along;
        if (t0 > t1) std::swap(t0, t1);
        enter = std::max(enter, t0);
        leave = std::min(leave, t1);
    }
    return enter < leave;
}

}  // namespace rf
