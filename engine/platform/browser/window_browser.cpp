#include <SDL.h>

#include "engine/platform/browser/browser_page.hpp"
#include "engine/platform/window_platform.hpp"

namespace rf::window_platform {

// WebGL 2, which is OpenGL ES 3.0, on the page's canvas.
const char* requestContext() {
    SDL_GL_SetAttribute(SDL_GL_CONTEXT_PROFILE_MASK, SDL_GL_CONTEXT_PROFILE_ES);
    SDL_GL_SetAttribute(SDL_GL_CONTEXT_MAJOR_VERSION, 3);
    SDL_GL_SetAttribute(SDL_GL_CONTEXT_MINOR_VERSION, 0);
    return "a WebGL 2 context";
}

std::optional<SafeInsets> safeInsets() { return browser_page::safeInsets(); }

}  // namespace rf::window_platform
