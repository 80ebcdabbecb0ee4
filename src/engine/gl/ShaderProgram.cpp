/*
 * Builds a GL program from a vertex and a fragment body. Build runs each through Compile, which
 * joins the context's preamble, the caller's defines and the body, then links the two. program_ is
 * replaced only after a successful link, so a failed Build keeps the earlier program and leaves
 * the log in error. A GL context must be current, since even the preamble depends on it.
 */
#include "engine/gl/ShaderProgram.h"

#include <vector>

namespace engine {

namespace {

// The two dialects differ in these lines only. ES wants a default precision for floats in a
// fragment shader; highp everywhere keeps both dialects' arithmetic the same.
constexpr std::string_view kCorePreamble = "#version 330 core\n";
constexpr std::string_view kEsPreamble = "#version 300 es\nprecision highp float;\nprecision highp int;\n";

GlShader Compile(GLenum type, std::string_view defines, std::string_view body, std::string& error) {
    GlShader s(glCreateShader(type));
    // GLSL accepts no code ahead of #version, so the preamble must come first and the defines can
    // only follow it.
    const std::string source = std::string(ShaderProgram::Preamble()).append(defines).append(body);
    const char* text = source.c_str();
    glShaderSource(s.get(), 1, &text, nullptr);
    glCompileShader(s.get());
    GLint ok = 0;
    glGetShaderiv(s.get(), GL_COMPILE_STATUS, &ok);
    if (!ok) {
        GLint len = 0;
        glGetShaderiv(s.get(), GL_INFO_LOG_LENGTH, &len);
        // The extra byte keeps the buffer non-empty and zero-terminated even when the reported log
        // length is 0.
        std::vector<char> log(static_cast<std::size_t>(len) + 1, '\0');
        glGetShaderInfoLog(s.get(), len, nullptr, log.data());
        error = std::string(type == GL_VERTEX_SHADER ? "vertex" : "fragment") + " shader: " + log.data();
        return {};
    }
    return s;
}

}  // namespace

std::string_view ShaderProgram::Preamble() { return CurrentGlVersion().es ? kEsPreamble : kCorePreamble; }

bool ShaderProgram::Build(std::string_view vertexSource, std::string_view fragmentSource, std::string& error,
                          std::string_view defines) {
    GlShader vs = Compile(GL_VERTEX_SHADER, defines, vertexSource, error);
    if (!vs) return false;
    GlShader fs = Compile(GL_FRAGMENT_SHADER, defines, fragmentSource, error);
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
    // A shader deleted while still attached lives on until the program goes; detaching lets both
    // be freed now.
    glDetachShader(p.get(), vs.get());
    glDetachShader(p.get(), fs.get());
    program_ = std::move(p);
    return true;
}

}  // namespace engine
