#pragma once
#include <string>

#include "engine/gl/GlHandle.h"

namespace engine {

// A linked vertex + fragment program.
class ShaderProgram {
public:
    // False with `error` holding the compiler's or linker's log.
    bool Build(const char* vertexSource, const char* fragmentSource, std::string& error);
    GLuint id() const { return program_.get(); }
    GLint Uniform(const char* name) const { return glGetUniformLocation(program_.get(), name); }

private:
    GlProgram program_;
};

}  // namespace engine
