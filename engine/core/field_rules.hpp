#pragma once
// What a described field accepts beyond its type. The scene file checks a field's rule when it
// loads the field, so that a value the game cannot run with (a mass of 0, a missing object the
// component needs) stops the load with its place instead of asserting or turning transforms NaN
// in play. Values set by code are trusted.
//
//   field(fields, "mass", mass_, FieldRule::above(0));
//   field(fields, "goGroundCheck1", goGroundCheck1, FieldRule::required());
//   field(fields, "prefabCubes", prefabCubes, FieldRule::requiredTemplateCarrying<PlatformCrumble>());
//
// A reference declares what the component uses of the object it names - a component on it, the
// one object in it, that it starts empty - so that a scene aiming it elsewhere is refused with
// the field's place rather than aborting in play.

#include <cstdint>
#include <string>
#include <string_view>

namespace rf {

// What the object a reference names must hold as the scene file builds it.
enum class Holding : std::uint8_t {
    Anything,
    // Nothing: the component fills it and empties it itself, so whatever stood there would go.
    Nothing,
    // Only empty objects: anchors that the component hangs its objects on and takes them off again.
    EmptyObjects,
};

// Every float field and every coordinate a scene file gives stays within this magnitude: far
// beyond any distance, size or speed of the game (its largest is in the hundreds), and far
// enough below the float limit that sums and products of a few of them stay finite.
inline constexpr double kMaxFieldMagnitude = 1e6;

struct FieldRule {
    double least = -kMaxFieldMagnitude;
    double most = kMaxFieldMagnitude;
    bool leastExcluded = false;   // above `least`, not at it
    double leastMagnitude = 0.0;  // |value| at least this (a divisor)
    bool needed = false;          // a reference that must be given and name something
    std::string_view carrying;    // the object it names must carry a component of this type
    // It holds exactly one object, which the component replaces: one carrying a component of this
    // type, or a bare stand-in for one (no component, nothing in it).
    std::string_view holdingOne;
    Holding holding = Holding::Anything;
    bool copied = false;       // a template, which the component copies; never a scene object
    bool partOfOwner = false;  // below the component's own object, which takes it along

    [[nodiscard]] static constexpr FieldRule above(double least) {
        FieldRule rule;
        rule.least = least;
        rule.leastExcluded = true;
        return rule;
    }
    [[nodiscard]] static constexpr FieldRule atLeast(double least) {
        FieldRule rule;
        rule.least = least;
        return rule;
    }
    [[nodiscard]] static constexpr FieldRule between(double least, double most) {
        FieldRule rule;
        rule.least = least;
        rule.most = most;
        return rule;
    }
    [[nodiscard]] static constexpr FieldRule awayFromZero(double magnitude) {
        FieldRule rule;
        rule.leastMagnitude = magnitude;
        return rule;
    }
    [[nodiscard]] static constexpr FieldRule required() {
        FieldRule rule;
        rule.needed = true;
        return rule;
    }
    template <typename T>
    [[nodiscard]] static constexpr FieldRule requiredCarrying() {
        FieldRule rule = required();
        rule.carrying = T::kTypeName;
        return rule;
    }
    [[nodiscard]] static constexpr FieldRule requiredTemplate() {
        FieldRule rule = required();
        rule.copied = true;
        return rule;
    }
    template <typename T>
    [[nodiscard]] static constexpr FieldRule requiredTemplateCarrying() {
        FieldRule rule = requiredCarrying<T>();
        rule.copied = true;
        return rule;
    }
    template <typename T>
    [[nodiscard]] static constexpr FieldRule requiredHoldingOne() {
        FieldRule rule = required();
        rule.holdingOne = T::kTypeName;
        return rule;
    }
    [[nodiscard]] static constexpr FieldRule requiredHolding(Holding holding) {
        FieldRule rule = required();
        rule.holding = holding;
        return rule;
    }
    // The same rule, naming an object below the component's own: a piece that the component
    // drops with itself, or a holder of its own that no other component fills.
    [[nodiscard]] constexpr FieldRule insideOwnObject() const {
        FieldRule rule = *this;
        rule.partOfOwner = true;
        return rule;
    }

    // Whether the rule asks anything of the object a reference names, beyond that it exists.
    [[nodiscard]] constexpr bool asksOfTarget() const {
        return !carrying.empty() || !holdingOne.empty() || holding != Holding::Anything || copied || partOfOwner;
    }

    [[nodiscard]] bool accepts(double value) const;
    // What the rule accepts of a number, for messages: "a number above 0".
    [[nodiscard]] std::string expectedNumber() const;
};

}  // namespace rf
