#include "game/autopilot/autopilot.hpp"

#include <algorithm>
#include <cmath>

#include "engine/core/engine.hpp"
#include "engine/core/scene_object.hpp"
#include "engine/ui/ui_button.hpp"
#include "engine/ui/ui_rect.hpp"
#include "game/actors/pickup_fence.hpp"
#include "game/autopilot/field_view.hpp"
#include "game/flow/game_manager.hpp"
#include "game/player/player_controller.hpp"

namespace rf::game::autopilot {
namespace {

// A panel grows into view; a tap waits until it has settled.
constexpr double kPanelSettle = 1.2;
constexpr double kRechooseEvery = 1.0;
// Enough fence for a fence across the pasture and one more, kept from zone 1 on.
constexpr int kFenceWanted = 14;
// Less than this on arriving at zone 2, and the bot collects there first.
constexpr int kFenceForOneLine = 8;
constexpr double kReplanEvery = 0.5;
constexpr double kRingWait = 4.0;
constexpr float kIntoSlide = 1.5f;
constexpr float kBeforeSlide = 1.5f;

bool locked(PlayerAnimationMode mode) { return !isControllable(mode); }

const UiButton* buttonIn(const SceneObject& panel) {
    if (const auto* own = panel.getComponent<UiButton>()) return own;
    for (std::size_t i = 0; i < panel.childCount(); ++i) {
        if (const UiButton* inner = buttonIn(panel.child(i))) return inner;
    }
    return nullptr;
}

}  // namespace

Autopilot::Autopilot(Engine& engine) : engine_(&engine), view_(std::make_unique<FieldView>(engine)) {}

Autopilot::~Autopilot() = default;

void Autopilot::setScreen(int width, int height) { finger_.setScreen(width, height); }

void Autopilot::newLevel() {
    level_ = view_->levelSerial();
    target_.reset();
    ontoSlide_ = false;
    step_ = PenStep::Plan;
    plan_.reset();
    laying_ = false;
    laid_.clear();
    walker_.forgetRoute();
}

std::vector<TouchEvent> Autopilot::think() {
    view_->refresh();
    if (!view_->ready()) {
        finger_.stop();
        return finger_.frameEvents();
    }
    if (view_->levelSerial() != level_) newLevel();
    GameManager& manager = view_->manager();
    const SceneObject* panel = nullptr;
    for (const Ref<SceneObject>* candidate : {&manager.panelClickToPlay, &manager.panelCleared, &manager.panelFailed}) {
        if (*candidate && (*candidate)->activeInHierarchy()) panel = candidate->get();
    }
    if (panel != nullptr) {
        onPanel(*panel);
        return finger_.frameEvents();
    }
    panelSeenAt_ = -1.0;
    PlayerController& farmer = view_->farmer();
    if (manager.GameOver || manager.FreezeControls || locked(farmer.currentAnimMode)) {
        doing_ = manager.GameOver ? "waiting" : "riding";
        finger_.stop();
        return finger_.frameEvents();
    }
    if (view_->farmerZone() == 1) {
        onZone1();
    } else {
        onZone2();
    }
    return finger_.frameEvents();
}

void Autopilot::onPanel(const SceneObject& panel) {
    finger_.stop();
    const double now = view_->now();
    if (panelSeenAt_ < 0.0) panelSeenAt_ = now;
    GameManager& manager = view_->manager();
    const bool outcome = &panel != manager.panelClickToPlay.get();
    if (outcome && !playsOn_) {
        doing_ = "done";
        return;
    }
    if (now - panelSeenAt_ < kPanelSettle) return;
    const UiButton* button = buttonIn(panel);
    const auto* rect = button != nullptr ? button->object().getComponent<UiRect>() : nullptr;
    if (rect == nullptr) return;
    doing_ = "tapping";
    finger_.tap(rect->screenRect().centre());
    panelSeenAt_ = now;  // one tap, then a fresh wait if the panel stays
}

std::optional<Vec2> Autopilot::nextPickup(int zone) const {
    const Vec2 from = view_->farmerAt();
    const double now = view_->now();
    const RoutePlanner planner(view_->ground(zone), view_->hazards(), view_->poleReaches());
    std::optional<Vec2> best;
    double bestSeconds = 1e9;
    for (const FencePickup& item : view_->pickups()) {
        if (item.zone != zone || !item.pickup || item.pickup->isCollected()) continue;
        const std::optional<std::vector<Vec2>> route = planner.route(from, item.at, now);
        if (!route) continue;
        const double seconds = walkSeconds(from, *route);
        if (seconds < bestSeconds) {
            bestSeconds = seconds;
            best = item.at;
        }
    }
    return best;
}

void Autopilot::collect(int zone) {
    const double now = view_->now();
    if (!target_ || now - targetChosenAt_ > kRechooseEvery) {
        target_ = nextPickup(zone);
        targetChosenAt_ = now;
    }
    if (!target_) return;
    doing_ = "collecting fence";
    const Walker::Progress progress = walker_.walkTo(*view_, finger_, *target_, view_->poleReaches());
    if (progress == Walker::Progress::Arrived || progress == Walker::Progress::NoWay) target_.reset();
}

void Autopilot::onZone1() {
    PlayerController& farmer = view_->farmer();
    if (!ontoSlide_ && farmer.fenceSections < kFenceWanted) {
        collect(1);
        if (target_) return;
    }
    // Down the middle onto the slide.
    const Vec2 entry = view_->slideEntry();
    const Vec2 before{entry.x, entry.y - kBeforeSlide};
    if (!ontoSlide_) {
        doing_ = "going to the slide";
        if (walker_.walkTo(*view_, finger_, before, {}) == Walker::Progress::Arrived) ontoSlide_ = true;
        return;
    }
    doing_ = "onto the slide";
    finger_.steer({0.0f, 1.0f});
    (void)kIntoSlide;
}

void Autopilot::onZone2() {
    PlayerController& farmer = view_->farmer();
    if (farmer.fenceSections < kFenceForOneLine && !laying_ && step_ == PenStep::Plan) {
        collect(2);
        if (target_) return;
    }
    pen();
}

void Autopilot::pen() {
    const double now = view_->now();
    PlayerController& farmer = view_->farmer();
    switch (step_) {
        case PenStep::Plan:
        case PenStep::Approach:
        case PenStep::Hold: {
            if (!plan_ || now - planAt_ > kReplanEvery) {
                plan_ = planner_.best(*view_, laid_);
                planAt_ = now;
                if (plan_) step_ = PenStep::Approach;
            }
            if (!plan_) {
                doing_ = "watching the baddie";
                walker_.hold(*view_, finger_);
                return;
            }
            if (now + 1e-9 >= plan_->go && distance(view_->farmerAt(), plan_->approach) < 0.4f) {
                step_ = PenStep::Cross;
                laying_ = false;
                doing_ = "laying fence";
                return;
            }
            doing_ = "to a fence pole";
            const Walker::Progress progress = walker_.walkTo(*view_, finger_, plan_->approach, view_->poleReaches());
            if (progress == Walker::Progress::Arrived) {
                step_ = PenStep::Hold;
                walker_.hold(*view_, finger_);
            }
            return;
        }
        case PenStep::Cross: {
            doing_ = "laying fence";
            if (farmer.fenceModeForTests()) laying_ = true;
            if (laying_ && !farmer.fenceModeForTests()) {
                laid_.push_back(plan_->line);
                step_ = PenStep::AwaitRing;
                ringDeadline_ = now + kRingWait;
                walker_.hold(*view_, finger_);
                return;
            }
            const Vec2 goal = laying_ ? plan_->exit : plan_->entry;
            const Walker::Progress progress = walker_.walkTo(*view_, finger_, goal, {}, true);
            if (progress == Walker::Progress::Arrived && !laying_) {
                // Not in the pole's reach after all: plan again.
                step_ = PenStep::Plan;
                plan_.reset();
            }
            return;
        }
        case PenStep::AwaitRing:
            doing_ = "waiting for the ring";
            walker_.hold(*view_, finger_);
            if (now > ringDeadline_) {
                step_ = PenStep::Plan;
                plan_.reset();
            }
            return;
    }
}

}  // namespace rf::game::autopilot
