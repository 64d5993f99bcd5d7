#pragma once
// Turns its own object about its own vertical axis, for show; it harms nobody.

#include <string_view>

#include "engine/core/component.hpp"

namespace rf::game {

class SpinnerY : public ComponentOf<SpinnerY> {
public:
    static constexpr std::string_view kTypeName = "SpinnerY";

    void describe(FieldVisitor& fields) override;

    // Scene fields, in declaration order.
    float SpinSpeed = 45.0f;  // degrees per second of game time
    bool IsSpinning = true;

protected:
    void onFrame(float dt) override;
};

}  // namespace rf::game
