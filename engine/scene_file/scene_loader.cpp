/*
 * Builds a scene from JSON text in stages that lean on each other: parse, read the layers,
 * register models and templates, build templates and objects, then bind references.
 * loadSceneFile() only reads the text and hands it to loadSceneText(), which opens the batch and
 * runs build(). A failure travels as an exception and is undone at two levels: build() drops its
 * components and objects, loadSceneText() puts the layer table back.
 */
#include "engine/scene_file/scene_loader.hpp"

#include <algorithm>

#include "engine/core/scene.hpp"
#include "engine/scene_file/json_cursor.hpp"
#include "engine/scene_file/layer_sections.hpp"
#include "engine/scene_file/object_builder.hpp"
#include "engine/scene_file/scene_file_error.hpp"
#include "engine/scene_file/text_file.hpp"

namespace rf {
namespace {

json::Value parseDocument(std::string_view text, const std::string& fileName) {
    try {
        return json::parse(text, json::ParseRules::authored());
    } catch (const json::SyntaxError& e) {
        // An error with a pointer is placed by it and keeps its own message; one without is placed
        // by line and column.
        if (e.pointer()) throw SceneFileError(fileName, placeOfPointer(*e.pointer()), e.what());
        throw SceneFileError(fileName,
                             "line " + std::to_string(e.line()) + ", column " + std::to_string(e.column()),
                             std::string("not valid JSON: ") + e.what());
    }
}

void build(Scene& scene, const ComponentRegistry& registry, const Cursor& document) {
    document.allowOnly({"layers", "collisionMatrix", "models", "templates", "objects"}, "the scene file");
    if (auto at = document.member("layers")) readLayers(*at, scene.layers());
    if (auto at = document.member("collisionMatrix")) readCollisionMatrix(*at, scene.layers());

    ObjectBuilder builder(scene, registry);
    if (auto at = document.member("models")) builder.addModels(*at);
    std::vector<Cursor> templates;
    if (auto at = document.member("templates")) templates = at->elements();
    std::vector<std::string> templateNames;
    for (const Cursor& entry : templates) {
        entry.expectObject();
        const Cursor nameAt = entry.required("name");
        const std::string& name = nameAt.asName();
        // Two checks, because no template of this file is built yet: findTemplate() sees those the
        // scene already had, templateNames those named earlier in this file.
        if (scene.findTemplate(name) != nullptr ||
            std::find(templateNames.begin(), templateNames.end(), name) != templateNames.end()) {
            nameAt.fail("a second template named \"" + name + "\"");
        }
        templateNames.push_back(name);
        builder.addTemplate(name, entry);
    }

    // Children from these counts on belong to this load: with 3 templates before and 2 built, a
    // failure destroys children 3 and 4.
    const std::size_t templatesBefore = scene.templates().childCount();
    const std::size_t objectsBefore = scene.root().childCount();
    try {
        for (const Cursor& entry : templates) builder.build(entry, scene.templates());
        if (auto at = document.member("objects")) {
            for (const Cursor& entry : at->elements()) builder.build(entry, scene.root());
        }
        // Bound only after the last object is built, so a reference can name an object further
        // down the file.
        builder.bindReferences();
    } catch (...) {
        // Nothing half-built may run: drop its components before the batch hands out onCreate,
        // and its objects at the end of the frame.
        builder.discard();
        for (std::size_t i = templatesBefore; i < scene.templates().childCount(); ++i) {
            scene.destroy(scene.templates().child(i));
        }
        for (std::size_t i = objectsBefore; i < scene.root().childCount(); ++i)
            scene.destroy(scene.root().child(i));
        throw;
    }
}

}  // namespace

void loadSceneText(Scene& scene, const ComponentRegistry& registry, std::string_view text,
                   const std::string& fileName) {
    const json::Value document = parseDocument(text, fileName);
    // build() changes the scene's layer table in place, so a later error needs this copy to
    // restore it.
    const LayerTable layersBefore = scene.layers();
    Scene::BuildBatch batch(scene);
    try {
        build(scene, registry, Cursor(document, "", fileName));
    } catch (...) {
        scene.layers() = layersBefore;
        throw;
    }
}

void loadSceneFile(Scene& scene, const ComponentRegistry& registry, const std::filesystem::path& path) {
    const std::string fileName = path.string();
    std::string whyNot;
    const auto text = readTextFile(path, whyNot);
    if (!text) throw SceneFileError(fileName, "", whyNot);
    loadSceneText(scene, registry, *text, fileName);
}

}  // namespace rf
