#pragma once
// What a described field accepts beyond its type. The scene file checks a field's rule when it
// loads the field, so that a value the game cannot run with (a mass of 0, a missing object the
// component needs) stops the load with its place instead of asserting or turning transforms NaN
// in play. Values set by code are trusted.
//
//   field(fields, "mass", mass_, FieldRule::above(0));
//   field(fields, "goGroundCheck1", goGroundCheck1, FieldRule::required());
//   field(fields, "prefabCubes", prefabCubes, FieldRule::requiredCarrying<PlatformCrumble>());

#include <string>
#include <string_view>

namespace rf {

// Every float field and every coordinate a scene file gives stays within this magnitude: far
// beyond any distance, size or speed of the game (its largest is in the hundreds), and far
// enough below the float limit that sums and products of a few of them stay finite.
inline constexpr double kMaxFieldMagnitude = 1e6;

struct FieldRule {
    double least = -kMaxFieldMagnitude;
    double most = kMaxFieldMagnitude;
    bool leastExcluded = false;  // above `least`, not at it
    double leastMagnitude = 0.0;  // |value| at least this (a divisor)
    bool needed = false;         // a reference that must be given and name something
    std::string_view carrying;   // the object it names must carry a component of this type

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

    [[nodiscard]] bool accepts(double value) const;
    // What the rule accepts of a number, for messages: "a number above 0".
    [[nodiscard]] std::string expectedNumber() const;
};

}  // namespace rf
