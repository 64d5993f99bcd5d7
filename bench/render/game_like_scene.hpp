#pragma once
// A scene dressed like a level of the game, for the render benchmark and previews: two platforms
// of 9 × 24 bevelled cubes, the farmer and the baddie on their rigs, fence poles and panels,
// pickups, a particle burst and a trail, a label over the farmer's head, the top bar, a panel with
// a button and the joystick.

#include "engine/core/engine.hpp"

namespace rf::bench {

struct GameLikeScene {
    Engine engine;

    GameLikeScene();
    // Runs frames so that the rigs, particles and trail have moved.
    void advance(int frames);
};

}  // namespace rf::bench
