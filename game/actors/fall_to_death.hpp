#pragma once
// The kill floor below the platforms (a solid collider): every collision of an object on the
// "Player" layer tells the farmer it fell to its death. No latch: the game manager takes only
// the first failure of a level.

#include <string_view>

#include "engine/core/component.hpp"
#include "engine/core/ref.hpp"

namespace rf::game {

class PlayerController;

class FallToDeath : public ComponentOf<FallToDeath> {
public:
    static constexpr std::string_view kTypeName = "FallToDeath";

    void describe(FieldVisitor& fields) override;

    // Scene fields.
    Ref<PlayerController> player;

protected:
    void onFirstFrame() override;
    void onCollisionBegin(const Collision& collision) override;

private:
    int layerPlayer = -1;
};

}  // namespace rf::game
