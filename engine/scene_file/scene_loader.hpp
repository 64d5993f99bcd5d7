#pragma once
// Loads a scene file: its layers and collision matrix, named models, templates (into the scene's
// template holder) and objects. The whole file is built before any component gets onCreate,
// in file order (templates first). A file that cannot be loaded throws SceneFileError and adds
// no component to the scene.
//
//   {
//     "layers": {"8": "Player", "9": "Baddie"},          or ["Default", "", ..., "Player"]
//     "collisionMatrix": [["Player", "Baddie", true]],     layer names or numbers
//     "models": {"coin": {"parts": [{"shape": "cylinder", "radius": 0.4, "height": 0.1}]}},
//     "templates": [{"name": "Fence", ...}],
//     "objects": [{
//       "name": "GameScripts", "position": [0, 0, 0], "rotation": [0, 90, 0], "scale": 1,
//       "layer": "Default", "active": true, "model": "coin",
//       "colliders": [{"type": "box", "size": [1, 1, 1], "isTrigger": true}],
//       "rigidBody": {"mass": 1},
//       "components": [{"type": "GameManager", "fields": {"level": "/GameScripts#LevelLoader",
//                       "prefabFence": "Fence", "goHand": "./Hand"}}],
//       "children": [...],
//       "grid": {"template": "Cube", "columns": 9, "rows": 24, "spacing": [2, -2],
//                "name": "Row{row}_{col}"}
//     }]
//   }
//
// References: "/A/B" from the scene root; "./A/B" (or ".") from the top-level object or template
// that holds the reference, so that a template's copies point into themselves; a bare "Name"
// names a template; "path#Type" a component. Operation bindings are
// {"target": "/GameScripts#GameManager", "operation": "PlayClicked"}.
// Grid cells are built from a template's description or an inline "child" one, named by the
// pattern ({row} and {col} count from 1, {row0} and {col0} from 0), and stand at
// origin + (col × dx, 0, row × dz): centred on the object unless "origin" gives the first cell's
// position. A cell's own "position" adds to that; its own "name" is not used.
//
// Colliders and the rigid body are shorthand for the physics components: a collider's "centre"
// sets the field "center", the keys of its "material" set the material fields, "enabled" enables
// the component; the rigid body's "constraints" lists names such as "freezeRotation" or
// "freezePositionY". A "model" is a Model component: a name from "models" or its own fields.
//
// Refused as well: arrays and objects nested deeper than json::kMaxNesting (counted while
// reading), a number beyond a double, a key given twice in one object, two siblings of one name,
// any float or coordinate beyond kMaxFieldMagnitude, and whatever a field's FieldRule or a
// component's consistency check does not accept (field_rules.hpp). A reference's rule says what
// the component uses of the object it names (reference_rules.hpp): a component on it, a template
// rather than a scene object, an object below the component's own, the one object a holder holds,
// a holder that starts empty or anchors that do.

#include <filesystem>
#include <string>
#include <string_view>

namespace rf {

class ComponentRegistry;
class Scene;

void loadSceneFile(Scene& scene, const ComponentRegistry& registry, const std::filesystem::path& path);
// `fileName` names the text in messages.
void loadSceneText(Scene& scene, const ComponentRegistry& registry, std::string_view text,
                   const std::string& fileName);

}  // namespace rf
