/*
 * Finds the objects, components and operations that reference strings in a scene file name. A
 * string is split at "#": the part before it picks a starting object and is walked down one child
 * name at a time, and the part after it picks a component on the object reached. Component and
 * operation references both go through the object lookup first, then either take the named type or
 * search the object's components in order. The lookups run against the live scene, so the objects
 * and components named must already exist. Misses are reported at the cursor of the text at fault,
 * with similar names that do exist there.
 */
#include "engine/scene_file/reference_paths.hpp"

#include <string>

#include "engine/core/fields.hpp"
#include "engine/core/operations.hpp"
#include "engine/core/scene.hpp"
#include "engine/scene_file/close_names.hpp"

namespace rf {
namespace {

std::vector<std::string> childNames(const SceneObject& parent) {
    std::vector<std::string> names;
    for (std::size_t i = 0; i < parent.childCount(); ++i) names.push_back(parent.child(i).name());
    return names;
}

// Walks `path` down from `start` one name at a time, so that a miss can say which step failed.
SceneObject* walk(const Cursor& at, SceneObject& start, std::string_view path, std::string_view shownStart) {
    // An empty path skips the loop and gives `start` itself, which is how "." resolves to the base
    // object.
    SceneObject* current = &start;
    std::string walked(shownStart);
    while (!path.empty()) {
        const std::size_t slash = path.find('/');
        // Without a slash, find() gives npos and substr takes all that is left, so the last name
        // needs no special case. "Body/Head" gives "Body" and leaves "Head" for the next round.
        const std::string_view part = path.substr(0, slash);
        path = slash == std::string_view::npos ? std::string_view{} : path.substr(slash + 1);
        // A doubled slash ends up here: "A//B" leaves "/B" after the first step, whose next name
        // is empty.
        if (part.empty()) at.fail("empty name in path \"" + at.value().asString() + "\"");
        SceneObject* next = current->findChild(part);
        if (next == nullptr) {
            at.fail("no object \"" + std::string(part) + "\" in " + walked +
                    suggestNames(part, childNames(*current)));
        }
        current = next;
        // Adds a slash only where one is missing: from "/" the text grows to "/GameScripts" and
        // then "/GameScripts/Level", without starting as "//". It is used only in the error for a
        // failed step.
        walked += walked.empty() || walked.back() == '/' ? "" : "/";
        walked += part;
    }
    return current;
}

// Text without "#" comes back whole, because find() then gives npos as the length.
std::string_view objectPart(std::string_view text) { return text.substr(0, text.find('#')); }

std::vector<std::string> componentTypes(const SceneObject& object) {
    std::vector<std::string> names;
    for (const auto& c : object.components()) names.emplace_back(c->typeName());
    return names;
}

Component* componentByType(const SceneObject& object, std::string_view type) {
    for (const auto& c : object.components()) {
        if (c->typeName() == type) return c.get();
    }
    return nullptr;
}

// The object a path names, with any "#Type" left for the caller.
SceneObject* resolvePath(const Cursor& at, const ReferenceScope& scope) {
    // Null must be handled before the string check below, since it is a valid way to say "no
    // reference".
    if (at.value().isNull()) return nullptr;
    if (!at.value().isString()) at.expected("a path (\"/Object/Child\", \"./Child\" or a template name)");
    const std::string_view text = objectPart(at.value().asString());
    // Catches "#Type" with no path before it as well as an empty string, and makes the front()
    // below valid.
    if (text.empty()) at.expected("a path (\"/Object/Child\", \"./Child\" or a template name)");
    if (text.front() == '/') {
        if (text.size() == 1) at.fail("\"/\" is the scene root, not an object");
        return walk(at, scope.scene->root(), text.substr(1), "/");
    }
    if (text == "." || text.starts_with("./")) {
        if (scope.base == nullptr) at.fail("a relative path needs an object or template to start from");
        return walk(at, *scope.base, text == "." ? std::string_view{} : text.substr(2), scope.base->name());
    }
    // Text with neither a leading "/" nor "./" is a template name, so a scene object written
    // without its slash is looked up among the templates.
    return walk(at, scope.scene->templates(), text, "the templates");
}

// For callers that cannot do without an object: a JSON null, which resolveObject accepts, is an
// error here. This is what rejects a null "target" in an operation binding.
SceneObject& requireObject(const Cursor& at, const ReferenceScope& scope) {
    SceneObject* object = resolveObject(at, scope);
    if (object == nullptr) at.expected("a path to a component");
    return *object;
}

std::string quotedObject(const std::string& text) { return "\"" + std::string(objectPart(text)) + "\""; }

// The component that "path#Type" names.
Component& typedComponent(const Cursor& at, const SceneObject& object, const std::string& text) {
    // Callers must have checked that `text` contains "#". Without one, npos + 1 wraps to 0 and the
    // whole path would be taken for the type.
    const std::string type = text.substr(text.find('#') + 1);
    if (type.empty()) at.expected("a component type after \"#\"");
    Component* named = componentByType(object, type);
    if (named == nullptr) {
        at.fail(quotedObject(text) + " has no " + type + " component" +
                suggestNames(type, componentTypes(object)));
    }
    return *named;
}

}  // namespace

SceneObject* resolveObject(const Cursor& at, const ReferenceScope& scope) {
    // A non-null object means the value was a string, so the asString() calls below need no check
    // of their own.
    SceneObject* object = resolvePath(at, scope);
    // "path#Type" where an object will do still names a component, which must be there.
    if (object != nullptr && at.value().asString().find('#') != std::string::npos) {
        (void)typedComponent(at, *object, at.value().asString());
    }
    return object;
}

void resolveComponent(const Cursor& at, const ReferenceScope& scope, ComponentRefField& field) {
    if (at.value().isNull()) {
        field.set(nullptr);
        return;
    }
    SceneObject& object = requireObject(at, scope);
    const std::string& text = at.value().asString();
    if (text.find('#') != std::string::npos) {
        Component& named = typedComponent(at, object, text);
        // An explicit "#Type" is binding: if the field refuses that component, the reference fails
        // instead of trying the object's others.
        if (!field.set(&named)) {
            at.fail("expected a " + std::string(field.typeName()) + ", not a " + std::string(named.typeName()));
        }
        return;
    }
    // With a bare path the field itself decides by accepting or refusing each component, so the
    // first one that fits wins.
    for (const auto& c : object.components()) {
        if (field.set(c.get())) return;
    }
    at.fail(quotedObject(text) + " has no " + std::string(field.typeName()) + " component");
}

void resolveOperation(const Cursor& at, const ReferenceScope& scope, OperationBinding& binding) {
    if (at.value().isNull()) {
        binding = OperationBinding{};
        return;
    }
    at.allowOnly({"target", "operation"}, "an operation binding");
    const Cursor target = at.required("target");
    const Cursor operationAt = at.required("operation");
    const std::string& operation = operationAt.asName();
    SceneObject& object = requireObject(target, scope);
    const std::string& text = target.asString();
    Component* chosen = nullptr;
    if (text.find('#') != std::string::npos) {
        chosen = &typedComponent(target, object, text);
        // The full list of operations is built only on a miss, to feed the suggestions.
        if (!OperationBinding::exists(*chosen, operation)) {
            OperationList list;
            chosen->describeOperations(list);
            operationAt.fail(std::string(chosen->typeName()) + " has no operation \"" + operation + "\"" +
                             suggestNames(operation, list.names()));
        }
    } else {
        // Gathers the operation names of each component passed over, so that the suggestions after
        // a miss cover the whole object and not just one component.
        std::vector<std::string> all;
        for (const auto& c : object.components()) {
            OperationList list;
            c->describeOperations(list);
            if (list.find(operation) != nullptr) {
                chosen = c.get();
                break;
            }
            for (auto& n : list.names()) all.push_back(std::move(n));
        }
        if (chosen == nullptr) {
            operationAt.fail(quotedObject(text) + " has no component with an operation \"" + operation + "\"" +
                             suggestNames(operation, all));
        }
    }
    // The binding is written only once both target and operation are settled, so the two halves
    // change together.
    binding.target = Ref<Component>(chosen);
    binding.operation = operation;
}

}  // namespace rf
