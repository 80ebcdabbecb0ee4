/*
 * Searches the current context's GL_RENDERER string, case-sensitively, for the names of known
 * software rasterisers.
 */
#include "engine/gl/SoftwareRenderer.h"

#include "engine/gl/GlApi.h"

#include <string_view>

namespace engine {

bool IsSoftwareRenderer() {
    const GLubyte* name = glGetString(GL_RENDERER);
    // Null means the query failed, which counts as not software.
    if (!name) return false;
    const std::string_view renderer(reinterpret_cast<const char*>(name));
    for (std::string_view soft : {"llvmpipe", "softpipe", "SwiftShader", "Software Rasterizer"})
        if (renderer.find(soft) != std::string_view::npos) return true;
    return false;
}

}  // namespace engine
