/*
 * Weighs the fence sections the farmer carries against the panels still to lay, and turns the
 * label into a warning when the sections do not exceed them. Each frame follows the laying first,
 * then works out the panels needed, then switches the warning, and last throbs the label while the
 * warning is on. Until laying begins, the number needed is one measured on the first frame.
 */
#include "game/guide/fence_count_warning.hpp"

#include <cmath>
#include <numbers>

#include "engine/core/engine.hpp"
#include "engine/core/fields.hpp"
#include "engine/core/required.hpp"
#include "engine/core/scene_object.hpp"
#include "engine/ui/text_3d.hpp"
#include "game/flow/game_sounds.hpp"
#include "game/guide/fence_poles.hpp"
#include "game/player/player_controller.hpp"

namespace rf::game {

void FenceCountWarning::describe(FieldVisitor& fields) {
    field(fields, "player", player, FieldRule::required());
    field(fields, "poles", poles, FieldRule::required());
    field(fields, "label", label, FieldRule::required());
    field(fields, "warningColour", warningColour);
}

void FenceCountWarning::onFirstFrame() {
    // setWarning puts this colour back when a warning ends, so it has to be read before the label
    // is first recoloured.
    restingColour = required(label).color();
    const SceneObject& holder = required(poles);
    const float spacing = required(player).fenceDistance;
    for (std::size_t i = 0; i < holder.childCount(); ++i) {
        const SceneObject& pole = holder.child(i);
        const SceneObject* opposite = oppositePole(pole, holder);
        if (opposite == nullptr) continue;
        const int panels = panelsToReach(pole.transform().position(), opposite->transform().position(), spacing);
        // Negative means no crossing found yet, so the first count is always taken; counts of 7, 5
        // and 6 leave 5.
        if (shortestCrossing_ < 0 || panels < shortestCrossing_) shortestCrossing_ = panels;
    }
}

int FenceCountWarning::panelsStillNeeded() const {
    const PlayerController& farmer = required(player);
    if (!farmer.reachedZone2() || farmer.fenceSections < 1) return -1;
    if (!crossing_.laying()) return shortestCrossing_;
    const SceneObject* opposite = crossing_.to();
    if (opposite == nullptr) return -1;
    return panelsToReach(farmer.fenceStart(), opposite->transform().position(), farmer.fenceDistance);
}

void FenceCountWarning::onFrame(float dt) {
    (void)crossing_.follow(required(player), required(poles));
    needed_ = panelsStillNeeded();
    setWarning(needed_ >= 0 && required(player).fenceSections <= needed_);
    if (!warning_) return;
    throb_ = std::fmod(throb_ + dt / kThrobSeconds, 1.0f);
    // Phase 0 gives 0 and phase 0.5 gives 1, so the label starts at its plain size, swells to 1.35
    // and returns without a jump.
    const float swell = 0.5f - 0.5f * std::cos(throb_ * 2.0f * std::numbers::pi_v<float>);
    required(label).transform().setLocalScale(Vec3::one() * (1.0f + kThrobScale * swell));
}

void FenceCountWarning::setWarning(bool on) {
    // Past this point the state has changed, so the sound plays once per warning instead of every
    // frame.
    if (on == warning_) return;
    warning_ = on;
    throb_ = 0.0f;
    required(label).setColor(on ? warningColour : restingColour);
    // onFrame stops scaling once the warning is off, which would leave the label swollen.
    required(label).transform().setLocalScale(Vec3::one());
    {
        auto event = engine().trace().event("fence_warning");
        event.field("on", on);
        if (on) event.field("sections", required(player).fenceSections).field("needed", needed_);
    }  // the line is written here, before the sound's
    if (on) playSound(engine(), GameSound::FenceShort);
}

}  // namespace rf::game
