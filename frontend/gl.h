// The OpenGL API of the front end: libepoxy's loader on the desktop, WebGL2 (OpenGL ES 3.0) in
// the browser. The renderer keeps to what both have.
#pragma once

#ifdef __EMSCRIPTEN__
#include <GLES3/gl3.h>
#else
#include <epoxy/gl.h>
#endif
