#pragma once
// The one header the backend reaches OpenGL through; nothing else includes a GL header. The
// build picks how (CMake's PURSUIT_GL_LOADER):
//   PURSUIT_GL_EPOXY   libepoxy, the desktop's default.
//   PURSUIT_GL_OWN     our own loader: the OpenGL ES 3.0 header's types and constants, and one
//                      pointer for each function the backend calls, fetched through
//                      SDL_GL_GetProcAddress once a context is current. ES 3.0's functions are
//                      also OpenGL 3.3's, so it serves both kinds of context; and since its header
//                      declares nothing outside ES 3.0, this build proves the code keeps to that.
//   PURSUIT_GL_DIRECT  the platform's <GLES3/gl3.h> declares the functions (emscripten's does).
#include <string>
#include <string_view>

#if !defined(PURSUIT_GL_EPOXY) && !defined(PURSUIT_GL_OWN) && !defined(PURSUIT_GL_DIRECT)
#if defined(__EMSCRIPTEN__)
#define PURSUIT_GL_DIRECT 1
#else
#define PURSUIT_GL_EPOXY 1
#endif
#endif

#if defined(PURSUIT_GL_EPOXY)
#include <epoxy/gl.h>
// The desktop's own calls (such as glGetTexLevelParameteriv) are within reach: tests may use them
// on a core context.
#define PURSUIT_GL_DESKTOP_CALLS 1
#elif defined(PURSUIT_GL_DIRECT)
#include <GLES3/gl3.h>
#else
#define GL_GLES_PROTOTYPES 0
#include <GLES3/gl3.h>
#endif

// An extension's names (GL_EXT_texture_filter_anisotropic), the same number in both dialects.
#ifndef GL_TEXTURE_MAX_ANISOTROPY_EXT
#define GL_TEXTURE_MAX_ANISOTROPY_EXT 0x84FE
#define GL_MAX_TEXTURE_MAX_ANISOTROPY_EXT 0x84FF
#endif

#if defined(PURSUIT_GL_OWN)
// Every function the backend (and its tests) calls. One missing from the list is a compile error
// where it is called; one the driver lacks fails LoadGlFunctions with its name.
#define PURSUIT_GL_FUNCTIONS(X)                                    \
    X(PFNGLACTIVETEXTUREPROC, glActiveTexture)                     \
    X(PFNGLATTACHSHADERPROC, glAttachShader)                       \
    X(PFNGLBINDBUFFERPROC, glBindBuffer)                           \
    X(PFNGLBINDSAMPLERPROC, glBindSampler)                         \
    X(PFNGLBINDTEXTUREPROC, glBindTexture)                         \
    X(PFNGLBINDVERTEXARRAYPROC, glBindVertexArray)                 \
    X(PFNGLBLENDEQUATIONPROC, glBlendEquation)                     \
    X(PFNGLBLENDFUNCSEPARATEPROC, glBlendFuncSeparate)             \
    X(PFNGLBUFFERDATAPROC, glBufferData)                           \
    X(PFNGLCLEARPROC, glClear)                                     \
    X(PFNGLCLEARCOLORPROC, glClearColor)                           \
    X(PFNGLCOMPILESHADERPROC, glCompileShader)                     \
    X(PFNGLCREATEPROGRAMPROC, glCreateProgram)                     \
    X(PFNGLCREATESHADERPROC, glCreateShader)                       \
    X(PFNGLDELETEBUFFERSPROC, glDeleteBuffers)                     \
    X(PFNGLDELETEPROGRAMPROC, glDeleteProgram)                     \
    X(PFNGLDELETESAMPLERSPROC, glDeleteSamplers)                   \
    X(PFNGLDELETESHADERPROC, glDeleteShader)                       \
    X(PFNGLDELETETEXTURESPROC, glDeleteTextures)                   \
    X(PFNGLDELETEVERTEXARRAYSPROC, glDeleteVertexArrays)           \
    X(PFNGLDEPTHFUNCPROC, glDepthFunc)                             \
    X(PFNGLDEPTHMASKPROC, glDepthMask)                             \
    X(PFNGLDETACHSHADERPROC, glDetachShader)                       \
    X(PFNGLDISABLEPROC, glDisable)                                 \
    X(PFNGLDRAWARRAYSPROC, glDrawArrays)                           \
    X(PFNGLDRAWELEMENTSPROC, glDrawElements)                       \
    X(PFNGLENABLEPROC, glEnable)                                   \
    X(PFNGLENABLEVERTEXATTRIBARRAYPROC, glEnableVertexAttribArray) \
    X(PFNGLFLUSHPROC, glFlush)                                     \
    X(PFNGLFRONTFACEPROC, glFrontFace)                             \
    X(PFNGLGENBUFFERSPROC, glGenBuffers)                           \
    X(PFNGLGENERATEMIPMAPPROC, glGenerateMipmap)                   \
    X(PFNGLGENSAMPLERSPROC, glGenSamplers)                         \
    X(PFNGLGENTEXTURESPROC, glGenTextures)                         \
    X(PFNGLGENVERTEXARRAYSPROC, glGenVertexArrays)                 \
    X(PFNGLGETERRORPROC, glGetError)                               \
    X(PFNGLGETFLOATVPROC, glGetFloatv)                             \
    X(PFNGLGETINTEGERVPROC, glGetIntegerv)                         \
    X(PFNGLGETPROGRAMINFOLOGPROC, glGetProgramInfoLog)             \
    X(PFNGLGETPROGRAMIVPROC, glGetProgramiv)                       \
    X(PFNGLGETSAMPLERPARAMETERFVPROC, glGetSamplerParameterfv)     \
    X(PFNGLGETSAMPLERPARAMETERIVPROC, glGetSamplerParameteriv)     \
    X(PFNGLGETSHADERINFOLOGPROC, glGetShaderInfoLog)               \
    X(PFNGLGETSHADERIVPROC, glGetShaderiv)                         \
    X(PFNGLGETSTRINGPROC, glGetString)                             \
    X(PFNGLGETSTRINGIPROC, glGetStringi)                           \
    X(PFNGLGETTEXPARAMETERIVPROC, glGetTexParameteriv)             \
    X(PFNGLGETUNIFORMLOCATIONPROC, glGetUniformLocation)           \
    X(PFNGLLINKPROGRAMPROC, glLinkProgram)                         \
    X(PFNGLPIXELSTOREIPROC, glPixelStorei)                         \
    X(PFNGLREADBUFFERPROC, glReadBuffer)                           \
    X(PFNGLREADPIXELSPROC, glReadPixels)                           \
    X(PFNGLSAMPLERPARAMETERFPROC, glSamplerParameterf)             \
    X(PFNGLSAMPLERPARAMETERIPROC, glSamplerParameteri)             \
    X(PFNGLSCISSORPROC, glScissor)                                 \
    X(PFNGLSHADERSOURCEPROC, glShaderSource)                       \
    X(PFNGLTEXIMAGE2DPROC, glTexImage2D)                           \
    X(PFNGLTEXPARAMETERFPROC, glTexParameterf)                     \
    X(PFNGLTEXPARAMETERIPROC, glTexParameteri)                     \
    X(PFNGLTEXSUBIMAGE2DPROC, glTexSubImage2D)                     \
    X(PFNGLUNIFORM1FPROC, glUniform1f)                             \
    X(PFNGLUNIFORM1IPROC, glUniform1i)                             \
    X(PFNGLUNIFORM2FPROC, glUniform2f)                             \
    X(PFNGLUNIFORM3FPROC, glUniform3f)                             \
    X(PFNGLUNIFORM3FVPROC, glUniform3fv)                           \
    X(PFNGLUNIFORM4FPROC, glUniform4f)                             \
    X(PFNGLUNIFORMMATRIX3FVPROC, glUniformMatrix3fv)               \
    X(PFNGLUNIFORMMATRIX4FVPROC, glUniformMatrix4fv)               \
    X(PFNGLUSEPROGRAMPROC, glUseProgram)                           \
    X(PFNGLVERTEXATTRIBPOINTERPROC, glVertexAttribPointer)         \
    X(PFNGLVIEWPORTPROC, glViewport)

// In the engine's namespace, where the backend's code calls them unqualified: no symbol of ours
// takes a name the driver's libraries export.
namespace engine {
#define PURSUIT_GL_DECLARE(type, name) extern type name;
PURSUIT_GL_FUNCTIONS(PURSUIT_GL_DECLARE)
#undef PURSUIT_GL_DECLARE
}  // namespace engine
#endif

namespace engine {

// Makes the GL functions callable for the current context: our loader fetches them (false with
// `error` naming the first the driver lacks); with epoxy or the platform's header, nothing to do.
bool LoadGlFunctions(std::string& error);

// What the current context is, from its version string ("OpenGL ES 3.0 ..." or "3.3 (Core ...").
struct GlVersion {
    bool es = false;
    int major = 0, minor = 0;
    bool AtLeast(int wantMajor, int wantMinor) const {
        return major > wantMajor || (major == wantMajor && minor >= wantMinor);
    }
};
GlVersion CurrentGlVersion();
GlVersion ParseGlVersion(std::string_view versionString);

// Whether the current context offers the extension, by its exact name.
bool HasGlExtension(std::string_view name);

}  // namespace engine
