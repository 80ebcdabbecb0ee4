// Compiled only by the test that checks the fence around OpenGL: with the game's include path,
// this must not build.
#include <epoxy/gl.h>

int NoGlProbe() { return GL_TRUE; }
