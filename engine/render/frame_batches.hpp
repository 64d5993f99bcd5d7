#pragma once
// The renderer's front end, on the CPU: the frame's model parts sorted (opaque first, then by
// mesh), culled per pass (the camera's view, the sun's) and laid out as one batch per mesh whose
// instances each pass draws as one range; the meshes drawn only a few times a frame merged into one
// stream of vertices already in the world. The renderer (renderer.cpp) uploads what this holds and
// issues the passes; the only GL work here is the mesh library's, building a mesh the first time
// its bounds are asked for.

#include <cstddef>
#include <vector>

#include "engine/core/math.hpp"
#include "engine/render/hidden_faces.hpp"
#include "engine/render/mat4.hpp"
#include "engine/render/merged_parts.hpp"
#include "engine/render/mesh_library.hpp"
#include "engine/render/scene_snapshot.hpp"
#include "engine/render/slab_occlusion.hpp"

namespace rf {

class FrameBatches {
public:
    // One mesh's parts, laid out in instances() as [shadow only | both passes | colour only] so
    // that each pass draws one range of them; parts neither pass can see are left out.
    struct Batch {
        MeshKey key;
        std::size_t parts = 0;    // of this mesh in the scene, seen or not
        std::size_t casters = 0;  // of those, the ones that cast shadows
        std::size_t first = 0;    // the shadow pass draws [first, first + shadowCount)
        std::size_t shadowCount = 0;
        std::size_t colourFirst = 0;  // the colour pass draws [colourFirst, colourFirst + colourCount)
        std::size_t colourCount = 0;
        bool translucent = false;  // drawn after every opaque part, blended, without depth writes
        bool merged = false;       // in the merged stream instead of a draw of its own
    };

    // An opaque mesh drawn this many times or fewer joins the merged stream rather than its own draw.
    static constexpr std::size_t kMergedInstances = 8;

    // Sorts `parts` in place and lays this frame's batches out from them, as seen from `camera`
    // and from the sun (`sunDirection`, `light` its view).
    void build(std::vector<PartInstance>& parts, gl::MeshLibrary& meshes, const CameraView& camera,
               const Mat4& viewProjection, const Vec3& sunDirection, const Mat4& light);

    [[nodiscard]] const std::vector<Batch>& batches() const { return batches_; }
    [[nodiscard]] const std::vector<gl::InstanceData>& instances() const { return instances_; }
    // The box faces that lie against another opaque box, found again for every frame.
    [[nodiscard]] const HiddenFaces& hiddenFaces() const { return hiddenFaces_; }
    // Laid out as the batches are, across all merged ones: the shadow pass draws a prefix of the
    // stream and the colour pass a suffix.
    [[nodiscard]] const std::vector<WorldVertex>& merged() const { return merged_; }
    [[nodiscard]] std::size_t mergedShadowVertices() const { return mergedShadowVertices_; }
    [[nodiscard]] std::size_t mergedColourFirst() const { return mergedColourFirst_; }

private:
    // A part that a pass sees, and where it goes in its batch.
    struct Seen {
        int group = 0;  // 0: shadow pass only, 1: both, 2: colour pass only
        float order = 0.0f;
        std::size_t part = 0;
    };

    void mergeFewInstanceBatches(gl::MeshLibrary& meshes);

    std::vector<Batch> batches_;
    std::vector<gl::InstanceData> instances_;
    std::vector<Seen> seen_;
    HiddenFaces hiddenFaces_;
    SlabOcclusion behindSlabs_;
    std::vector<WorldVertex> merged_;
    std::size_t mergedShadowVertices_ = 0;  // the stream's first vertices, drawn by the shadow pass
    std::size_t mergedColourFirst_ = 0;     // the colour pass draws from here to the end
};

}  // namespace rf
