#include "game/actors/spinner_y.hpp"

#include "engine/core/fields.hpp"

namespace rf::game {

void SpinnerY::describe(FieldVisitor& fields) {
    field(fields, "SpinSpeed", SpinSpeed);
    field(fields, "IsSpinning", IsSpinning);
}

void SpinnerY::onFrame(float /*dt*/) {}

}  // namespace rf::game
