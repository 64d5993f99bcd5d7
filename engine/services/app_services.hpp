#pragma once
// The device-side services the game talks to, as one engine subsystem:
//
//   engine.addSubsystem<AppServices>(engine, dataFolder);          // app start-up
//   if (auto* services = engine.subsystem<AppServices>()) services->analytics().initialise();
//
// Components test for it: an engine without it (most tests) has no analytics and drops haptics.

#include <filesystem>

#include "engine/core/subsystem.hpp"
#include "engine/services/analytics_service.hpp"
#include "engine/services/haptics.hpp"
#include "engine/services/social_service.hpp"

namespace rf {

class Engine;

class AppServices : public Subsystem {
public:
    // `dataFolder` holds the analytics log; empty for none. Analytics events carry the engine's
    // game time.
    AppServices(const Engine& engine, std::filesystem::path dataFolder);

    [[nodiscard]] AnalyticsService& analytics() { return analytics_; }
    [[nodiscard]] SocialService& social() { return social_; }
    [[nodiscard]] Haptics& haptics() { return haptics_; }

private:
    AnalyticsService analytics_;
    SocialService social_;
    Haptics haptics_;
};

}  // namespace rf
