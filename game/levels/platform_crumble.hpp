#pragma once
// The crumbling platform on the root of each platform copy. Once started it drops the front piece,
// then the grid of cubes row by row from the +z end (BackRows) or the outer columns pair by pair
// (SidesThenBackRows), on the waits its zone was set up with. A line's cubes get colliders of
// their own when the line starts and the walkable collider is pulled in past them, so the farmer
// can stand on each cube until it falls.

#include <cstdint>
#include <string_view>
#include <vector>

#include "engine/core/component.hpp"
#include "engine/core/ref.hpp"
#include "engine/core/sequence.hpp"
#include "game/levels/level_definition_types.hpp"

namespace rf {
class SceneObject;
class BoxCollider;
}  // namespace rf

namespace rf::game {

class GameManager;

// The cubes of one row, by column.
struct PlatformCrumbleRow {
    std::vector<Ref<SceneObject>> col;
};

class PlatformCrumble : public ComponentOf<PlatformCrumble> {
public:
    static constexpr std::string_view kTypeName = "PlatformCrumble";
    // The sides sequence takes this many columns from each side, whatever the grid's width.
    static constexpr int kSidePasses = 4;
    static constexpr float kDropStartDelay = 0.01f;
    static constexpr float kDroppedColliderScale = 0.9f;
    static constexpr float kDroppedMass = 5.0f;
    static constexpr float kFallSeconds = 3.0f;  // then the cube rests without body or collider
    static constexpr float kCellSize = 2.0f;

    void describe(FieldVisitor& fields) override;

    // Before the platform's first frame, by the loader that created it.
    void SetupLevel(LevelDefinitionCrumbleType type, float wdrop, float wRow, float wCol);
    // At least one frame after the platform was created; None starts nothing.
    void StartLevel();

    // Timed sequences, started on this component so that they end with the platform.
    Sequence DropSidesRows();
    Sequence DropRow(std::int32_t row);
    Sequence DropObject(Ref<SceneObject> go);

    // Which zone this platform stands in (1 or 2), for the trace; set by the loader.
    void setZone(int zone) { zone_ = zone; }

    // Fields in declaration order.
    Ref<SceneObject> goPlatform;  // parent of the cubes; carries the walkable box collider
    Ref<SceneObject> goFront;     // drops first
    std::vector<PlatformCrumbleRow> rows;
    std::int32_t colsPerRow = 9;
    std::int32_t rowsInPlatform = 24;
    LevelDefinitionCrumbleType crumbleType = LevelDefinitionCrumbleType::None;
    float waitBeforeDropStarts = 1.0f;
    float waitBeforeNextRowDropStarts = 1.0f;
    float waitBeforeNextColDropStarts = 0.5f;
    // The next sequence still owes the initial wait and the front piece's drop.
    bool firstRow = true;

protected:
    void onFirstFrame() override;

private:
    [[nodiscard]] const Ref<SceneObject>& cube(std::int32_t row, std::int32_t column) const;
    // Gives a cube of a starting line its own collider, filling its cell, on the platform layer.
    void standAlone(const Ref<SceneObject>& go);
    void resizeWalkable(float dx, float dz);

    Ref<BoxCollider> colliderPlatform;
    std::int32_t layerPlatform = -1;
    Ref<GameManager> manager;
    int zone_ = 0;
};

}  // namespace rf::game
