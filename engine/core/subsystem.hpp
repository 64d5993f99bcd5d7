#pragma once
// A module that the frame loop calls at fixed points of each frame (input, physics, tweens, the
// preference store). The engine calls its subsystems in the order they were added.

namespace rf {

class Engine;

class Subsystem {
public:
    Subsystem() = default;
    Subsystem(const Subsystem&) = delete;
    Subsystem& operator=(const Subsystem&) = delete;
    virtual ~Subsystem() = default;

    // Step 2: latch this frame's input.
    virtual void beginFrame() {}
    // Step 4, once per fixed step after the components' onPhysicsStep: advance the world and
    // deliver its events.
    virtual void physicsStep(float /*step*/) {}
    // Step 7: advance animations of object properties (tweens), in game time.
    virtual void animate(float /*dt*/) {}
    // Step 9, after deferred destruction: commit what changed during the frame.
    virtual void endOfFrame() {}
    // Engine shutdown: flush anything still pending.
    virtual void shutdown() {}
    // A scene file or a template copy is complete: each of its components has had onCreate and,
    // if live, onEnable. Work that waited for the whole build (a body's shape) is done now.
    virtual void objectsBuilt() {}
};

}  // namespace rf
