#pragma once
// Bare Bullet stepping a recorded world: the objects join and leave in the frames they did, the
// colliders that moved nodes carry are placed by composing the level tree, parent by parent, and
// each dynamic body is given the state the game left it in (pose, velocities, sleep), all before
// the frame's steps. Nothing else: no components, events or write-back.

#include <memory>

#include "world_recording.hpp"

namespace rf::bench {

class BareWorld {
public:
    explicit BareWorld(const WorldRecording& recording);
    ~BareWorld();
    BareWorld(const BareWorld&) = delete;
    BareWorld& operator=(const BareWorld&) = delete;

    // Applies the recorded frame's changes and runs its steps.
    void frame(std::size_t index);
    [[nodiscard]] int objectCount() const;

private:
    struct State;
    const WorldRecording& recording_;
    std::unique_ptr<State> state_;
};

}  // namespace rf::bench
