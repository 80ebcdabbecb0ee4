#pragma once
#include <string>
#include <string_view>

#include "engine/gl/GlHandle.h"

namespace engine {

// A linked vertex + fragment program. Shader sources are written once, in the GLSL that OpenGL
// 3.3 core and OpenGL ES 3.0 share; Build puts the current context's version line (and, for ES,
// the default precisions) before them.
class ShaderProgram {
public:
    // `defines` (such as "#define TEXTURED\n") go after the version line, before either source.
    // False with `error` holding the compiler's or linker's log.
    bool Build(std::string_view vertexSource, std::string_view fragmentSource, std::string& error,
               std::string_view defines = {});
    GLuint id() const { return program_.get(); }
    GLint Uniform(const char* name) const { return glGetUniformLocation(program_.get(), name); }

    // What every shader starts with on the current context.
    static std::string_view Preamble();

private:
    GlProgram program_;
};

}  // namespace engine
