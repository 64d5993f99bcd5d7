/*
 * Opens and closes the settings panel and turns taps on its switches into kept choices. A toggle
 * reads the present value, passes its opposite to the matching choose function and then redraws
 * all three rows, so the rows themselves never hold the truth. Music and sound are read from the
 * game state, haptics from the stored choices. The game state is fetched in onCreate, which has to
 * run before any toggle or redraw.
 */
#include "game/flow/settings_panel.hpp"

#include <cassert>

#include "engine/core/color.hpp"
#include "engine/core/engine.hpp"
#include "engine/core/fields.hpp"
#include "engine/core/operations.hpp"
#include "engine/core/scene_object.hpp"
#include "engine/ui/ui_image.hpp"
#include "engine/ui/ui_rect.hpp"
#include "engine/ui/ui_text.hpp"
#include "game/flow/game_sounds.hpp"
#include "game/flow/global_state_manager.hpp"
#include "game/flow/player_choices.hpp"

namespace rf::game {
namespace {

constexpr Color kOnTrack{0.184f, 0.659f, 0.310f, 1.0f};   // the game's green, #2fa84f
constexpr Color kOffTrack{0.604f, 0.639f, 0.678f, 1.0f};  // grey, #9aa3ad

// A switch drawn as on or off; parts the scene left out are skipped.
void drawSwitch(SceneObject* row, bool on) {
    // The switch fields are optional in describe, so a row that was never set arrives here as
    // null.
    if (row == nullptr) return;
    if (SceneObject* track = row->findChild("Track")) {
        if (auto* image = track->getComponent<UiImage>()) image->color = on ? kOnTrack : kOffTrack;
    }
    if (SceneObject* knob = row->find("Track/Knob")) {
        if (auto* rect = knob->getComponent<UiRect>()) {
            // The offset is measured from the track's middle: x is 50 when on and -50 when off.
            rect->setAnchoredPosition({on ? SettingsPanel::kKnobTravel : -SettingsPanel::kKnobTravel, 0.0f});
        }
    }
    if (SceneObject* label = row->findChild("State")) {
        if (auto* text = label->getComponent<UiText>()) text->setText(on ? "ON" : "OFF");
    }
}

}  // namespace

void SettingsPanel::describe(FieldVisitor& fields) {
    // Opening and closing assert on the panel, so it alone is required; without a switch row only
    // that row's drawing is skipped.
    field(fields, "panel", panel, FieldRule::required());
    field(fields, "musicSwitch", musicSwitch);
    field(fields, "soundSwitch", soundSwitch);
    field(fields, "hapticsSwitch", hapticsSwitch);
}

void SettingsPanel::describeOperations(OperationList& operations) {
    // Buttons find these handlers by the quoted names, so renaming a method must leave its string
    // alone or change the scene file with it.
    operations.add("OpenSettings", [this] { OpenSettings(); });
    operations.add("CloseSettings", [this] { CloseSettings(); });
    operations.add("ToggleMusic", [this] { ToggleMusic(); });
    operations.add("ToggleSound", [this] { ToggleSound(); });
    operations.add("ToggleHaptics", [this] { ToggleHaptics(); });
}

// The instance lives until the process ends, so the plain pointer cannot dangle.
void SettingsPanel::onCreate() { state = &GlobalStateManager::Instance(); }

void SettingsPanel::OpenSettings() {
    assert(panel && "the settings panel is not set");
    // Redrawn before it is shown, since the values may have changed while the panel was closed.
    refresh();
    // Opening a panel that is already open plays the tap again but traces no second event.
    if (!panel->activeSelf()) engine().trace().event("panel_shown").field("object", panel->name());
    panel->setActive(true);
    playSound(engine(), GameSound::ButtonTap);
}

void SettingsPanel::CloseSettings() {
    assert(panel && "the settings panel is not set");
    // Has to be asked before setActive, or the hiding would never be traced.
    if (panel->activeSelf()) engine().trace().event("panel_hidden").field("object", panel->name());
    panel->setActive(false);
    playSound(engine(), GameSound::ButtonTap);
}

// The tap sounds after the change: heard when sound comes on, not when it goes off.
void SettingsPanel::ToggleMusic() {
    chooseMusic(engine(), persisted(), !persisted().GetMusic());
    refresh();
    playSound(engine(), GameSound::ButtonTap);
}

void SettingsPanel::ToggleSound() {
    chooseSound(engine(), persisted(), !persisted().GetSound());
    refresh();
    playSound(engine(), GameSound::ButtonTap);
}

void SettingsPanel::ToggleHaptics() {
    // The game state has no haptics switch, so the stored choice is the one to flip. A choice
    // never made reads as on, so the first tap turns haptics off.
    chooseHaptics(engine(), !storedPlayerChoices().haptics);
    refresh();
    playSound(engine(), GameSound::ButtonTap);
}

bool SettingsPanel::open() const { return panel && panel->activeSelf(); }

void SettingsPanel::refresh() {
    drawSwitch(musicSwitch.get(), persisted().GetMusic());
    drawSwitch(soundSwitch.get(), persisted().GetSound());
    drawSwitch(hapticsSwitch.get(), storedPlayerChoices().haptics);
}

GlobalStateManager& SettingsPanel::persisted() const {
    assert(state != nullptr && "the persisted state is taken at creation");
    return *state;
}

}  // namespace rf::game
