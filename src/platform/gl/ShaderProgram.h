#pragma once

#include "platform/gl/GlHeaders.h"

#include <string>

namespace fg {

/// A linked vertex + fragment program. Sources are written without a `#version` line, in the
/// subset GLSL 3.30 core and GLSL ES 3.00 share (in/out, texture(), layout locations); `build`
/// puts the right version line in front for the context in use.
class ShaderProgram {
public:
    ShaderProgram() = default;
    ~ShaderProgram();
    ShaderProgram(const ShaderProgram&) = delete;
    ShaderProgram& operator=(const ShaderProgram&) = delete;

    /// Compiles and links; on failure returns the compiler's message (prefixed with `label`) and
    /// keeps the program it had. Needs a current GL context.
    std::string build(const std::string& label, const char* vertexSource, const char* fragmentSource);
    bool valid() const { return program_ != 0; }
    GLuint id() const { return program_; }
    void use() const { glUseProgram(program_); }
    /// -1 when the program has no such active uniform.
    GLint uniform(const char* name) const { return glGetUniformLocation(program_, name); }

    /// The version line and precision statements put before every source.
    static const char* preamble();

private:
    GLuint program_ = 0;
};

} // namespace fg
