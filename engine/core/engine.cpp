#include "engine/core/engine.hpp"

#include <algorithm>

namespace rf {
namespace {

// A frame's sum of durations may fall a rounding error short of a whole step.
constexpr double kStepEpsilon = 1e-9;

}  // namespace

Engine::Engine(std::uint64_t seed) : random_(seed), scene_(std::make_unique<Scene>(*this)) {}

Engine::~Engine() { shutdown(); }

void Engine::frame(double realDt) {
    const double clamped = std::clamp(realDt, 0.0, kMaxFrameTime);
    const double scaled = clamped * timeScale_;
    const auto dt = static_cast<float>(scaled);
    ++time_.frame;
    time_.unscaledDelta = static_cast<float>(clamped);
    time_.realTime += clamped;
    time_.deltaTime = dt;
    time_.time += scaled;  // summed in double so long sessions keep exact waits
    sequences_.setClock(time_.time, time_.frame);

    for (auto& s : subsystems_) s->beginFrame();

    scene_->mergeNewComponents();
    scene_->runFirstFrames(time_.frame);

    physicsSteps(scaled);

    scene_->runFrames(dt);
    sequences_.resumeDue();
    for (auto& s : subsystems_) s->animate(dt);
    scene_->runAfterFrames();

    scene_->endOfFrame(time_.time);
    for (auto& s : subsystems_) s->endOfFrame();
}

void Engine::setTimeScale(float scale) {
    const float clamped = scale < 0.0f ? 0.0f : scale;
    if (clamped == timeScale_) return;
    timeScale_ = clamped;
    trace_.event("time_scale").field("value", static_cast<double>(clamped));
}

void Engine::physicsSteps(double dt) {
    accumulator_ += dt;
    time_.stepsThisFrame = 0;
    // With frames of 0.05 the first runs two steps and leaves 0.01; the next has 0.06 and runs
    // three.
    while (accumulator_ + kStepEpsilon >= kFixedStep) {
        // A clamped frame at time scale 1 needs at most 5 steps, so the cap is met only above a
        // scale of about 1.6.
        if (time_.stepsThisFrame == kMaxStepsPerFrame) {
            accumulator_ = 0.0;  // a long stall drops physics time rather than spiral
            break;
        }
        scene_->runFirstFrames(time_.frame);
        scene_->runPhysicsSteps();
        for (auto& s : subsystems_) s->physicsStep(kFixedStep);
        accumulator_ -= kFixedStep;
        time_.fixedTime += kFixedStep;
        ++time_.stepsThisFrame;
    }
    // A step taken within the epsilon leaves a tiny negative remainder.
    accumulator_ = std::max(accumulator_, 0.0);
}

void Engine::shutdown() {
    if (shutDown_) return;
    shutDown_ = true;
    // No frame: whatever the last teardown sets off (a sequence's guard, a warning) is not traced.
    const Trace::Silence quiet(trace_);
    scene_->destroyEverything();
    sequences_.stopAll();
    for (auto& s : subsystems_) s->shutdown();
}

}  // namespace rf
