/*
 * Compiles two shaders behind a shared preamble, links them and keeps the resulting GL program.
 * Failures come back as text starting with the label, and the old program is replaced only after a
 * successful link, so a failed build leaves it usable. build() needs a current GL context.
 */
#include "platform/gl/ShaderProgram.h"

#include <vector>

namespace fg {

namespace {

std::string infoLog(GLuint object, bool isProgram)
{
    GLint length = 0;
    if (isProgram) {
        glGetProgramiv(object, GL_INFO_LOG_LENGTH, &length);
    } else {
        glGetShaderiv(object, GL_INFO_LOG_LENGTH, &length);
    }
    // At least one zeroed byte, so an empty log still reads as an empty string.
    std::vector<char> text(static_cast<std::size_t>(std::max(length, 1)), '\0');
    if (isProgram) {
        glGetProgramInfoLog(object, length, nullptr, text.data());
    } else {
        glGetShaderInfoLog(object, length, nullptr, text.data());
    }
    return std::string(text.data());
}

GLuint compile(GLenum stage, const char* source, std::string& error)
{
    const GLuint shader = glCreateShader(stage);
    // GL joins the parts in order, which puts #version first as GLSL demands; the sources must not
    // bring their own.
    const char* parts[2] = { ShaderProgram::preamble(), source };
    glShaderSource(shader, 2, parts, nullptr);
    glCompileShader(shader);
    GLint ok = GL_FALSE;
    glGetShaderiv(shader, GL_COMPILE_STATUS, &ok);
    if (ok != GL_TRUE) {
        error
            = (stage == GL_VERTEX_SHADER ? "vertex shader: " : "fragment shader: ") + infoLog(shader, false);
        glDeleteShader(shader);
        return 0;
    }
    return shader;
}

} // namespace

ShaderProgram::~ShaderProgram()
{
    // An object that was never built makes no GL call here, so it can be destroyed without a
    // context.
    if (program_ != 0) {
        glDeleteProgram(program_);
    }
}

const char* ShaderProgram::preamble()
{
#ifdef FG_GLES
    return "#version 300 es\nprecision highp float;\n";
#else
    return "#version 330 core\n";
#endif
}

std::string ShaderProgram::build(
    const std::string& label, const char* vertexSource, const char* fragmentSource)
{
    std::string error;
    const GLuint vs = compile(GL_VERTEX_SHADER, vertexSource, error);
    if (vs == 0) {
        return label + ": " + error;
    }
    const GLuint fs = compile(GL_FRAGMENT_SHADER, fragmentSource, error);
    if (fs == 0) {
        glDeleteShader(vs);
        return label + ": " + error;
    }
    const GLuint program = glCreateProgram();
    glAttachShader(program, vs);
    glAttachShader(program, fs);
    glLinkProgram(program);
    // Attached shaders are only flagged and go with the program, so this serves both outcomes of
    // the link.
    glDeleteShader(vs);
    glDeleteShader(fs);
    GLint ok = GL_FALSE;
    glGetProgramiv(program, GL_LINK_STATUS, &ok);
    if (ok != GL_TRUE) {
        error = label + ": link: " + infoLog(program, true);
        glDeleteProgram(program);
        return error;
    }
    if (program_ != 0) {
        glDeleteProgram(program_);
    }
    program_ = program;
    return {};
}

} // namespace fg
