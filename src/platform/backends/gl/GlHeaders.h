#pragma once
// The OpenGL entry points: libepoxy on the desktop (OpenGL 3.3 core), the browser's WebGL 2 through
// emscripten's OpenGL ES 3.0 headers.

#ifdef __EMSCRIPTEN__
#include <GLES3/gl3.h>
#else
#include <epoxy/gl.h>
#endif
