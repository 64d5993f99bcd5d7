/*
 * Turns the scene's parts into ranges of instances that the shadow and colour passes can draw.
 * build() sorts the parts, finds hidden faces and occluded parts, then walks each run of equal
 * mesh and translucency, culling it per pass and grouping what is left. Small opaque batches are
 * then copied out as world vertices in the same three groups. The buffers are members that are
 * cleared and refilled on every build.
 */
#include "engine/render/frame_batches.hpp"

#include <algorithm>

#include "engine/render/visibility.hpp"

namespace rf {
namespace {

bool translucent(const PartInstance& part) { return part.colour.a < 0.999f; }

gl::InstanceData instanceOf(const PartInstance& part, unsigned hiddenFaces) {
    gl::InstanceData d{};
    d.hiddenFaces = hiddenFaces;
    for (int r = 0; r < 3; ++r) {
        // Only the top three rows are kept; an affine matrix's fourth is always 0, 0, 0, 1.
        for (int c = 0; c < 4; ++c) d.rows[r][c] = part.world.at(r, c);
    }
    d.colour[0] = part.colour.r;
    d.colour[1] = part.colour.g;
    d.colour[2] = part.colour.b;
    d.colour[3] = part.colour.a;
    return d;
}

}  // namespace

void FrameBatches::build(std::vector<PartInstance>& parts, gl::MeshLibrary& meshes, const CameraView& camera,
                         const Mat4& viewProjection, const Vec3& sunDirection, const Mat4& light) {
    // Opaque parts first, then see-through ones (a blob shadow) so that they blend over them.
    std::sort(parts.begin(), parts.end(), [](const PartInstance& a, const PartInstance& b) {
        if (translucent(a) != translucent(b)) return !translucent(a);
        return a.key < b.key;
    });
    // Must follow the sort: the masks and the occlusion answers are looked up below by a part's
    // index in `parts`.
    hiddenFaces_.find(parts);
    behindSlabs_.find(hiddenFaces_.solids(), parts.size(), camera, sunDirection, light);
    const ClipVolume inView = ClipVolume::of(viewProjection);
    const ClipVolume inLight = ClipVolume::of(light);
    const Vec3 eye = camera.position;
    batches_.clear();
    instances_.clear();
    for (std::size_t i = 0; i < parts.size();) {
        Batch b{parts[i].key};
        b.translucent = translucent(parts[i]);
        b.first = instances_.size();
        const BoundingSphere local = meshes.get(b.key).bounds;
        seen_.clear();
        // The inner loop moves the outer one's `i`; the run's first part always matches itself, so
        // every batch takes at least one.
        for (; i < parts.size() && parts[i].key == b.key && translucent(parts[i]) == b.translucent; ++i) {
            ++b.parts;
            if (parts[i].castsShadow) ++b.casters;
            const BoundingSphere sphere = placed(local, parts[i].world);
            const bool colour = inView.mayContain(sphere) && !behindSlabs_.hiddenFromEye(i);
            const bool shadow = parts[i].castsShadow && inLight.mayContain(sphere) &&
                                !behindSlabs_.hiddenFromSun(i);
            if (!colour && !shadow) continue;
            // Opaque parts near to far, so that the depth test spares the shading of hidden
            // pixels; see-through ones far to near, so that they blend in the right order.
            const float distance = (sphere.centre - eye).lengthSquared();
            // The distance is squared, which sorts the same without a root; negating it turns the
            // ascending sort into far to near.
            seen_.push_back({shadow ? (colour ? 1 : 0) : 2, b.translucent ? -distance : distance, i});
        }
        std::sort(seen_.begin(), seen_.end(), [](const Seen& x, const Seen& y) {
            if (x.group != y.group) return x.group < y.group;
            if (x.order != y.order) return x.order < y.order;
            // Equal distances fall back to the index, since std::sort does not keep the order of
            // equals.
            return x.part < y.part;
        });
        std::size_t counts[3] = {0, 0, 0};
        for (const Seen& s : seen_) {
            ++counts[s.group];
            instances_.push_back(instanceOf(parts[s.part], hiddenFaces_.mask(s.part)));
        }
        // With first = 10 and counts {2, 3, 1}, shadowCount is 5 and colourFirst 12 with
        // colourCount 4: the shadow pass draws [10, 15), the colour pass [12, 16), sharing 12 to
        // 14.
        b.shadowCount = counts[0] + counts[1];
        b.colourFirst = b.first + counts[0];
        b.colourCount = counts[1] + counts[2];
        batches_.push_back(b);
    }
    mergeFewInstanceBatches(meshes);
}

void FrameBatches::mergeFewInstanceBatches(gl::MeshLibrary& meshes) {
    merged_.clear();
    // Goes by the parts in the scene, not those seen, so turning the camera does not move a mesh
    // in or out of the stream.
    for (Batch& b : batches_) b.merged = !b.translucent && b.parts <= kMergedInstances;
    for (int group = 0; group < 3; ++group) {
        if (group == 1) mergedColourFirst_ = merged_.size();
        if (group == 2) mergedShadowVertices_ = merged_.size();
        for (const Batch& b : batches_) {
            if (!b.merged) continue;
            const MeshData& mesh = meshes.get(b.key).cpu;
            // Group g of a batch is [bounds[g], bounds[g + 1]). Going through all batches once per
            // group keeps each group contiguous across the whole stream.
            const std::size_t bounds[4] = {b.first, b.colourFirst, b.first + b.shadowCount,
                                           b.colourFirst + b.colourCount};
            for (std::size_t i = bounds[group]; i < bounds[group + 1]; ++i) {
                appendWorldVertices(mesh, instances_[i], instances_[i].hiddenFaceBits(), merged_);
            }
        }
    }
}

}  // namespace rf
