/*
 * A one-way flag lets the first initialise() succeed and makes later calls return false.
 */
#include "engine/services/social_service.hpp"

#include "engine/core/log.hpp"

namespace rf {

bool SocialService::initialise() {
    if (initialised_) {
        log::debug("social service already initialised");
        return false;
    }
    initialised_ = true;
    log::info("social service initialised (offline)");
    return true;
}

}  // namespace rf
