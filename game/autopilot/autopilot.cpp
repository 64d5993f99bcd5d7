#include "game/autopilot/autopilot.hpp"

#include "engine/core/engine.hpp"
#include "engine/core/scene_object.hpp"
#include "engine/ui/ui_button.hpp"
#include "engine/ui/ui_rect.hpp"
#include "game/actors/pickup_fence.hpp"
#include "game/autopilot/field_view.hpp"
#include "game/autopilot/ground.hpp"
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
constexpr float kOnLine = 0.3f;
constexpr float kBeforeSlide = 1.5f;
// From stepping onto the slide: the ride ends about 5.8 s later; the farmer comes to rest 2.5 to
// 7 units into zone 2, and takes the joystick again a second after the ride ends.
constexpr double kLandingAfter = 5.2;
constexpr double kLandingUntil = 7.8;
constexpr float kLandingFrom = 2.5f;
constexpr float kLandingTo = 7.5f;
constexpr float kLandingClearance = 2.8f;
// The baddie must keep clear of the crumble this long after the ride ends; but the bot waits no
// longer than this for such a moment.
constexpr double kBaddieMustLast = 14.0;
constexpr double kLongestSlideWait = 25.0;
constexpr double kLandingCheckEvery = 0.1;

bool locked(PlayerAnimationMode mode) { return !isControllable(mode); }

const UiButton* buttonIn(const SceneObject& panel) {
    if (const auto* own = panel.getComponent<UiButton>()) return own;
    for (std::size_t i = 0; i < panel.childCount(); ++i) {
        if (const UiButton* inner = buttonIn(panel.child(i))) return inner;
    }
    return nullptr;
}

}  // namespace

Autopilot::Autopilot(Engine& engine, const Skill& skill, std::uint64_t seed)
    : skill_(skill), view_(std::make_unique<FieldView>(engine, skill_)), nearestLine_(skill_) {
    if (skill_.limited) {
        thumb_.emplace(skill_, seed);
        finger_.setThumb(&*thumb_);
    }
}

Autopilot::~Autopilot() = default;

void Autopilot::setScreen(int width, int height) { finger_.setScreen(width, height); }

std::vector<Avoid> Autopilot::holdAvoid() const {
    return view_->farmerZone() == 2 ? view_->poleReaches() : std::vector<Avoid>{};
}

void Autopilot::newLevel() {
    level_ = view_->levelSerial();
    target_.reset();
    ontoSlide_ = false;
    slideWaitFrom_ = -1.0;
    nextLandingCheck_ = 0.0;
    landingClear_ = false;
    step_ = PenStep::Plan;
    plan_.reset();
    laying_ = false;
    laid_.clear();
    walker_.forgetRoute();
}

std::optional<Vec2> Autopilot::baddieBelievedAt() const {
    const std::optional<BaddieState> baddie = view_->ready() ? view_->baddieState() : std::nullopt;
    return baddie ? std::optional<Vec2>(baddie->position) : std::nullopt;
}

std::vector<TouchEvent> Autopilot::think() {
    view_->refresh();
    if (thumb_) thumb_->frame(view_->now());
    if (!view_->ready()) {
        finger_.stop();
        return finger_.frameEvents();
    }
    if (view_->levelSerial() != level_) newLevel();
    GameManager& manager = view_->manager();
    const SceneObject* panel = nullptr;
    for (const Ref<SceneObject>* candidate :
         {&manager.panelClickToPlay, &manager.panelCleared, &manager.panelFailed}) {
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
        if (item.zone != zone || !item.pickup || item.pickup->isCollected() || !view_->knows(item)) continue;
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
        if (walker_.walkTo(*view_, finger_, before, {}) != Walker::Progress::Arrived) return;
        if (slideWaitFrom_ < 0.0) slideWaitFrom_ = view_->now();
        if (view_->now() >= nextLandingCheck_) {
            nextLandingCheck_ = view_->now() + kLandingCheckEvery;
            landingClear_ = landingClear();
        }
        if (!landingClear_) {
            doing_ = "waiting for the slide's foot to clear";
            walker_.hold(*view_, finger_, holdAvoid());
            return;
        }
        ontoSlide_ = true;
    }
    doing_ = "onto the slide";
    finger_.steer({0.0f, 1.0f});
}

// The farmer cannot move from entering the slide until a second after it leaves it: the baddie
// must not come by the slide's foot while it lands there.
// It also waits until the baddie will not run into zone 2's crumble soon after: the rows drop
// from the slide's end on, and a baddie that falls can no longer be fenced in.
bool Autopilot::landingClear() const {
    if (skill_.limited) return true;  // a person cannot forecast that far: down it goes
    std::optional<BaddieState> baddie = view_->baddieState();
    if (!baddie) return true;
    const double now = view_->now();
    if (now - slideWaitFrom_ > kLongestSlideWait) return true;
    CrumbleForecast two = view_->crumble(2);
    two.startAt(now + kLandingAfter);
    const float middle = (two.min().x + two.max().x) * 0.5f;
    const Wall landing{{middle, two.min().y + kLandingFrom}, {middle, two.min().y + kLandingTo}};
    bool clear = true;
    view_->fence().run(*baddie, now + kLandingAfter + kBaddieMustLast, &two, {}, [&](const BaddieState& s) {
        if (s.time >= now + kLandingAfter && s.time <= now + kLandingUntil &&
            distance(nearestOn(landing, s.position), s.position) < kLandingClearance) {
            clear = false;
        }
        return clear;
    });
    return clear && !baddie->fallen;
}

void Autopilot::onZone2() {
    PlayerController& farmer = view_->farmer();
    if (farmer.fenceSections < kFenceForOneLine && step_ != PenStep::Cross) {
        collect(2);
        if (target_) return;
    }
    pen();
}

std::optional<FencePlan> Autopilot::choosePlan() const {
    const int sections = view_->farmer().fenceSections;
    if (skill_.limited) return nearestLine_.plan(*view_, laid_, sections);
    return planner_.best(*view_, laid_, sections);
}

void Autopilot::pen() {
    const double now = view_->now();
    PlayerController& farmer = view_->farmer();
    switch (step_) {
        case PenStep::Plan:
        case PenStep::Approach:
        case PenStep::Hold: approachLine(now); return;
        case PenStep::Cross: crossLine(now, farmer.layingFence()); return;
        case PenStep::AwaitRing: awaitRing(now); return;
    }
}

void Autopilot::approachLine(double now) {
    if (!plan_ || now - planAt_ > kReplanEvery) {
        plan_ = choosePlan();
        planAt_ = now;
        if (plan_) step_ = PenStep::Approach;
    }
    if (!plan_) {
        doing_ = "watching the baddie";
        walker_.hold(*view_, finger_, holdAvoid());
        return;
    }
    if (now + 1e-9 >= plan_->go && distance(view_->farmerAt(), plan_->approach) < 0.4f) {
        step_ = PenStep::Cross;
        laying_ = false;
        onLine_ = false;
        doing_ = "laying fence";
        return;
    }
    doing_ = "to a fence pole";
    const Walker::Progress progress = walker_.walkTo(*view_, finger_, plan_->approach, view_->poleReaches());
    if (progress == Walker::Progress::Arrived) {
        step_ = PenStep::Hold;
        walker_.hold(*view_, finger_, holdAvoid());
    }
}

// `laying`: whether the farmer lays fence this frame.
void Autopilot::crossLine(double now, bool laying) {
    doing_ = "laying fence";
    if (laying) laying_ = true;
    if (laying_ && !laying) {
        laid_.push_back(plan_->line);
        step_ = PenStep::AwaitRing;
        ringDeadline_ = now + kRingWait;
        walker_.hold(*view_, finger_, holdAvoid());
        return;
    }
    // Through the entry point on the line even when the pole's reach began short of it,
    // so that the fence runs along the line the plan was made for.
    if (!onLine_ && distance(view_->farmerAt(), plan_->entry) < kOnLine) onLine_ = true;
    const Vec2 goal = onLine_ ? plan_->exit : plan_->entry;
    const Walker::Progress progress = walker_.walkTo(*view_, finger_, goal, {}, true);
    if (progress == Walker::Progress::Arrived && !laying_ && onLine_) {
        // Not in the pole's reach after all: plan again.
        step_ = PenStep::Plan;
        plan_.reset();
    }
}

void Autopilot::awaitRing(double now) {
    doing_ = "waiting for the ring";
    walker_.hold(*view_, finger_, holdAvoid());
    if (now > ringDeadline_) {
        step_ = PenStep::Plan;
        plan_.reset();
    }
}

}  // namespace rf::game::autopilot
