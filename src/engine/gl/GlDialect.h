#pragma once

namespace engine {

// The kind of OpenGL context the window asks for: desktop 3.3 core, or OpenGL ES 3.0, which is
// also what a browser's WebGL2 is. The backend's shaders and calls are the same on both.
enum class GlDialect { Core, Es };

}  // namespace engine
