#pragma once
// The OpenGL entry points of this folder's .cpp files, and of no header: desktop OpenGL 3.3 core
// through libepoxy, or OpenGL ES 3.0 (WebGL 2) in the browser build. The renderer keeps to the
// calls both share.
#ifdef __EMSCRIPTEN__
#include <GLES3/gl3.h>
#else
#include <epoxy/gl.h>
#endif

namespace rf::gl {

// The current context's version as major * 10 + minor, and whether it is desktop OpenGL (else ES).
#ifdef __EMSCRIPTEN__
inline int contextVersion() { return 30; }  // the page's context is WebGL 2 or nothing
inline bool desktopContext() { return false; }
#else
inline int contextVersion() { return epoxy_gl_version(); }
inline bool desktopContext() { return epoxy_is_desktop_gl(); }
#endif

}  // namespace rf::gl
