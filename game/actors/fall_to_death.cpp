#include "game/actors/fall_to_death.hpp"

#include "engine/core/fields.hpp"
#include "game/player/player_controller.hpp"

namespace rf::game {

void FallToDeath::describe(FieldVisitor& fields) { field(fields, "player", player); }

void FallToDeath::onFirstFrame() {}
void FallToDeath::onCollisionBegin(const Collision& /*collision*/) {}

}  // namespace rf::game
