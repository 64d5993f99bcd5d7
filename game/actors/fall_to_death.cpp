#include "game/actors/fall_to_death.hpp"

#include "engine/core/fields.hpp"
#include "engine/core/required.hpp"
#include "engine/core/scene.hpp"
#include "engine/core/scene_object.hpp"
#include "engine/physics/colliders.hpp"
#include "engine/physics/collision.hpp"
#include "game/player/player_controller.hpp"

namespace rf::game {

void FallToDeath::describe(FieldVisitor& fields) { field(fields, "player", player, FieldRule::required()); }

void FallToDeath::onFirstFrame() { layerPlayer = scene().layers().layerOf("Player"); }

// Bundles, cubes and baddies land here too and are ignored. The scene's farmer is told, whichever
// of its parts touched the floor.
void FallToDeath::onCollisionBegin(const Collision& collision) {
    if (collision.other == nullptr || collision.other->object().layer() != layerPlayer) return;
    required(player).FellToDeath();
}

}  // namespace rf::game
