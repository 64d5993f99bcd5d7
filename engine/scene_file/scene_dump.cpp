/*
 * Writes the current state of a scene as JSON text: the time, the frame number and the tree of
 * objects under the root. Each object lists its transform, its components and then its children,
 * by recursion. A component's fields are collected by handing a visitor to its describe(), which
 * calls back once per field with the name and value. References are written as paths in the
 * notation scene files use, so a dump can be compared with the file by eye.
 */
#include "engine/scene_file/scene_dump.hpp"

#include <cerrno>
#include <cmath>
#include <cstring>
#include <fstream>

#include "engine/core/engine.hpp"
#include "engine/core/fields.hpp"
#include "engine/core/operations.hpp"
#include "engine/scene_file/json_value.hpp"

namespace rf {
namespace {

using json::Value;

Value vec3(const Vec3& v) { return Value::array({Value::number(v.x), Value::number(v.y), Value::number(v.z)}); }

// World placements carry the rounding of every parent's rotation: 1e-7 is 0 to a reader.
Value placement(const Vec3& v) {
    auto clean = [](float a) { return std::abs(a) < 1e-5f ? 0.0f : a; };
    return vec3({clean(v.x), clean(v.y), clean(v.z)});
}

// Euler angles with rounding noise taken off, so 359.99998 reads 0 and 89.99999 reads 90.
Value angles(const Vec3& degrees) {
    auto clean = [](float a) {
        // Rounds to three decimals before the wrap, because the order matters: 359.9996 is below
        // 360 but rounds up to 360, and only then does the subtraction bring it to 0.
        float r = std::round(a * 1000.0f) / 1000.0f;
        return r >= 360.0f ? r - 360.0f : r;
    };
    return vec3({clean(degrees.x), clean(degrees.y), clean(degrees.z)});
}

// How a scene file names `object`: its path, or, inside the template holder, the template path.
Value objectReference(Scene& scene, const SceneObject* object) {
    if (object == nullptr) return {};
    std::string path = object->path();
    // Dropping the first character turns "/Fence/Post" into "Fence/Post", since a leading slash
    // would mean the scene root to a reader of paths.
    if (object->isDescendantOf(scene.templates())) path.erase(0, 1);
    return Value::string(std::move(path));
}

Value componentReference(Scene& scene, const Component* component) {
    // Must come before component->object() below. The default Value stands for "no reference", as
    // it does for a null object.
    if (component == nullptr) return {};
    const Value object = objectReference(scene, &component->object());
    return Value::string(object.asString() + "#" + std::string(component->typeName()));
}

// Collects the fields of one component, or of one list element, into a JSON object in the order
// they are visited. The visitor interface passes values by mutable reference, but here they are
// only read. Nested lists use further visitors of this same class, which share the scene so that
// references inside them are written the same way.
class DumpVisitor final : public FieldVisitor {
public:
    explicit DumpVisitor(Scene& scene) : scene_(scene), fields_(Value::object()) {}

    void visit(std::string_view name, bool& value) override { add(name, Value::boolean(value)); }
    void visit(std::string_view name, int& value) override { add(name, Value::integer(value)); }
    void visit(std::string_view name, float& value) override { add(name, Value::number(value)); }
    void visit(std::string_view name, std::string& value) override { add(name, Value::string(value)); }
    void visit(std::string_view name, Vec3& value) override { add(name, vec3(value)); }
    void visit(std::string_view name, Color& value) override {
        add(name, Value::array({Value::number(value.r), Value::number(value.g), Value::number(value.b),
                                Value::number(value.a)}));
    }
    void visit(std::string_view name, Ref<SceneObject>& value) override {
        add(name, objectReference(scene_, value.get()));
    }
    void visit(std::string_view name, std::vector<Ref<SceneObject>>& values) override {
        Value list = Value::array();
        for (const auto& v : values) list.push(objectReference(scene_, v.get()));
        add(name, std::move(list));
    }
    void visitComponent(std::string_view name, ComponentRefField& value) override {
        add(name, componentReference(scene_, value.get()));
    }
    void visitEnum(std::string_view name, int& value, std::span<const std::string_view> names) override {
        // The value is used as an index, so it is range-checked first. A value outside the names
        // is written as its number: 5 with three names gives 5, which keeps a bad value visible in
        // the dump.
        if (value >= 0 && static_cast<std::size_t>(value) < names.size()) {
            add(name, Value::string(std::string(names[static_cast<std::size_t>(value)])));
        } else {
            add(name, Value::integer(value));
        }
    }
    void visitList(std::string_view name, std::size_t& count,
                   const std::function<void(std::size_t, FieldVisitor&)>& element) override {
        Value list = Value::array();
        for (std::size_t i = 0; i < count; ++i) {
            // Each element gets a fresh visitor, so its fields form an object of their own and
            // equal field names in different elements do not mix. `count` is read and never
            // changed, so the list keeps its length.
            DumpVisitor item(scene_);
            element(i, item);
            list.push(std::move(item.fields_));
        }
        add(name, std::move(list));
    }
    void visitOperation(std::string_view name, OperationBinding& value) override {
        // An unbound operation is written as a default Value instead of an object with an empty
        // target and name.
        if (!value.bound()) {
            add(name, Value{});
            return;
        }
        add(name, Value::object({{"target", componentReference(scene_, value.target.get())},
                                 {"operation", Value::string(value.operation)}}));
    }

    // Moves the collected object out, so it is to be called once, after describe() has finished.
    Value take() { return std::move(fields_); }

private:
    void add(std::string_view name, Value value) { fields_.add(std::string(name), std::move(value)); }

    Scene& scene_;
    Value fields_;
};

Value layerName(const Scene& scene, int layer) {
    const std::string& name = scene.layers().name(layer);
    // A layer without a name falls back to its number, so the dump still tells which layer it is.
    return name.empty() ? Value::integer(layer) : Value::string(name);
}

Value dumpObject(Scene& scene, const SceneObject& object) {
    const Transform& t = object.transform();
    Value out = Value::object();
    out.add("name", Value::string(object.name()));
    out.add("active", Value::boolean(object.activeSelf()));
    out.add("layer", layerName(scene, object.layer()));
    // The world position is cleaned of rounding noise, while the local position and scale below
    // are written as stored. A world x of 0.000002 therefore reads 0, but the same value in
    // localPosition is shown in full.
    out.add("position", placement(t.position()));
    out.add("localPosition", vec3(t.localPosition()));
    out.add("rotation", angles(t.eulerAngles()));
    out.add("localScale", vec3(t.localScale()));
    Value components = Value::array();
    for (const auto& c : object.components()) {
        DumpVisitor fields(scene);
        // Calls back into the visitor for each field the component describes, which has to happen
        // before take() below empties it.
        c->describe(fields);
        components.push(Value::object({{"type", Value::string(std::string(c->typeName()))},
                                       {"enabled", Value::boolean(c->enabled())},
                                       {"fields", fields.take()}}));
    }
    out.add("components", std::move(components));
    Value children = Value::array();
    // Recurses depth first and keeps the child order, ending at objects without children, whose
    // "children" is an empty array.
    for (std::size_t i = 0; i < object.childCount(); ++i) children.push(dumpObject(scene, object.child(i)));
    out.add("children", std::move(children));
    return out;
}

}  // namespace

std::string dumpScene(Scene& scene) {
    const FrameTime& time = scene.engine().time();
    // The root itself is not written; its direct children become the top-level entries.
    Value objects = Value::array();
    for (std::size_t i = 0; i < scene.root().childCount(); ++i)
        objects.push(dumpObject(scene, scene.root().child(i)));
    const Value dump = Value::object({{"time", Value::number(time.time)},
                                      {"frame", Value::integer(static_cast<std::int64_t>(time.frame))},
                                      {"objects", std::move(objects)}});
    return json::write(dump, 2) + "\n";
}

std::optional<std::string> writeSceneDump(Scene& scene, const std::filesystem::path& path) {
    // Truncates, so an earlier dump at this path is replaced. The file is opened before the dump
    // is built, so a path that cannot be opened costs no walk over the scene.
    std::ofstream out(path, std::ios::out | std::ios::trunc);
    if (!out) return "cannot write " + path.string() + ": " + std::strerror(errno);
    out << dumpScene(scene);
    // Output may still sit in the stream's buffer at this point. Closing flushes it, so the check
    // below also catches a write that fails late, such as on a full disk.
    out.close();
    if (!out) return "cannot write " + path.string() + ": " + std::strerror(errno);
    // An empty result means success; otherwise the string is the error message.
    return std::nullopt;
}

}  // namespace rf
