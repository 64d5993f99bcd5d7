/*
 * Asks SDL for the preference folder and copies the path before freeing SDL's string.
 */
#include "engine/platform/user_data_folder.hpp"

#include <SDL.h>

namespace rf {

std::filesystem::path userDataFolder() {
    char* path = SDL_GetPrefPath("ringfence", "Ringfence");
    if (path == nullptr) return {};
    std::filesystem::path folder(path);
    SDL_free(path);
    return folder;
}

}  // namespace rf
