#pragma once
// The two scene objects that every level actor may rely on, found by path on its first frame:
// the farmer and the game scripts. A scene without them is broken; there is no fallback, so the
// actors say at load that they need them (sceneLacks, from a describe's consistency check).

#include <string>
#include <string_view>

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

enum class Needs { Farmer, FarmerAndManager };
// Empty when the scene has what `who` needs; else what is missing, for a load error.
[[nodiscard]] std::string sceneLacks(const Scene& scene, Needs needs, std::string_view who);

}  // namespace rf::game
