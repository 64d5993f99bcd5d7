#pragma once
// The social-network service. This build ships no social network: initialising it only writes
// "social service initialised (offline)" to the engine log. It keeps the start-up call in one place
// so that a real service can stand behind it later without touching the game.

namespace rf {

class SocialService {
public:
    // True the first time; a later call only logs and returns false.
    bool initialise();
    [[nodiscard]] bool initialised() const { return initialised_; }

private:
    bool initialised_ = false;
};

}  // namespace rf
