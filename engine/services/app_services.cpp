/*
 * Gives analytics a clock that holds the engine by reference, so the engine must outlive it.
 */
#include "engine/services/app_services.hpp"

#include <utility>

#include "engine/core/engine.hpp"

namespace rf {

AppServices::AppServices(const Engine& engine, std::filesystem::path dataFolder)
    : analytics_(std::move(dataFolder), [&engine] { return engine.time().time; }) {}

}  // namespace rf
