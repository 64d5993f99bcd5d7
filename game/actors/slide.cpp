#include "game/actors/slide.hpp"

#include "engine/core/fields.hpp"
#include "game/player/player_controller.hpp"

namespace rf::game {

void Slide::describe(FieldVisitor& fields) { field(fields, "player", player); }

void Slide::onTriggerEnter(Collider& /*other*/) {}
void Slide::onTriggerLeave(Collider& /*other*/) {}

}  // namespace rf::game
