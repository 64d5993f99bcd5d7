#pragma once
// The two scene objects that every level actor may rely on, found by path on its first frame:
// the farmer and the game scripts. A scene without them is broken; there is no fallback.

namespace rf {
class Scene;
}

namespace rf::game {

class GameManager;
class PlayerController;

inline constexpr const char* kFarmerPath = "/Player";
inline constexpr const char* kGameScriptsPath = "/GameScripts";

// The PlayerController on "/Player".
[[nodiscard]] PlayerController& farmerIn(const Scene& scene);
// The GameManager on "/GameScripts".
[[nodiscard]] GameManager& gameManagerIn(const Scene& scene);

}  // namespace rf::game
