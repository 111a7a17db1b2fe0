// The OpenGL entry points the renderer draws with: libepoxy on the desktop (3.3 core or GL ES 3.0),
// WebGL 2 through emscripten's GL ES 3.0 headers in the browser.
#pragma once

#ifdef __EMSCRIPTEN__
#include <GLES3/gl3.h>

// GL ES has no polygon mode. The renderer asks for it only under the desktop dialect, which the
// browser never runs, so the call compiles to nothing there.
#define GL_LINE 0x1B01
#define GL_FILL 0x1B02
inline void glPolygonMode(GLenum, GLenum) {}
#else
#include <epoxy/gl.h>
#endif
