#include "engine/gl/ShaderProgram.h"

#include <vector>

namespace engine {

namespace {

GlShader Compile(GLenum type, const char* source, std::string& error) {
    GlShader s(glCreateShader(type));
    glShaderSource(s.get(), 1, &source, nullptr);
    glCompileShader(s.get());
    GLint ok = 0;
    glGetShaderiv(s.get(), GL_COMPILE_STATUS, &ok);
    if (!ok) {
        GLint len = 0;
        glGetShaderiv(s.get(), GL_INFO_LOG_LENGTH, &len);
        std::vector<char> log(static_cast<std::size_t>(len) + 1, '\0');
        glGetShaderInfoLog(s.get(), len, nullptr, log.data());
        error = std::string(type == GL_VERTEX_SHADER ? "vertex" : "fragment") + " shader: " + log.data();
        return {};
    }
    return s;
}

}  // namespace

bool ShaderProgram::Build(const char* vertexSource, const char* fragmentSource, std::string& error) {
    GlShader vs = Compile(GL_VERTEX_SHADER, vertexSource, error);
    if (!vs) return false;
    GlShader fs = Compile(GL_FRAGMENT_SHADER, fragmentSource, error);
    if (!fs) return false;
    GlProgram p = GlProgram::Create();
    glAttachShader(p.get(), vs.get());
    glAttachShader(p.get(), fs.get());
    glLinkProgram(p.get());
    GLint ok = 0;
    glGetProgramiv(p.get(), GL_LINK_STATUS, &ok);
    if (!ok) {
        GLint len = 0;
        glGetProgramiv(p.get(), GL_INFO_LOG_LENGTH, &len);
        std::vector<char> log(static_cast<std::size_t>(len) + 1, '\0');
        glGetProgramInfoLog(p.get(), len, nullptr, log.data());
        error = std::string("shader link: ") + log.data();
        return false;
    }
    glDetachShader(p.get(), vs.get());
    glDetachShader(p.get(), fs.get());
    program_ = std::move(p);
    return true;
}

}  // namespace engine
