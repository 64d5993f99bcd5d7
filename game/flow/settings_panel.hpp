#pragma once
// The settings panel on "/GameScripts": music, sound and haptics switches, opened by the gear
// on the click-to-play panel and on the pause panel. Each switch is a row, a button as a whole,
// holding a "Track" image with a "Knob" inside and a "State" text: green with the knob on the
// right and "ON", grey with the knob on the left and "OFF". Music and sound go through the game
// state (player_choices.hpp keeps them across launches).

#include <string_view>

#include "engine/core/component.hpp"
#include "engine/core/ref.hpp"

namespace rf {
class SceneObject;
}

namespace rf::game {

class GlobalStateManager;

class SettingsPanel : public ComponentOf<SettingsPanel> {
public:
    static constexpr std::string_view kTypeName = "SettingsPanel";

    // How far the knob sits from the track's middle, canvas units.
    static constexpr float kKnobTravel = 50.0f;

    // Button handlers, bound by name in the scene file.
    void OpenSettings();
    void CloseSettings();
    void ToggleMusic();
    void ToggleSound();
    void ToggleHaptics();

    [[nodiscard]] bool open() const;

    void describe(FieldVisitor& fields) override;
    void describeOperations(OperationList& operations) override;

    Ref<SceneObject> panel;
    Ref<SceneObject> musicSwitch;
    Ref<SceneObject> soundSwitch;
    Ref<SceneObject> hapticsSwitch;

protected:
    void onCreate() override;

private:
    // Draws every switch as the game state and the stored choices have it.
    void refresh();
    [[nodiscard]] GlobalStateManager& persisted() const;

    GlobalStateManager* state = nullptr;
};

}  // namespace rf::game
