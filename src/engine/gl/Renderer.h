#pragma once
#include <array>
#include <cstdint>
#include <functional>
#include <memory>
#include <string>
#include <vector>

#include "engine/core/MathTypes.h"
#include "engine/core/Picture.h"
#include "engine/render/DrawingDriver.h"
#include "engine/gl/CameraPass.h"
#include "engine/gl/CanvasPass.h"
#include "engine/gl/GlHandle.h"
#include "engine/gl/GpuCache.h"
#include "engine/gl/ScreenLayer.h"
#include "engine/ui/Image.h"

namespace engine {

class Scene;
class Window;
class Camera;
class Component;
class Light;
class MeshRenderer;
class ParticleSystem;
class TrailRenderer;
class Material;
class RenderSettings;
class RenderWorld;
namespace ui {
class Image;
class Text;
struct UiElement;
}

// Draws a Scene into its Window with OpenGL 3.3. The windowed loop calls, each frame:
//
//   window->PumpEvents(scene);        // input and screen size
//   scene.RunFrame(dt);
//   renderer.Draw(scene);             // 3D, then the screen layer; runs scene.DispatchOverlay()
//   renderer.SaveScreenshot(path, e); // optional, before Present: reads the back buffer
//   window->Present();
//   scene.EndFrame();
//
// The frame: the first clear (or none, see ClearFrame), every camera without a canvasOrder in
// increasing depth (CameraPass: clear, meshes, sky, particles, trails), then the screen layer
// (CanvasPass: every canvas's images and texts in the UI system's draw order, with the cameras
// that have a canvasOrder drawn between the canvases), then the overlay labels of the
// components' OnOverlay hooks. Headless runs never make a Renderer, so nothing here is needed
// for the game to run without a GPU. A Renderer must be destroyed before its Window (its GL
// objects need the context).
class Renderer {
public:
    explicit Renderer(Window& window);
    ~Renderer();
    Renderer(const Renderer&) = delete;
    Renderer& operator=(const Renderer&) = delete;

    // False when the shaders failed to build; Draw then only clears the screen.
    bool ok() const { return ok_; }
    const std::string& error() const { return error_; }

    void Draw(Scene& scene);

    // Found from the context at start; tests set it to draw a frame as another driver would.
    DrawingDriver driver;

    // The drawn frame, top row first. Call after Draw and before the window presents.
    Picture ReadPixels() const;
    bool SaveScreenshot(const std::string& path, std::string& error) const;

    // Extra screen drawing after the canvases and before the overlay labels (developer tools).
    std::function<void(Scene&, ScreenLayer&)> screenPass;
    ScreenLayer& screenLayer() { return screenLayer_; }

    struct Stats {
        int cameras = 0;
        int drawCalls = 0;
        int meshes = 0;  // mesh slots drawn in colour
        int culled = 0;  // mesh renderers a camera could not see
        int particles = 0;
        int trails = 0;
        int ringBands = 0;  // screen images drawn as the band round their clear middle
        int bakedSlices = 0;  // sliced screen images drawn as one baked quad (SliceBakes)
        int coarseImages = 0;  // soft pictures drawn from their colours at a grid's corners
    };
    const Stats& lastFrame() const { return stats_; }
    // Rows at the bottom and the top of the window that this frame's cameras left to the
    // images covering them (ui::Image::coversScene).
    struct Covered {
        int bottom = 0, top = 0;
        // The strips are one colour and no camera of the frame clears colour: the frame's first
        // clear lays them, and the screen layer leaves their fills out.
        bool byClear = false;
    };
    Covered coveredRows() const { return covered_; }

private:
    // What the frame draws, from the scene's render world and UI system.
    struct Visible {
        const RenderWorld* world = nullptr;
        std::vector<Camera*> cameras;  // by depth
        std::vector<const ui::Image*> covers;  // images with coversScene
        std::vector<const ui::Text*> texts;
    };
    void Collect(Scene& scene);
    bool ClearedByFirstCamera() const;
    // Sets strips_ to the covers that leave rows to the screen layer.
    Covered CoveredRows();
    bool StripsLaidByClear() const;
    void PrepareFrameGlyphs(const Scene& scene);
    void BeginCameras(const Scene& scene);
    // The frame's first clear, and the rows the cameras leave to the screen layer.
    void ClearFrame();
    void DrawCameras();
    void DrawScreen(Scene& scene);
    void DrawCanvases(const Scene& scene);
    void PrepareGlyphs(const Scene& scene);

    Window& window_;
    GpuCache cache_;
    ScreenLayer screenLayer_;
    bool ok_ = false;
    bool glyphsPrepared_ = false;
    std::string error_;

    CameraPass cameras_;
    Visible visible_;
    Stats stats_;
    Covered covered_;
    // A cover counted in covered_, with the rows it holds at the bottom and at the top.
    struct Strip {
        const ui::Image* image;
        int bottom, top;
    };
    std::vector<Strip> strips_;
    CanvasPass canvases_;
    std::uint64_t frames_ = 0;
    int width_ = 0, height_ = 0;
};

}  // namespace engine
