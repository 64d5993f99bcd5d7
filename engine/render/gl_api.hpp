#pragma once
// The OpenGL entry points of this folder's .cpp files, and of no header: desktop OpenGL 3.3 core
// through libepoxy, or OpenGL ES 3.0 (WebGL 2) in the browser build. The renderer keeps to the
// calls both share.
#ifdef __EMSCRIPTEN__
#include <GLES3/gl3.h>
#else
#include <epoxy/gl.h>
#endif
