/*
 * Tests a number against a rule's limits and words those limits for messages, where %g shortens
 * 1000000 to 1e+06.
 */
#include "engine/core/field_rules.hpp"

#include <cmath>
#include <cstdio>

namespace rf {
namespace {

std::string shown(double value) {
    char text[32];
    std::snprintf(text, sizeof text, "%g", value);
    return text;
}

}  // namespace

// The range and the magnitude must both hold: awayFromZero(0.1) takes -0.1 but not 0.05, and
// above(0) refuses 0 itself.
bool FieldRule::accepts(double value) const {
    if (!std::isfinite(value)) return false;
    if (leastExcluded ? value <= least : value < least) return false;
    if (value > most) return false;
    return std::abs(value) >= leastMagnitude;
}

std::string FieldRule::expectedNumber() const {
    std::string text = "a number ";
    if (leastExcluded) {
        text += "above " + shown(least) + " and up to " + shown(most);
    } else {
        text += "from " + shown(least) + " to " + shown(most);
    }
    if (leastMagnitude > 0.0) text += ", at least " + shown(leastMagnitude) + " away from 0";
    return text;
}

}  // namespace rf
