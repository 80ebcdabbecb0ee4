#pragma once

namespace engine {

// Whether the current GL context is drawn by a software rasteriser (Mesa's llvmpipe or
// softpipe, SwiftShader, ...). There every sample and texel costs CPU time, so the window leaves
// out multisampling and anisotropic filtering, which a GPU does for next to nothing.
bool IsSoftwareRenderer();

}  // namespace engine
