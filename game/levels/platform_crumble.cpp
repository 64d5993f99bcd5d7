#include "game/levels/platform_crumble.hpp"

#include <cassert>
#include <string>

#include "engine/core/engine.hpp"
#include "engine/core/fields.hpp"
#include "engine/core/required.hpp"
#include "engine/core/scene.hpp"
#include "engine/core/scene_object.hpp"
#include "engine/physics/colliders.hpp"
#include "engine/physics/rigid_body.hpp"
#include "game/flow/game_manager.hpp"

namespace rf::game {
namespace {

// "Row3_7" is the cube of row 3, column 7, both counted from 1.
std::string cubeName(std::int32_t row, std::int32_t column) {
    return "Row" + std::to_string(row + 1) + "_" + std::to_string(column + 1);
}

// Rows or columns a platform may have: far more than any level's 24 by 9.
constexpr int kMaxGridLine = 1000;

// What the scene file left out of the grid that the rows and columns name, or "".
std::string missingCube(const SceneObject* platform, std::int32_t rowCount, std::int32_t columnCount) {
    if (platform == nullptr) return "";
    for (std::int32_t r = 0; r < rowCount; ++r) {
        for (std::int32_t c = 0; c < columnCount; ++c) {
            if (platform->findChild(cubeName(r, c)) != nullptr) continue;
            return "rowsInPlatform " + std::to_string(rowCount) + " by colsPerRow " + std::to_string(columnCount) +
                   " needs a cube \"" + cubeName(r, c) + "\" under goPlatform \"" + platform->name() +
                   "\", which has none";
        }
    }
    return "";
}

}  // namespace

void PlatformCrumble::describe(FieldVisitor& fields) {
    // The walkable collider on the cubes' parent shrinks as lines fall.
    field(fields, "goPlatform", goPlatform, FieldRule::requiredCarrying<BoxCollider>());
    // Dropped with the first row: a piece of the platform.
    field(fields, "goFront", goFront, FieldRule().insideOwnObject());
    // The sides sequence takes kSidePasses columns from each side.
    field(fields, "colsPerRow", colsPerRow, FieldRule::between(kSidePasses, kMaxGridLine));
    field(fields, "rowsInPlatform", rowsInPlatform, FieldRule::between(1, kMaxGridLine));
    enumField(fields, "crumbleType", crumbleType, kCrumbleTypeNames);
    field(fields, "waitBeforeDropStarts", waitBeforeDropStarts);
    field(fields, "waitBeforeNextRowDropStarts", waitBeforeNextRowDropStarts);
    field(fields, "waitBeforeNextColDropStarts", waitBeforeNextColDropStarts);
    field(fields, "firstRow", firstRow);
    fields.visitConsistency([this] { return missingCube(goPlatform.get(), rowsInPlatform, colsPerRow); });
}

void PlatformCrumble::onFirstFrame() {
    SceneObject* scripts = scene().find("/GameScripts");
    assert(scripts != nullptr && "the scene needs /GameScripts");
    if (scripts != nullptr) manager = scripts->getComponent<GameManager>();
    firstRow = true;
    SceneObject& platform = required(goPlatform);
    colliderPlatform = platform.getComponent<BoxCollider>();
    layerPlatform = scene().layers().layerOf("Platform");
    rows.assign(static_cast<std::size_t>(rowsInPlatform), PlatformCrumbleRow{});
    for (std::int32_t r = 0; r < rowsInPlatform; ++r) {
        auto& col = rows[static_cast<std::size_t>(r)].col;
        col.resize(static_cast<std::size_t>(colsPerRow));
        for (std::int32_t c = 0; c < colsPerRow; ++c) {
            col[static_cast<std::size_t>(c)] = platform.findChild(cubeName(r, c));
            assert(col[static_cast<std::size_t>(c)] && "a platform cube is missing");
        }
    }
}

void PlatformCrumble::SetupLevel(LevelDefinitionCrumbleType type, float wdrop, float wRow, float wCol) {
    crumbleType = type;
    waitBeforeDropStarts = wdrop;
    waitBeforeNextRowDropStarts = wRow;
    waitBeforeNextColDropStarts = wCol;
}

void PlatformCrumble::StartLevel() {
    switch (crumbleType) {
        case LevelDefinitionCrumbleType::SidesThenBackRows: startSequence(DropSidesRows()); break;
        case LevelDefinitionCrumbleType::BackRows: startSequence(DropRow(0)); break;
        case LevelDefinitionCrumbleType::None: break;
    }
}

Sequence PlatformCrumble::DropRow(std::int32_t row) {
    if (firstRow) {
        firstRow = false;
        co_await wait(waitBeforeDropStarts);
        startSequence(DropObject(goFront));
    }
    for (std::int32_t c = 0; c < colsPerRow; ++c) standAlone(cube(row, c));
    // The +z face comes in by one row; the -z face stays.
    resizeWalkable(0.0f, -kCellSize);
    for (std::int32_t c = 0; c < colsPerRow; ++c) {
        co_await wait(waitBeforeNextColDropStarts);
        startSequence(DropObject(cube(row, c)));
    }
    if (row >= rowsInPlatform - 1) co_return;
    co_await wait(waitBeforeNextRowDropStarts);
    // Read once per row: a level that has ended lets the row under way finish and no more.
    if (!required(manager).GameOver) startSequence(DropRow(row + 1));
}

Sequence PlatformCrumble::DropSidesRows() {
    if (firstRow) {
        firstRow = false;
        co_await wait(waitBeforeDropStarts);
        startSequence(DropObject(goFront));
    }
    for (std::int32_t i = 0; i < kSidePasses; ++i) {
        const std::int32_t mirrored = colsPerRow - 1 - i;
        // Both side faces come in by one column.
        resizeWalkable(-2.0f * kCellSize, 0.0f);
        for (std::int32_t r = 0; r < rowsInPlatform; ++r) standAlone(cube(r, i));
        for (std::int32_t r = 0; r < rowsInPlatform; ++r) standAlone(cube(r, mirrored));
        for (std::int32_t r = 0; r < rowsInPlatform; ++r) {
            co_await wait(waitBeforeNextColDropStarts);
            startSequence(DropObject(cube(r, i)));
            startSequence(DropObject(cube(r, mirrored)));
        }
        co_await wait(waitBeforeNextRowDropStarts);
    }
}

Sequence PlatformCrumble::DropObject(Ref<SceneObject> go) {
    if (go) engine().trace().event("drop").field("zone", zone_).field("object", go->name());
    co_await wait(kDropStartDelay);
    if (!go) co_return;
    // Slightly smaller, so that a falling cube does not scrape the neighbours it leaves.
    Ref<BoxCollider> collider = go->getComponent<BoxCollider>();
    if (collider) collider->setSize(collider->size() * kDroppedColliderScale);
    // An object already falling (a second start of the same line) keeps its one body.
    Ref<RigidBody> body = go->getComponent<RigidBody>();
    if (!body) body = &go->addComponent<RigidBody>(kDroppedMass);
    co_await wait(kFallSeconds);
    if (collider) scene().destroyImmediate(*collider);
    if (body) scene().destroyImmediate(*body);
}

const Ref<SceneObject>& PlatformCrumble::cube(std::int32_t row, std::int32_t column) const {
    assert(row >= 0 && row < static_cast<std::int32_t>(rows.size()) && "row out of the grid");
    const auto& col = rows[static_cast<std::size_t>(row)].col;
    assert(column >= 0 && column < static_cast<std::int32_t>(col.size()) && "column out of the grid");
    return col[static_cast<std::size_t>(column)];
}

void PlatformCrumble::standAlone(const Ref<SceneObject>& go) {
    if (!go) return;
    // The collider fills the cube's 2-unit cell whatever the cube's own scale, so the farmer
    // keeps standing at the height of the walkable surface that no longer reaches under it.
    const Vec3 scale = go->transform().localScale();
    go->addComponent<BoxCollider>(Vec3{kCellSize / scale.x, kCellSize / scale.y, kCellSize / scale.z});
    go->setLayer(layerPlatform);
}

void PlatformCrumble::resizeWalkable(float dx, float dz) {
    BoxCollider& walkable = required(colliderPlatform);
    const Vec3 size = walkable.size();
    const Vec3 center = walkable.center();
    walkable.setSize({size.x + dx, size.y, size.z + dz});
    walkable.setCenter({center.x, center.y, center.z + dz / 2.0f});
}

}  // namespace rf::game
