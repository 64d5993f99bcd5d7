#pragma once
// The frame loop. Engine::frame(realDt) runs one frame in this order:
//   1. game time advances by realDt × timeScale (realDt clamped to kMaxFrameTime)
//   2. subsystems latch input (beginFrame)
//   3. components not yet started get onFirstFrame
//   4. while a fixed step of game time is due: first frames again, every component's
//      onPhysicsStep, then the subsystems step the world and deliver its events
//   5. onFrame(dt)
//   6. timed sequences whose wait is over resume
//   7. subsystems animate (tweens, in start order)
//   8. onAfterFrame
//   9. deferred and due delayed destruction, then the subsystems' endOfFrame (preference commit)
// A component created during frame N is first called in frame N + 1.

#include <cstdint>
#include <memory>
#include <vector>

#include "engine/core/platform_services.hpp"
#include "engine/core/random.hpp"
#include "engine/core/scene.hpp"
#include "engine/core/sequence.hpp"
#include "engine/core/subsystem.hpp"
#include "engine/core/trace.hpp"

namespace rf {

struct FrameTime {
    double time = 0.0;           // game time at this frame
    float deltaTime = 0.0f;      // this frame's duration in game time
    float unscaledDelta = 0.0f;  // this frame's real duration (after the clamp)
    double realTime = 0.0;       // sum of unscaled durations
    std::uint64_t frame = 0;     // 1 for the first frame; 0 before it
    double fixedTime = 0.0;      // game time of the last physics step
    int stepsThisFrame = 0;
};

class Engine {
public:
    static constexpr float kFixedStep = 0.02f;
    static constexpr double kMaxFrameTime = 0.1;
    static constexpr int kMaxStepsPerFrame = 8;

    explicit Engine(std::uint64_t seed = 1);
    Engine(const Engine&) = delete;
    Engine& operator=(const Engine&) = delete;
    ~Engine();

    void frame(double realDt);
    // Ends the game: every object is destroyed, then subsystems flush (the preference commit).
    // No frame: no component behaviour runs and nothing is traced (Scene::destroyEverything).
    void shutdown();

    [[nodiscard]] Scene& scene() { return *scene_; }
    [[nodiscard]] SequenceScheduler& sequences() { return sequences_; }
    [[nodiscard]] Random& random() { return random_; }
    [[nodiscard]] const FrameTime& time() const { return time_; }
    [[nodiscard]] PlatformServices& services() const { return PlatformServices::current(); }
    [[nodiscard]] Trace& trace() { return trace_; }

    // Stretches game time from the next frame on; 0 freezes it. A change is traced.
    void setTimeScale(float scale);
    [[nodiscard]] float timeScale() const { return timeScale_; }

    template <typename T, typename... Args>
    T& addSubsystem(Args&&... args) {
        auto owned = std::make_unique<T>(std::forward<Args>(args)...);
        T& ref = *owned;
        subsystems_.push_back(std::move(owned));
        return ref;
    }
    // Used by Scene when a build batch has closed (Subsystem::objectsBuilt).
    void objectsBuilt() {
        for (auto& s : subsystems_) s->objectsBuilt();
    }

    template <typename T>
    [[nodiscard]] T* subsystem() const {
        for (const auto& s : subsystems_) {
            if (auto* typed = dynamic_cast<T*>(s.get())) return typed;
        }
        return nullptr;
    }

private:
    void physicsSteps(double dt);

    FrameTime time_;
    float timeScale_ = 1.0f;
    double accumulator_ = 0.0;
    bool shutDown_ = false;
    Random random_;
    Trace trace_{*this};
    SequenceScheduler sequences_;
    std::vector<std::unique_ptr<Subsystem>> subsystems_;
    std::unique_ptr<Scene> scene_;
};

}  // namespace rf
