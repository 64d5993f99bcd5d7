/*
 * Plays a list of timed effects against the game clock and takes back what they changed on their
 * targets. play() makes a fresh Run for each effect and advances to time 0; after that
 * onAfterFrame advances once per frame, taking effects through start, apply and finish. A Run
 * remembers the target's underlying value and the last value written, which is how outside
 * movement is told apart from the effect's own. effects and runs_ are paired by index.
 */
#include "engine/fx/feedback_player.hpp"

#include <algorithm>

#include "engine/core/engine.hpp"
#include "engine/core/fields.hpp"
#include "engine/core/log.hpp"
#include "engine/core/scene_object.hpp"
#include "engine/fx/particle_system.hpp"
#include "engine/services/app_services.hpp"

namespace rf {
namespace {

// The value a scale or shake effect drives on its target.
Vec3 driven(const FeedbackEffect& effect, const SceneObject& target) {
    const Transform& t = target.transform();
    return effect.kind == FeedbackKind::ScalePunch ? t.localScale() : t.localPosition();
}

void drive(const FeedbackEffect& effect, SceneObject& target, const Vec3& value) {
    Transform& t = target.transform();
    if (effect.kind == FeedbackKind::ScalePunch) {
        t.setLocalScale(value);
    } else {
        t.setLocalPosition(value);
    }
}

}  // namespace

void FeedbackPlayer::describe(FieldVisitor& fields) {
    listField(fields, "effects", effects);
    field(fields, "onComplete", onComplete);
}

void FeedbackPlayer::describeOperations(OperationList& operations) {
    operations.add("Play", [this] { play(); });
    operations.add("Stop", [this] { stop(); });
}

// An empty list gives 0, so such a player completes in the first onAfterFrame after play().
float FeedbackPlayer::totalDuration() const {
    float total = 0.0f;
    for (const FeedbackEffect& e : effects) total = std::max(total, e.end());
    return total;
}

double FeedbackPlayer::elapsed() const { return playing_ ? engine().time().time - startTime_ : 0.0; }

void FeedbackPlayer::play() {
    if (!object().activeInHierarchy()) {
        log::debug("feedback player on inactive ", object().path(), " not played");
        return;
    }
    // Must come before the runs are replaced: it needs their base values to restore the targets.
    cutShort();
    runs_.assign(effects.size(), Run{});
    playing_ = true;
    startTime_ = engine().time().time;
    advance(0.0);
}

void FeedbackPlayer::stop() { cutShort(); }

void FeedbackPlayer::onDisable() { cutShort(); }

void FeedbackPlayer::onAfterFrame() {
    if (!playing_) return;
    const double seconds = elapsed();
    advance(seconds);
    // Nothing may follow this call, as the operation it invokes can destroy the player.
    if (seconds >= totalDuration()) complete();
}

void FeedbackPlayer::advance(double seconds) {
    // The flash is rebuilt on each pass from the flashes still running, so one that has ended
    // leaves nothing behind.
    flash_.a = 0.0f;
    // effects is a public list and may change length during a play; the smaller size keeps both
    // indexes in range.
    const std::size_t count = std::min(effects.size(), runs_.size());
    for (std::size_t i = 0; i < count; ++i) {
        const FeedbackEffect& effect = effects[i];
        Run& run = runs_[i];
        if (run.finished) continue;
        if (!run.started) {
            if (seconds < effect.delay) continue;
            start(i);
            if (run.finished) continue;
        }
        const auto local = static_cast<float>(seconds - effect.delay);
        // A long frame can step over an entire effect. With delay 0.1 and duration 0.2, frames at
        // 0.05 and 0.4 start and finish it in one pass, and the target keeps its value.
        if (local >= effect.duration) {
            finish(i);
        } else {
            apply(i, local);
        }
    }
}

void FeedbackPlayer::start(std::size_t index) {
    const FeedbackEffect& effect = effects[index];
    Run& run = runs_[index];
    run.started = true;
    // Marked finished at once, so that neither advance nor cutShort touches them again.
    run.finished = !effect.lasting();  // one-off effects act only here
    SceneObject* target = effect.target.get();
    switch (effect.kind) {
        case FeedbackKind::ScalePunch:
        case FeedbackKind::PositionShake:
            if (target == nullptr) {
                run.finished = true;
                return;
            }
            // Taken when the effect starts, not at play(), so changes made to the target during
            // the delay are kept.
            run.base = driven(effect, *target);
            run.lastWritten = run.base;
            return;
        case FeedbackKind::Flash: return;
        case FeedbackKind::HapticPulse:
            if (auto* services = engine().subsystem<AppServices>()) {
                services->haptics().request({effect.intensity, effect.duration, engine().time().time});
            }
            return;
        case FeedbackKind::PlayParticles:
            if (target == nullptr) return;
            for (ParticleSystem* system : target->getComponentsInChildren<ParticleSystem>()) {
                // The list already holds the descendants' systems, so each one plays just itself.
                system->play(false);
            }
            return;
        case FeedbackKind::SetActive:
            if (target != nullptr) target->setActive(effect.active);
            return;
    }
}

void FeedbackPlayer::apply(std::size_t index, float seconds) {
    const FeedbackEffect& effect = effects[index];
    Run& run = runs_[index];
    const float t = effect.duration > 0.0f ? seconds / effect.duration : 1.0f;
    if (effect.kind == FeedbackKind::Flash) {
        const float alpha = effect.color.a * (1.0f - t);
        // Of overlapping flashes the one with the highest alpha is shown, not a blend: 0.6 at half
        // way gives 0.3 and wins over 0.8 at three quarters, which gives 0.2.
        if (alpha > flash_.a) flash_ = Color{effect.color.r, effect.color.g, effect.color.b, alpha};
        return;
    }
    SceneObject* target = effect.target.get();
    if (target == nullptr) {
        run.finished = true;
        return;
    }
    // Whatever else moved the target since our last write moves the base along.
    run.base += driven(effect, *target) - run.lastWritten;
    // Computed from the base, not from the current value, so offsets do not pile up. If the base x
    // was 10, 10.3 was written and a camera then moved it to 11.3, the base is now 11 and the new
    // offset is added to that.
    run.lastWritten = effect.kind == FeedbackKind::ScalePunch
                          ? run.base * punchScaleFactor(effect.amount, t)
                          : run.base + shakeOffset(effect.amplitude, effect.frequency, seconds, t);
    drive(effect, *target, run.lastWritten);
}

void FeedbackPlayer::finish(std::size_t index) {
    const FeedbackEffect& effect = effects[index];
    Run& run = runs_[index];
    run.finished = true;
    // A flash has nothing to restore on a target; its alpha is cleared by advance and cutShort.
    if (effect.kind != FeedbackKind::ScalePunch && effect.kind != FeedbackKind::PositionShake) return;
    SceneObject* target = effect.target.get();
    if (target == nullptr) return;
    const Vec3 now = driven(effect, *target);
    // Untouched by others: put back exactly what was there, free of rounding.
    if (!(now == run.lastWritten)) run.base += now - run.lastWritten;
    drive(effect, *target, run.base);
}

void FeedbackPlayer::cutShort() {
    if (!playing_) return;
    const std::size_t count = std::min(effects.size(), runs_.size());
    for (std::size_t i = 0; i < count; ++i) {
        // Effects still waiting for their delay have changed nothing and have no base to put back.
        if (runs_[i].started && !runs_[i].finished) finish(i);
    }
    playing_ = false;
    flash_.a = 0.0f;
}

void FeedbackPlayer::complete() {
    // Cleared before the operation runs, so a play() made from it starts anew without cutting this
    // run short.
    playing_ = false;
    flash_.a = 0.0f;
    // Last, because the bound operation may destroy this object or play again.
    if (onComplete.bound()) onComplete.invoke();
}

}  // namespace rf
