#pragma once
// Builds scene objects from their descriptions in a scene file: transform, layer, active flag,
// model, colliders, rigid body, components, children and grids of generated children.
//
// Plain field values are set while building; references are bound by bindReferences() once
// everything the file describes exists, so that a reference may point forwards in the file.

#include <string>
#include <string_view>
#include <unordered_map>
#include <utility>
#include <vector>

#include "engine/core/ref.hpp"
#include "engine/scene_file/field_writer.hpp"
#include "engine/scene_file/grid_cells.hpp"
#include "engine/scene_file/json_cursor.hpp"

namespace rf {

class Component;
class ComponentRegistry;
class Scene;
class SceneObject;

class ObjectBuilder {
public:
    ObjectBuilder(Scene& scene, const ComponentRegistry& registry);

    // The "models" section: {"name": {"parts": [...]}}.
    void addModels(const Cursor& models);
    // Template descriptions, so that a grid can build its cells from one by name.
    void addTemplate(std::string name, const Cursor& entry);

    // Builds `entry` under `parent`. Its "./" references start from `base`, or from the new object
    // itself when `base` is null (a top-level object or a template).
    SceneObject& build(const Cursor& entry, SceneObject& parent, SceneObject* base = nullptr);

    void bindReferences();
    // Removes every component built so far, before any got onCreate (a load that failed).
    void discard();

private:
    struct PendingReferences {
        Ref<Component> component;
        Cursor fields;
        SceneObject* base = nullptr;
    };

    SceneObject& buildObject(const Cursor& entry, SceneObject& parent, SceneObject* base, const GridCell* cell);
    void readTransform(const Cursor& entry, SceneObject& object, const GridCell* cell) const;
    void readLayer(const Cursor& at, SceneObject& object) const;
    void addModel(const Cursor& at, SceneObject& object, SceneObject& base);
    void addColliders(const Cursor& at, SceneObject& object, SceneObject& base);
    void addComponents(const Cursor& at, SceneObject& object, SceneObject& base);
    void buildGrid(const Cursor& at, SceneObject& object, SceneObject& base);
    Component& attach(const Cursor& typeAt, std::string_view type, SceneObject& object);
    // Sets the values of `fields` on `component` and keeps them for the reference pass.
    void configure(Component& component, const Cursor& fields, SceneObject& base, const FieldKeys& keys = {});
    void addRigidBody(const Cursor& at, SceneObject& object, SceneObject& base);
    // Two children of one parent with the same name would make paths to the second one lie.
    void claimName(const SceneObject& parent, const std::string& name, const Cursor& at);

    Scene* scene_;
    const ComponentRegistry* registry_;
    std::vector<std::pair<std::string, Cursor>> models_;
    std::vector<std::pair<std::string, Cursor>> templates_;
    std::vector<PendingReferences> pending_;
    std::vector<Ref<Component>> built_;
    // Names given so far under each parent, with the place of each.
    std::unordered_map<const SceneObject*, std::unordered_map<std::string, std::string>> names_;
    int depth_ = 0;
};

}  // namespace rf
