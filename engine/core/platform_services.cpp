/*
 * Hands out one process-wide instance, built on the first call.
 */
#include "engine/core/platform_services.hpp"

namespace rf {

PlatformServices& PlatformServices::current() {
    static PlatformServices services;
    return services;
}

}  // namespace rf
