/*
 * Builds the shared services object on the first call to current().
 */
#include "engine/core/services.hpp"

namespace rf {

PlatformServices& PlatformServices::current() {
    static PlatformServices services;
    return services;
}

}  // namespace rf
