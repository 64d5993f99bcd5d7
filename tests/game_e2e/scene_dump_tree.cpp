/*
 * Walks a parsed scene dump by name and hands back references and pointers into it rather than
 * copies, so the dump must outlive what is returned. A path is resolved level by level through the
 * "children" lists, and the object found is then passed to the other readers. A required key that
 * is absent throws, so a test stops there instead of reading a default.
 */
#include "tests/game_e2e/scene_dump_tree.hpp"

#include <stdexcept>
#include <string>

namespace rf::e2e {
namespace {

const json::Value& member(const json::Value& object, std::string_view key) {
    const json::Value* value = object.find(key);
    if (value == nullptr) throw std::runtime_error("the dump has no \"" + std::string(key) + "\" here");
    return *value;
}

// Among siblings of the same name the first wins. A sibling without a name met before the match
// throws.
const json::Value* childNamed(const std::vector<json::Value>& objects, std::string_view name) {
    for (const json::Value& object : objects) {
        if (dumpedName(object) == name) return &object;
    }
    return nullptr;
}

}  // namespace

const json::Value& dumpedObject(const json::Value& dump, std::string_view path) {
    const std::vector<json::Value>* level = &member(dump, "objects").items();
    const json::Value* found = nullptr;
    std::string_view rest = path.substr(path.starts_with('/') ? 1 : 0);
    while (!rest.empty()) {
        // For "/Zone1/Placements" the first pass looks up "Zone1" and leaves "Placements"; the
        // second finds no slash, takes the whole rest and ends the loop.
        const std::size_t slash = rest.find('/');
        found = childNamed(*level, rest.substr(0, slash));
        if (found == nullptr) throw std::runtime_error("the dump has no object at " + std::string(path));
        const json::Value* children = found->find("children");
        // An object without "children" is a leaf, an error only if the path goes on below it.
        level = children != nullptr ? &children->items() : nullptr;
        rest = slash == std::string_view::npos ? std::string_view() : rest.substr(slash + 1);
        if (level == nullptr && !rest.empty())
            throw std::runtime_error("the dump has no object at " + std::string(path));
    }
    // Reached with "" or "/", where the loop never ran.
    if (found == nullptr) throw std::runtime_error("an empty path names no object");
    return *found;
}

std::vector<const json::Value*> dumpedChildren(const json::Value& object) {
    std::vector<const json::Value*> children;
    // No "children" key gives an empty list, not an error.
    if (const json::Value* list = object.find("children")) {
        for (const json::Value& child : list->items()) children.push_back(&child);
    }
    return children;
}

std::string_view dumpedName(const json::Value& object) { return member(object, "name").asString(); }

Vec3 dumpedLocalPosition(const json::Value& object) {
    const auto& xyz = member(object, "localPosition").items();
    if (xyz.size() != 3) throw std::runtime_error("a local position needs three numbers");
    return {static_cast<float>(xyz[0].asNumber()), static_cast<float>(xyz[1].asNumber()),
            static_cast<float>(xyz[2].asNumber())};
}

const json::Value& dumpedField(const json::Value& object, std::string_view type, std::string_view field) {
    for (const json::Value& component : member(object, "components").items()) {
        // The first component of the type decides: if it lacks the field this throws, without
        // trying a later one.
        if (member(component, "type").asString() == type) return member(member(component, "fields"), field);
    }
    throw std::runtime_error("the dumped object has no " + std::string(type));
}

}  // namespace rf::e2e
