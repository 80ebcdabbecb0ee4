#pragma once

namespace engine {

// What the renderer knows of the driver it draws with, GL-free so that the choices made from it
// can be planned and tested headless. A software rasteriser (Mesa's llvmpipe, SwiftShader) pays
// CPU time for every shaded pixel, texel and small triangle, so some drawing shortcuts pay there
// alone; a GPU, a phone's tile-based one above all, wants the plain path: full clears, mipmaps
// made on the GPU, no CPU bakes, opaque draws sorted by state.
struct DrawingDriver {
    bool softwareRasteriser = false;
    // Off: every shortcut is left out whatever the driver (PURSUIT_PLAIN_DRAWING=1), the
    // reference the shortcuts' frames are compared with.
    bool shortcuts = true;

    bool SoftwareShortcuts() const { return softwareRasteriser && shortcuts; }

    // The environment's switch applied to a driver found by the window.
    static DrawingDriver FromEnvironment(bool softwareRasteriser);
};

}  // namespace engine
