/*
 * Reads a scene's layer names and the list of which layers touch, checking each entry before it is
 * stored. readLayers puts names into the LayerTable, and readCollisionMatrix looks names up in
 * that same table, so a matrix that uses names needs the layers read before it. A bad entry is
 * reported at its own place, and entries stored before it stay in the table.
 */
#include "engine/scene_file/layer_sections.hpp"

#include <charconv>

#include "engine/core/layers.hpp"
#include "engine/scene_file/close_names.hpp"

namespace rf {
namespace {

void nameLayer(const Cursor& nameAt, int layer, LayerTable& layers) {
    if (nameAt.value().isNull()) return;
    const std::string& name = nameAt.asString();
    if (name.empty()) return;
    const int existing = layers.layerOf(name);
    // Giving a layer the name it already has passes; the same name on a second layer is refused,
    // since a lookup by name could then find just one of them.
    if (existing >= 0 && existing != layer) {
        nameAt.fail("layer name \"" + name + "\" is already layer " + std::to_string(existing));
    }
    layers.setName(layer, name);
}

int layerNumber(const Cursor& at, const LayerTable& layers) {
    if (at.value().isInteger()) {
        const int n = at.asInt();
        if (!LayerTable::valid(n)) at.expected("a layer number from 0 to 31");
        return n;
    }
    if (!at.value().isString()) at.expected("a layer name or number");
    const std::string& name = at.asString();
    const int layer = layers.layerOf(name);
    if (layer < 0) {
        std::vector<std::string> named;
        for (int i = 0; i < LayerTable::kCount; ++i) {
            if (!layers.name(i).empty()) named.push_back(layers.name(i));
        }
        at.fail("unknown layer \"" + name + "\"" + suggestNames(name, named));
    }
    return layer;
}

}  // namespace

void readLayers(const Cursor& at, LayerTable& layers) {
    if (at.value().isArray()) {
        const auto names = at.elements();
        if (names.size() > static_cast<std::size_t>(LayerTable::kCount)) at.expected("at most 32 layer names");
        for (std::size_t i = 0; i < names.size(); ++i) nameLayer(names[i], static_cast<int>(i), layers);
        return;
    }
    if (!at.value().isObject()) at.expected("an object of layer number to name, or a list of names");
    for (const auto& [key, value] : at.value().members()) {
        const Cursor nameAt(value, json::pointerTo(at.pointer(), key), at.file());
        int layer = -1;
        // from_chars stops at the first character it can't use, so the end is compared too: "8a"
        // parses as 8 but leaves "a" and is refused, as is an empty key.
        const auto [end, error] = std::from_chars(key.data(), key.data() + key.size(), layer);
        if (error != std::errc{} || end != key.data() + key.size() || !LayerTable::valid(layer)) {
            nameAt.fail("layer key \"" + key + "\" is not a layer number from 0 to 31");
        }
        nameLayer(nameAt, layer, layers);
    }
}

void readCollisionMatrix(const Cursor& at, LayerTable& layers) {
    for (const Cursor& entry : at.elements()) {
        if (!entry.value().isArray() || entry.value().items().size() != 3) {
            entry.expected("[layer, layer, touches]");
        }
        const auto parts = entry.elements();
        const int a = layerNumber(parts[0], layers);
        const int b = layerNumber(parts[1], layers);
        layers.setTouches(a, b, parts[2].asBool());
    }
}

}  // namespace rf
