#pragma once
// The fence the farmer is laying, as the guides follow it: the pole it started from and the pole
// opposite, taken when laying begins (the panel start moves on with every panel laid).

#include "engine/core/ref.hpp"

namespace rf {
class SceneObject;
}

namespace rf::game {

class PlayerController;

class FenceCrossing {
public:
    enum class Change { None, Began, Ended };

    // Once a frame: what the farmer's laying did since the last call. `poles` holds zone 2's
    // poles.
    Change follow(const PlayerController& player, const SceneObject& poles);

    [[nodiscard]] bool laying() const { return laying_; }
    // While laying: the start pole, and the pole opposite it (empty if it faces none).
    [[nodiscard]] const SceneObject* from() const { return from_.get(); }
    [[nodiscard]] const SceneObject* to() const { return to_.get(); }

private:
    bool laying_ = false;
    Ref<const SceneObject> from_;
    Ref<const SceneObject> to_;
};

}  // namespace rf::game
