#include "app/demo_pilot.hpp"

#include <stdexcept>
#include <string>

#include "app/run_error.hpp"
#include "engine/core/engine.hpp"
#include "game/autopilot/autopilot.hpp"

namespace rf::app {
namespace {

std::unique_ptr<game::autopilot::Autopilot> makeBot(Engine& engine) {
    try {
        return std::make_unique<game::autopilot::Autopilot>(engine);
    } catch (const std::runtime_error& e) {
        throw RunError(std::string("--autopilot plays the game's own scene only: ") + e.what());
    }
}

}  // namespace

DemoPilot::DemoPilot(Engine& engine, int screenWidth, int screenHeight, Feed feed)
    : engine_(engine), bot_(makeBot(engine)), feed_(std::move(feed)) {
    bot_->setScreen(screenWidth, screenHeight);
    bot_->setPlaysOn(true);  // a demo goes on from level to level
}

DemoPilot::~DemoPilot() = default;

void DemoPilot::setScreen(int width, int height) {
    if (bot_) bot_->setScreen(width, height);
}

void DemoPilot::beforeFrame() {
    if (!bot_) return;
    if (!started_) {
        // At the first frame rather than at construction, so that a trace kept in memory from
        // then on has it too.
        started_ = true;
        engine_.trace().event("autopilot").field("on", true);
    }
    for (const game::autopilot::TouchEvent& touch : bot_->think()) {
        const TouchPhase phase = touch.phase;
        fingerDown_ = phase != TouchPhase::Ended;
        fingerAt_ = touch.position;
        feed_({PointerRecord::Kind::Touch, phase, touch.position});
    }
}

void DemoPilot::handBack() {
    if (!bot_) return;
    bot_.reset();
    if (fingerDown_) {
        fingerDown_ = false;
        feed_({PointerRecord::Kind::Touch, TouchPhase::Ended, fingerAt_});
    }
    engine_.trace().event("autopilot").field("on", false);
}

}  // namespace rf::app
