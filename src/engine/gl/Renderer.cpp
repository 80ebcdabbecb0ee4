#include "engine/gl/Renderer.h"

#include <algorithm>
#include <cmath>
#include <cstring>


#include "engine/core/GameObject.h"
#include "engine/core/Log.h"
#include "engine/core/MathHelpers.h"
#include "engine/core/Scene.h"
#include "engine/render/Camera.h"
#include "engine/render/Frustum.h"
#include "engine/render/Light.h"
#include "engine/render/MeshRenderer.h"
#include "engine/render/ParticleSystem.h"
#include "engine/render/PngFile.h"
#include "engine/render/RenderSettings.h"
#include "engine/render/RenderWorld.h"
#include "engine/render/TextureBuilder.h"
#include "engine/render/TrailRenderer.h"
#include "engine/gl/SoftwareRenderer.h"
#include "engine/gl/Window.h"
#include "engine/ui/Canvas.h"
#include "engine/ui/DisplayGroup.h"
#include "engine/ui/Image.h"
#include "engine/ui/RectTransform.h"
#include "engine/ui/Text.h"
#include "engine/ui/TextLayout.h"
#include "engine/ui/UiSystem.h"

namespace engine {

Renderer::Renderer(Window& window)
    : driver(DrawingDriver::FromEnvironment(IsSoftwareRenderer())),
      window_(window),
      screenLayer_(cache_),
      cameras_(cache_),
      canvases_(screenLayer_) {
    ok_ = cameras_.Init(error_) && screenLayer_.Init(error_);
    if (!ok_) Log::Error("renderer could not start: " + error_);
}

Renderer::~Renderer() = default;

void Renderer::Collect(Scene& scene) {
    RenderWorld& world = RenderWorld::Ensure(scene);
    visible_.world = &world;
    visible_.cameras = world.CamerasByDepth();
    visible_.covers.clear();
    visible_.texts.clear();
    if (const auto* ui = scene.GetSystem<ui::UiSystem>()) {
        for (const ui::Image* image : ui->images())
            if (image->coversScene) visible_.covers.push_back(image);
        visible_.texts.assign(ui->texts().begin(), ui->texts().end());
    }
}

void Renderer::Draw(Scene& scene) {
    stats_ = {};
    width_ = window_.drawableWidth();
    height_ = window_.drawableHeight();
    glViewport(0, 0, width_, height_);
    glDisable(GL_SCISSOR_TEST);
    glDepthMask(GL_TRUE);
    glClearColor(0, 0, 0, 1);
    cache_.gpuMipmaps = !driver.SoftwareShortcuts();
    if (ok_) {
        Collect(scene);
        PrepareFrameGlyphs(scene);
        BeginCameras(scene);
        ClearFrame();
        DrawCameras();
        DrawScreen(scene);
    } else {
        glClear(GL_COLOR_BUFFER_BIT | GL_DEPTH_BUFFER_BIT);
        scene.DispatchOverlay();
    }
    if (++frames_ % 600 == 0) {
        cache_.Sweep();
        canvases_.Sweep();
    }
}

void Renderer::PrepareFrameGlyphs(const Scene& scene) {
    // The font atlas first, while the frame's textures are not yet uploaded: its build briefly
    // holds the whole font file. A text shown this frame with characters the atlas lacks (the
    // language was switched) gets them before it is drawn.
    if (!glyphsPrepared_) PrepareGlyphs(scene);
    for (const ui::Text* text : visible_.texts) screenLayer_.PrepareGlyphs(text->text);
    screenLayer_.keepsCoverage = driver.softwareRasteriser;
    screenLayer_.BuildFontIfDue();
}

void Renderer::BeginCameras(const Scene& scene) {
    static const RenderSettings kDefaults;
    const RenderSettings* settings = scene.GetSystem<RenderSettings>();
    CameraPass::Frame frame;
    frame.width = width_;
    frame.height = height_;
    frame.time = scene.time.time;
    frame.settings = settings ? settings : &kDefaults;
    frame.world = visible_.world;
    frame.driver = driver;
    cameras_.BeginFrame(frame);
}

void Renderer::ClearFrame() {
    if (!driver.SoftwareShortcuts()) {
        // A GPU, a tile-based one above all, wants every frame to begin with a full clear.
        covered_ = {};
        glClear(GL_COLOR_BUFFER_BIT | GL_DEPTH_BUFFER_BIT);
        return;
    }
    covered_ = CoveredRows();
    covered_.byClear = StripsLaidByClear();
    cameras_.SetCoveredRows(covered_.bottom, covered_.top);
    if (covered_.byClear) {
        // A clear of the whole window costs a software rasteriser little; the strip drawn over
        // its rows would cost a full fill of them.
        const Color k = strips_.front().image->color;
        glClearColor(k.r, k.g, k.b, 1);
        glClear(GL_COLOR_BUFFER_BIT | GL_DEPTH_BUFFER_BIT);
        glClearColor(0, 0, 0, 1);
    } else if (!ClearedByFirstCamera()) {
        // A first camera that clears the whole screen makes a clear here one more full-screen fill.
        glClear(GL_COLOR_BUFFER_BIT | GL_DEPTH_BUFFER_BIT);
    }
}

void Renderer::DrawCameras() {
    for (const Camera* cam : visible_.cameras)
        if (!cam->canvasOrder) cameras_.Draw(*cam);
    stats_.cameras = static_cast<int>(visible_.cameras.size());
}

void Renderer::DrawScreen(Scene& scene) {
    screenLayer_.BeginFrame(width_, height_, scene.time.unscaledDeltaTime);
    DrawCanvases(scene);
    if (screenPass) screenPass(scene, screenLayer_);
    {
        OverlayLabel::SinkScope labels(&screenLayer_);
        scene.DispatchOverlay();
    }
    screenLayer_.EndFrame();
    const CameraPass::Counts& c = cameras_.counts();
    stats_.drawCalls += c.drawCalls;
    stats_.meshes = c.meshes;
    stats_.culled = c.culled;
    stats_.particles = c.particles;
    stats_.trails = c.trails;
}

bool Renderer::ClearedByFirstCamera() const {
    for (const Camera* cam : visible_.cameras) {
        if (cam->canvasOrder) continue;
        const Vec4& vp = cam->viewport;
        return cam->clearFlags != CameraClear::DepthOnly && static_cast<int>(vp.x * width_) <= 0 &&
               static_cast<int>(vp.y * height_) <= 0 && static_cast<int>(vp.x * width_) + static_cast<int>(vp.z * width_) >= width_ &&
               static_cast<int>(vp.y * height_) + static_cast<int>(vp.w * height_) >= height_;
    }
    return false;
}

Renderer::Covered Renderer::CoveredRows() {
    Covered c;
    strips_.clear();
    const float w = static_cast<float>(width_), h = static_cast<float>(height_);
    for (const ui::Image* img : visible_.covers) {
        // Only what the screen layer surely paints at full alpha without blending: a plain
        // rectangle, upright, right across the window.
        if (!img->enabled() || img->activePicture() || img->type != ui::Image::Type::Simple) continue;
        if (img->color.a * ui::EffectiveAlpha(img->gameObject()) < 1) continue;
        bool onCanvas = false;  // else nothing draws it
        for (const GameObject* o = &img->gameObject(); o && !onCanvas; o = o->parent()) {
            const auto* canvas = o->GetComponent<ui::Canvas>();
            onCanvas = canvas && canvas->enabled();
        }
        if (!onCanvas) continue;
        const auto* rt = img->gameObject().GetComponent<ui::RectTransform>();
        if (!rt) continue;
        const std::array<Vec2, 4> k = rt->ScreenCorners();  // bottom-left, top-left, top-right, bottom-right
        if (k[0].x != k[1].x || k[2].x != k[3].x || k[0].y != k[3].y || k[1].y != k[2].y) continue;
        if (k[0].x > 0 || k[3].x < w) continue;
        // Rows (counted up from the bottom) whose pixel centres the rectangle holds.
        Strip strip{img, 0, 0};
        if (k[0].y <= 0) strip.bottom = std::clamp(static_cast<int>(std::floor(k[1].y + 0.5f)), 0, height_);
        if (k[1].y >= h) strip.top = std::clamp(height_ - static_cast<int>(std::floor(k[0].y + 0.5f)), 0, height_);
        if (strip.bottom == 0 && strip.top == 0) continue;
        c.bottom = std::max(c.bottom, strip.bottom);
        c.top = std::max(c.top, strip.top);
        strips_.push_back(strip);
    }
    c.bottom = std::clamp(c.bottom, 0, height_);
    c.top = std::clamp(c.top, 0, height_ - c.bottom);
    return c;
}

bool Renderer::StripsLaidByClear() const {
    if (strips_.empty()) return false;
    // A camera among the canvases draws after some of them; its rows are not the clear's.
    for (const Camera* cam : visible_.cameras)
        if (cam->canvasOrder || cameras_.ClearsColour(*cam)) return false;
    const Color k = strips_.front().image->color;
    for (const Strip& s : strips_)
        if (s.image->color.r != k.r || s.image->color.g != k.g || s.image->color.b != k.b) return false;
    return true;
}

// Every text of the first drawn frame, shown or not, is baked before that frame draws, so a
// screen opened later shows no character the font atlas still lacks.
void Renderer::PrepareGlyphs(const Scene& scene) {
    glyphsPrepared_ = true;
    const auto* ui = scene.GetSystem<ui::UiSystem>();
    if (!ui) return;
    ui->ForEachElement(
        [&](const ui::UiElement& e) {
            if (e.text) screenLayer_.PrepareGlyphs(e.text->text);
        },
        true);
}

void Renderer::DrawCanvases(const Scene& scene) {
    CanvasPass::Frame frame;
    frame.width = width_;
    frame.height = height_;
    frame.driver = driver;
    for (const Camera* cam : visible_.cameras)
        if (cam->canvasOrder) frame.between.push_back(cam);
    std::stable_sort(frame.between.begin(), frame.between.end(),
                     [](const Camera* a, const Camera* b) { return *a->canvasOrder < *b->canvasOrder; });
    frame.drawCamera = [&](const Camera& cam) { cameras_.Draw(cam); };
    if (covered_.byClear)
        for (const Strip& s : strips_) frame.laid.push_back({s.image, s.bottom, s.top});
    canvases_.Draw(scene, std::move(frame));
    stats_.ringBands = canvases_.lastFrame().ringBands;
    stats_.bakedSlices = canvases_.lastFrame().bakedSlices;
    stats_.coarseImages = canvases_.lastFrame().coarse;
}

Picture Renderer::ReadPixels() const {
    int w = window_.drawableWidth(), h = window_.drawableHeight();
    Picture pic("Screenshot", 0, 0);
    if (w <= 0 || h <= 0) return pic;
    std::vector<std::uint8_t> raw(static_cast<std::size_t>(w) * h * 4);
    glReadBuffer(GL_BACK);
    glPixelStorei(GL_PACK_ALIGNMENT, 1);
    glReadPixels(0, 0, w, h, GL_RGBA, GL_UNSIGNED_BYTE, raw.data());
    pic.width = w;
    pic.height = h;
    pic.rgba.resize(raw.size());
    const std::size_t row = static_cast<std::size_t>(w) * 4;
    // GL reads bottom row first; pictures keep the top row first.
    for (int y = 0; y < h; ++y) std::memcpy(&pic.rgba[row * y], &raw[row * (h - 1 - y)], row);
    for (std::size_t i = 3; i < pic.rgba.size(); i += 4) pic.rgba[i] = 255;  // the window is opaque
    return pic;
}

bool Renderer::SaveScreenshot(const std::string& path, std::string& error) const {
    Picture pic = ReadPixels();
    if (pic.width <= 0 || pic.height <= 0) {
        error = "the window has no pixels to save";
        return false;
    }
    return PngFile::Write(pic, path, error);
}

}  // namespace engine
