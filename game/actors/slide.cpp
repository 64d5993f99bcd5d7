#include "game/actors/slide.hpp"

#include "engine/core/fields.hpp"
#include "engine/core/required.hpp"
#include "game/player/player_controller.hpp"

namespace rf::game {

void Slide::describe(FieldVisitor& fields) { field(fields, "player", player, FieldRule::required()); }

// No layer test: the scene's collision layers decide what can reach the volume at all.
void Slide::onTriggerEnter(Collider& /*other*/) { required(player).SlideStart(); }
void Slide::onTriggerLeave(Collider& /*other*/) { required(player).SlideStop(); }

}  // namespace rf::game
