#pragma once
// The scene tree as JSON, for bug reports and tests of whole runs:
//
//   {"time": 12.5, "frame": 750, "objects": [
//     {"name": "Player", "active": true, "layer": "Player",
//      "position": [0, 1, -20], "localPosition": [0, 1, -20], "rotation": [0, 90, 0],
//      "localScale": [1, 1, 1],
//      "components": [{"type": "PlayerController", "enabled": true,
//                      "fields": {"fenceSections": 3, "manager": "/GameScripts#GameManager"}}],
//      "children": [...]}]}
//
// World position, world Euler angles (degrees), local position and scale. Field values are
// written as a scene file would set them: references as paths ("/A/B", a template's name,
// "path#Type"), enumerations by name, operation bindings as {"target", "operation"}.

#include <filesystem>
#include <optional>
#include <string>

namespace rf {

class Scene;

// Describing fields needs write access to the components, though nothing is changed.
[[nodiscard]] std::string dumpScene(Scene& scene);
// Writes the dump to `path`; the reason on failure.
[[nodiscard]] std::optional<std::string> writeSceneDump(Scene& scene, const std::filesystem::path& path);

}  // namespace rf
