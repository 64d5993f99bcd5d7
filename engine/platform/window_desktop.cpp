/*
 * Asks SDL for an OpenGL 3.3 core context, which must happen before the window is created, and
 * reports no covered strips.
 */
#include <SDL.h>

#include "engine/platform/window_platform.hpp"

namespace rf::window_platform {

const char* requestContext() {
    SDL_GL_SetAttribute(SDL_GL_CONTEXT_PROFILE_MASK, SDL_GL_CONTEXT_PROFILE_CORE);
    SDL_GL_SetAttribute(SDL_GL_CONTEXT_MAJOR_VERSION, 3);
    SDL_GL_SetAttribute(SDL_GL_CONTEXT_MINOR_VERSION, 3);
    return "an OpenGL 3.3 core context";
}

std::optional<SafeInsets> safeInsets() { return std::nullopt; }

}  // namespace rf::window_platform
