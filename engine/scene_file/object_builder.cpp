/*
 * Builds scene objects, with their components, children and grids, from entries of a scene file.
 * Models and templates have to be added before build, because entries look them up by name while
 * they are being built. Each component goes through attach, which creates it and remembers it for
 * discard, and then configure, which writes its plain values and queues its references. The caller
 * runs bindReferences afterwards, when objects that stand later in the file exist too. The cursors
 * kept in between point into the parsed document, which must therefore outlive this work.
 */
#include "engine/scene_file/object_builder.hpp"

#include "engine/core/component_registry.hpp"
#include "engine/core/scene.hpp"
#include "engine/scene_file/close_names.hpp"
#include "engine/scene_file/grid_cells.hpp"
#include "engine/scene_file/physics_shorthand.hpp"
#include "engine/scene_file/scene_file_error.hpp"

namespace rf {
namespace {

constexpr std::string_view kModelType = "Model";
// A grid whose cells are built from a template that holds the same grid would never end.
constexpr int kMaxDepth = 64;

}  // namespace

// Scene and registry are kept by address and must live as long as the builder is used.
ObjectBuilder::ObjectBuilder(Scene& scene, const ComponentRegistry& registry)
    : scene_(&scene), registry_(&registry) {}

// Each model keeps a cursor with its own pointer, such as "/models/tree", so that an error in a
// model is reported where it is written and not where it is used.
void ObjectBuilder::addModels(const Cursor& models) {
    models.expectObject();
    for (const auto& [name, value] : models.value().members()) {
        models_.emplace_back(name, Cursor(value, json::pointerTo(models.pointer(), name), models.file()));
    }
}

void ObjectBuilder::addTemplate(std::string name, const Cursor& entry) {
    templates_.emplace_back(std::move(name), entry);
}

// With a null base the new object becomes the base for itself and everything below it. With no
// cell given, the entry must carry its own "name".
SceneObject& ObjectBuilder::build(const Cursor& entry, SceneObject& parent, SceneObject* base) {
    return buildObject(entry, parent, base, nullptr);
}

// Builds one object and, through "children" and "grid", recursively all those below it. With a
// cell, the name and the starting position come from the cell and a "name" in the entry is not
// read.
SceneObject& ObjectBuilder::buildObject(const Cursor& entry, SceneObject& parent, SceneObject* base,
                                        const GridCell* cell) {
    entry.allowOnly({"name", "position", "rotation", "scale", "layer", "active", "model", "colliders", "rigidBody",
                     "components", "children", "grid"},
                    "an object");
    // Counts the calls now under way, whether they come from children or from grids: 64 levels are
    // built and the 65th is refused.
    if (depth_ >= kMaxDepth) entry.fail("objects nested more than " + std::to_string(kMaxDepth) + " deep");
    ++depth_;
    // Lowers the depth again on every way out, including an exception thrown further down. It is
    // set up after the check above, so a refused level is never subtracted.
    struct Leave {
        int& depth;
        ~Leave() { --depth; }
    } leave{depth_};
    std::string name;
    if (cell != nullptr) {
        name = cell->name;
    } else {
        const Cursor nameAt = entry.required("name");
        name = nameAt.asName();
        if (name.find('/') != std::string::npos || name.find('#') != std::string::npos) {
            nameAt.expected("a name without \"/\" or \"#\"");
        }
        // Has to come before createObject, which is given the name by move. Cell names skip this
        // step because buildGrid has claimed them already.
        claimName(parent, name, nameAt);
    }
    SceneObject& object = scene_->createObject(std::move(name), &parent);
    // The base is handed down unchanged, so all components in one built tree get their references
    // resolved with the same base object.
    SceneObject& root = base != nullptr ? *base : object;
    readTransform(entry, object, cell);
    if (auto at = entry.member("layer")) readLayer(*at, object);
    if (auto at = entry.member("active")) object.setActive(at->asBool());
    if (auto at = entry.member("model")) addModel(*at, object, root);
    if (auto at = entry.member("colliders")) addColliders(*at, object, root);
    if (auto at = entry.member("rigidBody")) addRigidBody(*at, object, root);
    if (auto at = entry.member("components")) addComponents(*at, object, root);
    if (auto at = entry.member("children")) {
        for (const Cursor& child : at->elements()) buildObject(child, object, &root, nullptr);
    }
    if (auto at = entry.member("grid")) buildGrid(*at, object, root);
    return object;
}

void ObjectBuilder::readTransform(const Cursor& entry, SceneObject& object, const GridCell* cell) const {
    Transform& t = object.transform();
    // The entry's position is an offset from its cell: a cell at (4, 0, 2) and a position of [0,
    // 1, 0] give (4, 1, 2).
    Vec3 position = cell != nullptr ? cell->position : Vec3{};
    if (auto at = entry.member("position")) position += at->asBoundedVec3();
    t.setLocalPosition(position);
    if (auto at = entry.member("rotation")) t.setLocalEulerAngles(at->asBoundedVec3());
    if (auto at = entry.member("scale")) {
        // A single number scales all axes alike: 2 becomes (2, 2, 2).
        if (at->value().isNumber()) {
            const float s = at->asBoundedFloat();
            t.setLocalScale({s, s, s});
        } else {
            t.setLocalScale(at->asBoundedVec3());
        }
    }
}

// Layers are found by name only, so the scene's layer table must be filled before objects are
// built. Unnamed layers are left out of the suggestions.
void ObjectBuilder::readLayer(const Cursor& at, SceneObject& object) const {
    const std::string& name = at.asName();
    const int layer = scene_->layers().layerOf(name);
    if (layer < 0) {
        std::vector<std::string> named;
        for (int i = 0; i < LayerTable::kCount; ++i) {
            if (!scene_->layers().name(i).empty()) named.push_back(scene_->layers().name(i));
        }
        at.fail("unknown layer \"" + name + "\"" + suggestNames(name, named));
    }
    object.setLayer(layer);
}

void ObjectBuilder::addModel(const Cursor& at, SceneObject& object, SceneObject& base) {
    if (at.value().isString()) {
        const std::string& name = at.asName();
        for (const auto& [modelName, entry] : models_) {
            if (modelName == name) {
                // An unknown component type would be reported at the place of use, a bad field in
                // the shared model entry. Each use gets a component of its own.
                configure(attach(at, kModelType, object), entry, base);
                return;
            }
        }
        std::vector<std::string> names;
        for (const auto& entry : models_) names.push_back(entry.first);
        at.fail("no model \"" + name + "\" in \"models\"" + suggestNames(name, names));
    }
    if (!at.value().isObject()) at.expected("a model name or {\"parts\": [...]}");
    configure(attach(at, kModelType, object), at, base);
}

void ObjectBuilder::addColliders(const Cursor& at, SceneObject& object, SceneObject& base) {
    for (const Cursor& entry : at.elements()) {
        const Cursor kindAt = entry.required("type");
        Component& collider = attach(kindAt, colliderType(kindAt), object);
        // "enabled" is applied here, apart from the fields that configure writes.
        if (auto enabled = entry.member("enabled")) collider.setEnabled(enabled->asBool());
        configure(collider, entry, base, colliderKeys());
    }
}

void ObjectBuilder::addRigidBody(const Cursor& at, SceneObject& object, SceneObject& base) {
    Component& body = attach(at, kRigidBodyType, object);
    configure(body, at, base, rigidBodyKeys());
    // Applied after the ordinary fields have been written.
    if (auto constraints = at.member("constraints")) applyConstraints(*constraints, body);
}

void ObjectBuilder::addComponents(const Cursor& at, SceneObject& object, SceneObject& base) {
    // Static because a cursor holds only the address of its value, and pending_ keeps the cursor
    // until bindReferences runs. A local object would be gone by then.
    static const json::Value kNoFields = json::Value::object();
    for (const Cursor& entry : at.elements()) {
        entry.allowOnly({"type", "enabled", "fields"}, "a component");
        const Cursor typeAt = entry.required("type");
        Component& component = attach(typeAt, typeAt.asName(), object);
        if (auto enabled = entry.member("enabled")) component.setEnabled(enabled->asBool());
        // Without "fields" the component is still checked for the fields it cannot do without,
        // at the component's own place.
        const auto fields = entry.member("fields");
        configure(component, fields ? *fields : Cursor(kNoFields, entry.pointer(), entry.file()), base);
    }
}

void ObjectBuilder::buildGrid(const Cursor& at, SceneObject& object, SceneObject& base) {
    at.allowOnly({"template", "child", "columns", "rows", "spacing", "origin", "name"}, "a grid");
    const auto templateAt = at.member("template");
    const auto childAt = at.member("child");
    // Equal means both or neither is given, and both cases are refused.
    if (templateAt.has_value() == childAt.has_value()) at.fail("a grid needs either \"template\" or \"child\"");
    std::optional<Cursor> cellEntry = childAt;
    if (templateAt) {
        const std::string& name = templateAt->asName();
        for (const auto& [templateName, entry] : templates_) {
            // The search goes on after a match, so of two templates with the same name the later
            // one is used.
            if (templateName == name) cellEntry = entry;
        }
        if (!cellEntry) {
            std::vector<std::string> names;
            for (const auto& entry : templates_) names.push_back(entry.first);
            templateAt->fail("no template \"" + name + "\"" + suggestNames(name, names));
        }
    }
    const std::vector<GridCell> cells = gridCells(at);
    const Cursor nameAt = at.required("name");
    // All names are claimed before the first cell is built, so a clash is found without leaving
    // half a grid. Children of the same object are built earlier and have claimed theirs, so a
    // cell cannot share a name with one of them.
    for (const GridCell& cell : cells) claimName(object, cell.name, nameAt);
    for (const GridCell& cell : cells) buildObject(*cellEntry, object, &base, &cell);
}

// Names need to be unique only under one parent, so they are kept per parent together with the
// pointer of the entry that claimed them. All cells of a grid claim with the pointer of its name
// pattern. Meeting the same pointer again therefore means that the pattern repeats itself, as
// "tile {row}" does with two columns, while a different pointer means two separate entries.
void ObjectBuilder::claimName(const SceneObject& parent, const std::string& name, const Cursor& at) {
    const auto [first, isNew] = names_[&parent].try_emplace(name, at.pointer());
    if (!isNew && first->second == at.pointer()) {
        at.fail("the pattern names two cells \"" + name + "\" (use {row} and {col} to tell them apart)");
    }
    if (!isNew) {
        at.fail("a second object named \"" + name + "\" beside the one at " + placeOfPointer(first->second) +
                " (paths could not tell them apart)");
    }
}

// The object takes ownership. The component is noted in built_ before any field is written, so
// discard can still reach it if configure throws.
Component& ObjectBuilder::attach(const Cursor& typeAt, std::string_view type, SceneObject& object) {
    std::unique_ptr<Component> component = registry_->create(type);
    if (!component) {
        typeAt.fail("unknown component type \"" + std::string(type) + "\"" +
                    suggestNames(type, registry_->names()));
    }
    Component& attached = object.attach(std::move(component));
    built_.emplace_back(&attached);
    return attached;
}

void ObjectBuilder::configure(Component& component, const Cursor& fields, SceneObject& base,
                              const FieldKeys& keys) {
    writeFieldValues(component, fields, keys);
    // The base is stored as a plain address, so that object must still exist when the references
    // are bound.
    pending_.push_back({Ref<Component>(&component), fields, &base});
}

void ObjectBuilder::bindReferences() {
    for (const auto& pending : pending_) {
        // A component destroyed since it was configured gives null here and is passed over.
        if (Component* c = pending.component.get()) {
            // The qualifier is needed: inside this method the plain name would find the member
            // function and not the free one.
            rf::bindReferences(*c, pending.fields, ReferenceScope{scene_, pending.base});
        }
    }
    pending_.clear();
}

// Undoes the attaching, also after bindReferences, since that clears only pending_. It destroys
// the components and not the objects that held them, and passes over components that are already
// gone.
void ObjectBuilder::discard() {
    for (const auto& ref : built_) {
        if (Component* c = ref.get()) scene_->destroyImmediate(*c);
    }
    built_.clear();
    pending_.clear();
}

}  // namespace rf
