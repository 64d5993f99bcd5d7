/*
 * Plays named lists of haptic pulses against game time. Each pattern becomes an operation that
 * calls play, which sorts the pulses, notes the start time and requests those already due. After
 * that onFrame requests the rest as their delays pass, until the list runs out or stop clears the
 * playing pattern. Both paths go through requestDue, with nextPulse_ as the shared position in the
 * list.
 */
#include "app/haptics_test_panel.hpp"

#include <algorithm>
#include <cstdio>

#include "engine/core/engine.hpp"
#include "engine/core/fields.hpp"
#include "engine/core/log.hpp"
#include "engine/core/operations.hpp"
#include "engine/core/platform_services.hpp"
#include "engine/services/app_services.hpp"
#include "engine/ui/ui_text.hpp"

namespace rf::app {

void HapticPulseStep::describe(FieldVisitor& fields) {
    field(fields, "delay", delay);
    field(fields, "intensity", intensity);
    field(fields, "duration", duration);
}

void HapticPattern::describe(FieldVisitor& fields) {
    field(fields, "name", name);
    field(fields, "label", label);
    listField(fields, "pulses", pulses);
}

// The latest end of any pulse, not the sum, since pulses may overlap: one at 0 lasting 0.1 and one
// at 0.05 lasting 0.3 give 0.35. No pulses give 0.
float HapticPattern::length() const {
    float end = 0.0f;
    for (const HapticPulseStep& p : pulses) end = std::max(end, p.delay + p.duration);
    return end;
}

void HapticsTestPanel::describe(FieldVisitor& fields) {
    listField(fields, "patterns", patterns);
    field(fields, "status", status);
}

void HapticsTestPanel::describeOperations(OperationList& operations) {
    for (const HapticPattern& pattern : patterns) {
        // Holds a copy of the name and looks the pattern up when invoked, so the operation keeps
        // no pointer into the list.
        operations.add("Play" + pattern.name, [this, name = pattern.name] { (void)play(name); });
    }
    operations.add("Stop", [this] { stop(); });
    operations.add("BackToGame", [this] { backToGame(); });
}

bool HapticsTestPanel::play(std::string_view name) {
    const auto found = std::find_if(patterns.begin(), patterns.end(),
                                    [name](const HapticPattern& p) { return p.name == name; });
    if (found == patterns.end()) {
        log::warn("no haptic pattern ", name, " on ", object().path());
        return false;
    }
    // requestDue stops at the first pulse that is not due, so an unsorted early pulse would be
    // held up behind a later one. Pulses with equal delays keep their listed order.
    std::stable_sort(found->pulses.begin(), found->pulses.end(),
                     [](const HapticPulseStep& a, const HapticPulseStep& b) { return a.delay < b.delay; });
    // Points into patterns, so that list must not be resized or reassigned while a pattern plays.
    playing_ = &*found;
    startTime_ = engine().time().time;
    nextPulse_ = 0;
    engine()
        .trace()
        .event("haptic_pattern")
        .field("name", found->name)
        .field("pulses", static_cast<int>(found->pulses.size()));
    char line[96];
    std::snprintf(line, sizeof line, "%s: %zu pulses, %.2f s",
                  found->label.empty() ? found->name.c_str() : found->label.c_str(), found->pulses.size(),
                  static_cast<double>(found->length()));
    say(line);
    requestDue();  // the pulses at delay 0 go with the tap
    return true;
}

void HapticsTestPanel::stop() {
    playing_ = nullptr;
    nextPulse_ = 0;
}

void HapticsTestPanel::backToGame() {
    stop();
    PlatformServices::current().requestSceneSwitch(kGameScene);
}

void HapticsTestPanel::onFrame(float /*dt*/) { requestDue(); }

void HapticsTestPanel::requestDue() {
    if (playing_ == nullptr) return;
    const double elapsed = engine().time().time - startTime_;
    auto* services = engine().subsystem<AppServices>();
    const std::vector<HapticPulseStep>& pulses = playing_->pulses;
    // In order of delay (play sorted them); each is requested once, when its delay has passed.
    for (; nextPulse_ < pulses.size(); ++nextPulse_) {
        const HapticPulseStep& pulse = pulses[nextPulse_];
        // The small margin lets a pulse through when rounding leaves the elapsed time just short
        // of its delay. A long frame catches up: at 0.25 s, pulses at 0.1 and 0.2 both go out and
        // one at 0.3 waits.
        if (elapsed + 1e-9 < pulse.delay) break;
        if (services != nullptr)
            services->haptics().request({pulse.intensity, pulse.duration, engine().time().time});
    }
    // The pattern counts as over once its last pulse is requested, not when that pulse ends. An
    // empty pattern ends here at once.
    if (nextPulse_ == pulses.size()) playing_ = nullptr;
}

void HapticsTestPanel::say(const std::string& text) {
    if (UiText* label = status.get()) label->setText(text);
}

}  // namespace rf::app
