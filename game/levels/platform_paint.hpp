#pragma once
// The looks of a platform copy, painted on its cubes when it is made: the turf in mown stripes
// across the rows with a little difference from cube to cube, and a pale kerb along the
// platform's outer edges (both sides and the far end, but for the mouth of the slide in the far
// end's middle), so that the edge reads as an edge before the farmer walks off it. Only what is
// drawn changes: the cubes keep their colliders and names, and each kerb falls with its cube.

#include <string>
#include <string_view>

#include "engine/core/color.hpp"
#include "engine/core/component.hpp"
#include "engine/core/ref.hpp"

namespace rf {
class SceneObject;
}  // namespace rf

namespace rf::game {

class PlatformPaint : public ComponentOf<PlatformPaint> {
public:
    static constexpr std::string_view kTypeName = "PlatformPaint";
    // The name of the kerb parts it adds, so that painting a painted copy adds none.
    static constexpr std::string_view kKerbName = "kerb";
    static constexpr float kKerbHeight = 0.06f;

    void describe(FieldVisitor& fields) override;

    Ref<SceneObject> goCubes;  // the cubes' parent (a grid of 2-unit cells)
    Ref<SceneObject> goFront;  // the piece at the near end: the far end is across from it (none:
                               // no kerb across the far end)
    float cellSize = 2.0f;     // the grid's spacing
    std::string turfPart = "turf";
    Color turfColour{0.40f, 0.77f, 0.30f, 1.0f};
    Color turfStripe{0.33f, 0.68f, 0.26f, 1.0f};
    int stripeRows = 2;            // rows of one colour before the other
    float shadeVariation = 0.05f;  // each cube a little lighter or darker, up to this share
    Color kerbColour{0.96f, 0.93f, 0.80f, 1.0f};
    float kerbWidth = 0.3f;
    float mouthWidth = 5.0f;  // the far end's middle that stays open, the slide's width

protected:
    void onCreate() override;

private:
    // Which sides of a cube lie on the platform's outer edge, in the cubes' parent's axes.
    struct Edges {
        bool minX = false;
        bool maxX = false;
        float farZ = 0.0f;  // -1 or +1: the far end's side of the cube; 0: not on it
    };
    void paintCube(SceneObject& cube, int row, int column, const Edges& edges) const;

    // Copied with the component: a copy of a painted platform (the loader copies the painted
    // template each level) has its paint already, and a level load costs nothing more.
    bool painted_ = false;
};

}  // namespace rf::game
