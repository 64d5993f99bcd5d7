#pragma once
// The trigger volume over the slide from zone 1 to zone 2: whatever enters it seats the farmer
// for the ride, whatever leaves it stands the farmer up. The scene's collision layers decide
// what can touch the volume at all.

#include <string_view>

#include "engine/core/component.hpp"
#include "engine/core/ref.hpp"

namespace rf::game {

class PlayerController;

class Slide : public ComponentOf<Slide> {
public:
    static constexpr std::string_view kTypeName = "Slide";

    void describe(FieldVisitor& fields) override;

    // Scene fields.
    Ref<PlayerController> player;

protected:
    void onTriggerEnter(Collider& other) override;
    void onTriggerLeave(Collider& other) override;
};

}  // namespace rf::game
