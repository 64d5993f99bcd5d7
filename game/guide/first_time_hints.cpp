/*
 * Shows one hint at a time, picked each frame from how far the farmer has got, and hides it after
 * a set time. A clear ends the hints and stores that, so later runs read the stored value on the
 * first frame and do nothing more. Within a run, a flag for each moment stops it from showing
 * twice in a level, and the flags are wiped when play starts again.
 */
#include "game/guide/first_time_hints.hpp"

#include <algorithm>
#include <array>

#include "engine/core/engine.hpp"
#include "engine/core/fields.hpp"
#include "engine/core/required.hpp"
#include "engine/core/scene_object.hpp"
#include "engine/tween/tween_system.hpp"
#include "engine/ui/ui_text.hpp"
#include "game/flow/game_manager.hpp"
#include "game/flow/game_sounds.hpp"
#include "game/flow/typed_prefs.hpp"
#include "game/player/player_controller.hpp"

namespace rf::game {
namespace {

// Indexed by the value of Moment, so the order here must match the enum's.
constexpr std::array<std::string_view, 3> kMomentNames{"first_fence", "zone2", "first_pole"};

}  // namespace

void FirstTimeHints::describe(FieldVisitor& fields) {
    field(fields, "manager", manager, FieldRule::required());
    field(fields, "player", player, FieldRule::required());
    field(fields, "goHint", goHint, FieldRule::required());
    field(fields, "tmpHint", tmpHint, FieldRule::required());
    field(fields, "firstFenceText", firstFenceText);
    field(fields, "zone2Text", zone2Text);
    field(fields, "firstPoleText", firstPoleText);
}

void FirstTimeHints::onFirstFrame() {
    required(goHint).setActive(false);
    finished_ = TypedPrefs::GetBool(kPlayerHintsDoneKey, false);
}

void FirstTimeHints::onFrame(float dt) {
    if (finished_) return;
    const GameManager& game = required(manager);
    // Tested ahead of GameOver, whose branch returns early, so a clear is stored whether or not
    // GameOver is set.
    if (game.panelCleared && game.panelCleared->activeInHierarchy()) {
        finish();
        return;
    }
    const bool playing = !game.GameOver;
    // Only the change from not playing to playing wipes the flags; playing_ starts false, so the
    // first played frame does so too.
    if (playing && !playing_) std::fill(std::begin(shownThisLevel_), std::end(shownThisLevel_), false);
    playing_ = playing;
    if (!playing) {
        hide();
        return;
    }
    const PlayerController& farmer = required(player);
    // The furthest stage is tested first, as a farmer who is laying may meet the later conditions
    // as well.
    if (farmer.layingFence()) {
        show(Moment::FirstPole);
    } else if (farmer.reachedZone2()) {
        show(Moment::Zone2);
    } else if (farmer.fenceSections > 0) {
        show(Moment::FirstFence);
    }
    if (!required(goHint).activeSelf()) return;
    shownFor_ += dt;
    if (shownFor_ >= kShowSeconds) hide();
}

// Each moment once a level; a later moment replaces an earlier one still showing.
void FirstTimeHints::show(Moment moment) {
    const auto index = static_cast<std::size_t>(moment);
    if (shownThisLevel_[index]) return;
    // Set before the text is looked at, so a moment with an empty text is used up silently and
    // leaves an earlier hint showing.
    shownThisLevel_[index] = true;
    const std::string& text = moment == Moment::FirstFence ? firstFenceText
                              : moment == Moment::Zone2    ? zone2Text
                                                           : firstPoleText;
    if (text.empty()) return;
    required(tmpHint).setText(text);
    SceneObject& pill = required(goHint);
    pill.setActive(true);
    pill.transform().setLocalScale(Vec3::one() * kPopFrom);
    // OutBack runs a little past full size before settling at 1, which makes the pop.
    tweens(engine()).scale(pill, 1.0f, kPopSeconds).ease(Ease::OutBack);
    // A replacing hint gets its full 3 seconds, not what was left of the one before.
    shownFor_ = 0.0f;
    engine().trace().event("hint_shown").field("name", kMomentNames[index]);
    playSound(engine(), GameSound::Hint);
}

void FirstTimeHints::hide() {
    SceneObject& pill = required(goHint);
    if (pill.activeSelf()) pill.setActive(false);
}

void FirstTimeHints::finish() {
    finished_ = true;
    hide();
    TypedPrefs::SetBool(kPlayerHintsDoneKey, true);
}

}  // namespace rf::game
