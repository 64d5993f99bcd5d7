#pragma once
// The five built-in levels. Each is heap-held so that a definition stays where it is for as long
// as its list lives, whatever is appended later.

#include <memory>
#include <vector>

#include "game/levels/level_definition.hpp"

namespace rf::game {

using LevelList = std::vector<std::unique_ptr<const LevelDefinition>>;

// Appends levels 1 to 5, in that order, without clearing the list first.
void appendBuiltInLevels(LevelList& levels);

}  // namespace rf::game
