#pragma once
// A GLSL program built from its two stages; a stage that does not compile
// is a fault of this code, so it throws with the compiler's words.
#include <epoxy/gl.h>

namespace engine::gl {

GLuint BuildProgram(const char* vertexSource, const char* fragmentSource);

}  // namespace engine::gl
