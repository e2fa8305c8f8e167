/*
 * Compiles a vertex and a fragment shader and links them into one program, whose name the caller
 * then owns. Each failed step reads the driver's log, deletes the object that failed and throws
 * std::logic_error with the log. All of it needs a current OpenGL context.
 */
#include "engine/render/gl/shader.h"

#include <stdexcept>
#include <string>

namespace engine::gl {

namespace {

std::string InfoLog(GLuint object, bool program) {
    GLint length = 0;
    program ? glGetProgramiv(object, GL_INFO_LOG_LENGTH, &length)
            : glGetShaderiv(object, GL_INFO_LOG_LENGTH, &length);
    // GL's length counts the closing null, so the returned text ends in one. With no log, one byte
    // is still kept.
    std::string text(static_cast<std::size_t>(length > 0 ? length : 1), '\0');
    program ? glGetProgramInfoLog(object, length, nullptr, text.data())
            : glGetShaderInfoLog(object, length, nullptr, text.data());
    return text;
}

GLuint Compile(GLenum stage, const char* source) {
    GLuint shader = glCreateShader(stage);
    glShaderSource(shader, 1, &source, nullptr);
    glCompileShader(shader);
    GLint ok = GL_FALSE;
    glGetShaderiv(shader, GL_COMPILE_STATUS, &ok);
    if (!ok) {
        // The log goes with the shader, so it is read before the delete.
        std::string log = InfoLog(shader, false);
        glDeleteShader(shader);
        throw std::logic_error("A shader does not compile: " + log);
    }
    return shader;
}

}  // namespace

GLuint BuildProgram(const char* vertexSource, const char* fragmentSource) {
    GLuint vertex = Compile(GL_VERTEX_SHADER, vertexSource);
    GLuint fragment = Compile(GL_FRAGMENT_SHADER, fragmentSource);
    GLuint program = glCreateProgram();
    glAttachShader(program, vertex);
    glAttachShader(program, fragment);
    glLinkProgram(program);
    // An attached shader is only flagged here; GL frees it together with the program.
    glDeleteShader(vertex);
    glDeleteShader(fragment);
    GLint ok = GL_FALSE;
    glGetProgramiv(program, GL_LINK_STATUS, &ok);
    if (!ok) {
        std::string log = InfoLog(program, true);
        glDeleteProgram(program);
        throw std::logic_error("A shader program does not link: " + log);
    }
    return program;
}

}  // namespace engine::gl
