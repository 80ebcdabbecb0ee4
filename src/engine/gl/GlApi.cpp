/*
 * Defines the GL function pointers where the build uses its own loader, and reads the current
 * context's version and extensions. With PURSUIT_GL_OWN the pointers start null, so
 * LoadGlFunctions has to succeed before CurrentGlVersion or HasGlExtension may run; otherwise it
 * only returns true. ParseGlVersion works on text alone and needs no context.
 */
#include "engine/gl/GlApi.h"

#include <SDL.h>

#include <cstdlib>

namespace engine {

#if defined(PURSUIT_GL_OWN)
#define PURSUIT_GL_DEFINE(type, name) type name = nullptr;
PURSUIT_GL_FUNCTIONS(PURSUIT_GL_DEFINE)
#undef PURSUIT_GL_DEFINE

bool LoadGlFunctions(std::string& error) {
    // Fetched again for every context: a driver may hand out other addresses for another one.
#define PURSUIT_GL_LOAD(type, name)                                                 \
    name = reinterpret_cast<type>(SDL_GL_GetProcAddress(#name));                    \
    if (!name) {                                                                    \
        error = "the OpenGL driver lacks " #name;                                   \
        return false;                                                               \
    }
    // Stops at the first name that is missing: pointers earlier in the list are already replaced,
    // later ones keep their old value.
    PURSUIT_GL_FUNCTIONS(PURSUIT_GL_LOAD)
#undef PURSUIT_GL_LOAD
    return true;
}
#else
bool LoadGlFunctions(std::string&) { return true; }
#endif

GlVersion ParseGlVersion(std::string_view s) {
    GlVersion v;
    constexpr std::string_view kEs = "OpenGL ES";
    if (s.starts_with(kEs)) {
        v.es = true;
        s.remove_prefix(kEs.size());
        // "OpenGL ES-CM 1.1" and the like: the profile's name runs to the first space.
        const std::size_t space = s.find(' ');
        s.remove_prefix(space == std::string_view::npos ? s.size() : space);
    }
    while (!s.empty() && s.front() == ' ') s.remove_prefix(1);
    const std::size_t dot = s.find('.');
    if (dot == std::string_view::npos || dot == 0) return {};
    const std::string text(s);
    char* end = nullptr;
    v.major = static_cast<int>(std::strtol(text.c_str(), &end, 10));
    // The major number must end exactly at the dot, so "3x.3" is refused.
    if (end != text.c_str() + dot) return {};
    v.minor = static_cast<int>(std::strtol(text.c_str() + dot + 1, &end, 10));
    if (end == text.c_str() + dot + 1) return {};
    return v;
}

GlVersion CurrentGlVersion() {
    const GLubyte* s = glGetString(GL_VERSION);
    return s ? ParseGlVersion(reinterpret_cast<const char*>(s)) : GlVersion{};
}

bool HasGlExtension(std::string_view name) {
    GLint count = 0;
    glGetIntegerv(GL_NUM_EXTENSIONS, &count);
    for (GLint i = 0; i < count; ++i) {
        const GLubyte* e = glGetStringi(GL_EXTENSIONS, static_cast<GLuint>(i));
        if (e && name == reinterpret_cast<const char*>(e)) return true;
    }
    return false;
}

}  // namespace engine
