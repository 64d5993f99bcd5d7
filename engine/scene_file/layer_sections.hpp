#pragma once
// The "layers" and "collisionMatrix" sections of a scene file.

#include "engine/scene_file/json_cursor.hpp"

namespace rf {

class LayerTable;

// {"8": "Player", ...}, or a list of names by layer number ("" or null leaves a layer unnamed).
void readLayers(const Cursor& at, LayerTable& layers);
// [[a, b, touches], ...] with layers by name or number; pairs not listed keep touching.
void readCollisionMatrix(const Cursor& at, LayerTable& layers);

}  // namespace rf
