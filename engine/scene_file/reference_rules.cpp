/*
 * Checks an object named by a reference against the demands of the field that holds it, and words
 * the first unmet demand as an error text. The demands are tried in a fixed order, and those a
 * rule leaves unset are skipped. Only the target's ancestry, its components and up to two levels
 * of children are examined, and nothing is changed.
 */
#include "engine/scene_file/reference_rules.hpp"

#include "engine/core/component.hpp"
#include "engine/core/scene.hpp"
#include "engine/core/scene_object.hpp"

namespace rf {
namespace {

std::string quoted(std::string_view text) { return "\"" + std::string(text) + "\""; }

// Compares exact type names, so a component of a derived type that reports another name does not
// count.
bool carries(const SceneObject& object, std::string_view type) {
    for (const auto& c : object.components()) {
        if (c->typeName() == type) return true;
    }
    return false;
}

// ` and 3 more` after the first of `count` names.
std::string more(std::size_t count) { return count > 1 ? " and " + std::to_string(count - 1) + " more" : ""; }

}  // namespace

// Returns at the first unmet demand, so a target that breaks several reports only the earliest.
// The text starts with the shown name, ready to follow the place of the error.
std::string lackedOfRule(const SceneObject& target, std::string_view shown, const ReferenceOwner& owner,
                         const FieldRule& rule) {
    const std::string it = quoted(shown);
    const std::string type(owner.type);
    const std::string field = quoted(owner.field);
    if (rule.copied && !target.isDescendantOf(owner.scene.templates())) {
        return it + " is a scene object, not a template: " + type + " makes copies of " + field;
    }
    if (rule.partOfOwner && !target.isDescendantOf(owner.object)) {
        return it + " is not below " + quoted(owner.object.name()) + ": " + type + " needs " + field +
               " inside its own object";
    }
    if (!rule.carrying.empty() && !carries(target, rule.carrying)) {
        return it + " has no " + std::string(rule.carrying) + " component, which " + type + " needs on it";
    }
    if (!rule.holdingOne.empty()) {
        const std::string needed(rule.holdingOne);
        const std::string what = type + " replaces the one object in " + field + ", a " + needed +
                                 " or a bare stand-in for one";
        // Both an empty holder and one with two or more objects stop here, which also makes
        // child(0) below valid.
        if (target.childCount() != 1) {
            return it + " holds " + std::to_string(target.childCount()) + " objects: " + what;
        }
        const SceneObject& one = target.child(0);
        // A bare object has no components and no children. It passes without carrying the needed
        // type, while any other object must carry it.
        const bool bare = one.components().empty() && one.childCount() == 0;
        if (!bare && !carries(one, needed)) {
            return quoted(one.name()) + " in " + it + " is neither a " + needed +
                   " nor a bare stand-in (no component, nothing in it): " + what;
        }
    }
    // Only the first child is named and the rest are counted: three children read as the first
    // one's name "and 2 more".
    if (rule.holding == Holding::Nothing && target.childCount() > 0) {
        return it + " holds " + quoted(target.child(0).name()) + more(target.childCount()) + ": whatever is in " +
               field + " counts as " + type + "'s own, so it must start empty";
    }
    // The target may have children here, but they may have none of their own. A target without
    // children passes.
    if (rule.holding == Holding::EmptyObjects) {
        for (std::size_t i = 0; i < target.childCount(); ++i) {
            const SceneObject& anchor = target.child(i);
            if (anchor.childCount() == 0) continue;
            return quoted(anchor.name()) + " in " + it + " holds " + quoted(anchor.child(0).name()) +
                   more(anchor.childCount()) + ": " + type + " hangs its own objects on those in " + field +
                   ", so each must start empty";
        }
    }
    return "";
}

}  // namespace rf
