#pragma once
// A fence or money pickup, on the root of its template (which carries the trigger volume). The
// farmer's first entry pays the award once, to the farmer as fence sections or to the game
// manager as money, and plays the collect feedback; the feedback's completion, bound in the
// template to FeedbackCompleted, removes the pickup.

#include <array>
#include <cstdint>
#include <string_view>

#include "engine/core/component.hpp"
#include "engine/core/ref.hpp"

namespace rf {
class FeedbackPlayer;
}

namespace rf::game {

class GameManager;
class PlayerController;

enum class PickupType : std::int32_t {
    PickupFence = 0,  // fence sections for the farmer
    PickupMoney = 1,  // money for the game manager; so is any other value
};

inline constexpr std::array<std::string_view, 2> kPickupTypeNames{"PickupFence", "PickupMoney"};

class PickupFence : public ComponentOf<PickupFence> {
public:
    static constexpr std::string_view kTypeName = "PickupFence";
    // What one pickup may hand over, either way. The farmer's pile shows a bundle per ten sections
    // and a screen holds about forty: so even a level's every pickup (a dozen or so) at the most
    // keeps the pile within a few screens, the label within four digits, and the count far from
    // the 32-bit limit.
    static constexpr int kMostAwarded = 100;

    // Removes the pickup's own object (at the end of the frame).
    void FeedbackCompleted();

    [[nodiscard]] bool isCollected() const { return collected; }

    void describe(FieldVisitor& fields) override;
    void describeOperations(OperationList& operations) override;

    // Scene fields, in declaration order.
    Ref<FeedbackPlayer> collectPlayer;  // optional
    int fenceSectionsAwarded = 0;       // fence sections, or money for a money pickup
    PickupType type = PickupType::PickupFence;

protected:
    void onCreate() override;
    void onFirstFrame() override;
    void onTriggerEnter(Collider& other) override;

private:
    Ref<PlayerController> player;
    Ref<GameManager> manager;
    int layerPlayer = -1;
    bool collected = false;
};

}  // namespace rf::game
