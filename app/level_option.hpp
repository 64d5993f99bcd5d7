#pragma once

namespace rf {
class Engine;
}

namespace rf::app {

// `--level N`: the game manager starts every launch at level 1 on its first frame; from then on
// the next start plays N. Called after the first frame; false when the scene has no game manager.
bool applyLevel(Engine& engine, int level);

}  // namespace rf::app
