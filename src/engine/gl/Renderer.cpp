#include "engine/gl/Renderer.h"

#include <algorithm>
#include <cmath>
#include <cstring>

#include <glm/gtc/matrix_inverse.hpp>
#include <glm/gtc/type_ptr.hpp>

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

namespace {

// The one lit material model of the meshes, particles and trails. A software rasteriser runs
// every branch of a fragment shader for every pixel, so nearly all of it is worked out per vertex:
// the lighting (the low-poly meshes have a normal per face, so this loses nothing), the emission
// and the fog (by view depth; the ground is cut into triangles small against the fog's range).
// A pixel of an untextured material is then one interpolated colour, and of a textured one a
// texture read, a multiply and an add. A triangle whose corners come out the same colour (a
// face of a low-poly mesh with no fog in view) takes the FLAT_FACES build, which spares even
// that interpolation.
const char* kMainVertex = R"(
layout(location = 0) in vec3 aPos;
layout(location = 1) in vec3 aNormal;
layout(location = 2) in vec2 aUv;
layout(location = 3) in vec4 aColor;
uniform mat4 uModel;
uniform mat4 uViewProjection;
uniform mat3 uNormalMatrix;
uniform vec4 uTexST;  // xy scale, zw offset
uniform vec4 uColor;
uniform vec3 uEmission;
uniform int uLit;
uniform vec3 uLightDir;    // the way the light travels
uniform vec3 uLightColor;
uniform vec3 uAmbient;
uniform int uFog;
uniform vec3 uFogColor;
uniform vec2 uFogRange;
uniform vec3 uCameraPos;
uniform vec3 uCameraForward;
#ifdef TEXTURED
out vec2 vUv;
out vec4 vMul;  // the texture's colour times this, plus vAdd
out vec3 vAdd;
#elif defined(FLAT_FACES)
flat out vec4 vColor;
#else
out vec4 vColor;
#endif
void main() {
    vec4 world = uModel * vec4(aPos, 1.0);
    vec4 tint = uColor * aColor;
    vec3 light = vec3(1.0);
    if (uLit == 1) {
        float facing = max(dot(normalize(uNormalMatrix * aNormal), -uLightDir), 0.0);
        light = uAmbient + uLightColor * facing;
    }
    float fog = uFog == 1 ? clamp((dot(world.xyz - uCameraPos, uCameraForward) - uFogRange.x) /
                                  max(uFogRange.y - uFogRange.x, 0.001), 0.0, 1.0)
                          : 0.0;
    vec3 mul = tint.rgb * light * (1.0 - fog), add = uEmission * (1.0 - fog) + uFogColor * fog;
#ifdef TEXTURED
    vUv = aUv * uTexST.xy + uTexST.zw;
    vMul = vec4(mul, tint.a);
    vAdd = add;
#else
    vColor = vec4(mul + add, tint.a);
#endif
    gl_Position = uViewProjection * world;
}
)";

const char* kMainFragment = R"(
#ifdef TEXTURED
in vec2 vUv;
in vec4 vMul;
in vec3 vAdd;
uniform sampler2D uTexture;
#elif defined(FLAT_FACES)
flat in vec4 vColor;
#else
in vec4 vColor;
#endif
out vec4 fragColor;
void main() {
#ifdef TEXTURED
    vec4 t = texture(uTexture, vUv);
    fragColor = vec4(t.rgb * vMul.rgb + vAdd, t.a * vMul.a);
#else
    fragColor = vColor;
#endif
}
)";

const char* kSkyVertex = R"(#version 330 core
uniform mat4 uInvViewProjection;  // of the camera's rotation only
out vec3 vDir;
void main() {
    // One triangle that covers the screen, on the far plane. The view ray is affine across
    // the screen, so it is worked out per corner and interpolated.
    vec2 p = vec2(gl_VertexID == 1 ? 3.0 : -1.0, gl_VertexID == 2 ? 3.0 : -1.0);
    vec4 far = uInvViewProjection * vec4(p, 1.0, 1.0);
    vDir = far.xyz / far.w;
    gl_Position = vec4(p, 1.0, 1.0);
}
)";

const char* kSkyFragment = R"(#version 330 core
in vec3 vDir;
uniform sampler2D uTexture;
uniform vec4 uColor;
uniform float uRotation;          // radians about +y
out vec4 fragColor;
const float PI = 3.14159265;
void main() {
    vec3 d = normalize(vDir);
    float c = cos(uRotation), s = sin(uRotation);
    vec3 r = vec3(c * d.x - s * d.z, d.y, s * d.x + c * d.z);
    float u = fract(atan(r.x, r.z) / (2.0 * PI));
    float v = 0.5 + asin(clamp(r.y, -1.0, 1.0)) / PI;
    // Level 0 only: the heading wraps at u = 1, where derivatives would pick a tiny mip.
    fragColor = textureLod(uTexture, vec2(u, v), 0.0) * uColor;
}
)";

Color Mix(Color a, Color b, float t) {
    return {a.r + (b.r - a.r) * t, a.g + (b.g - a.g) * t, a.b + (b.b - a.b) * t, a.a + (b.a - a.a) * t};
}

GpuVertex MakeVertex(const Vec3& p, const Vec2& uv, const Color& c) {
    return {{p.x, p.y, p.z}, {0, 0, 0}, {uv.x, uv.y}, {c.r, c.g, c.b, c.a}};
}

}  // namespace

Renderer::Renderer(Window& window)
    : driver(DrawingDriver::FromEnvironment(IsSoftwareRenderer())), window_(window), screenLayer_(cache_), canvases_(screenLayer_) {
    ok_ = BuildShaders() && screenLayer_.Init(error_);
    if (!ok_) Log::Error("renderer could not start: " + error_);

    defaultMaterial_ = std::make_shared<Material>("Default", MaterialKind::Lit);
    defaultMaterial_->color = Color(1, 0, 1, 1);  // a missing material shows up plainly
    particleMaterial_ = std::make_shared<Material>("Particle", MaterialKind::Unlit);
    particleMaterial_->mainTexture = TextureBuilder::SoftDot(32);
    particleMaterial_->transparent = true;
    trailMaterial_ = std::make_shared<Material>("Trail", MaterialKind::Unlit);
    trailMaterial_->transparent = true;
}

Renderer::~Renderer() = default;

bool Renderer::BuildShaders() {
    const char* defines[3] = {"", "#define TEXTURED\n", "#define FLAT_FACES\n"};
    for (int kind = 0; kind < 3; ++kind) {
        const std::string head = std::string("#version 330 core\n") + defines[kind];
        MainProgram& m = mains_[kind];
        if (!m.program.Build((head + kMainVertex).c_str(), (head + kMainFragment).c_str(), error_)) return false;
        auto at = [&](const char* name) { return m.program.Uniform(name); };
        m.u = {at("uModel"),     at("uViewProjection"), at("uNormalMatrix"), at("uTexST"),      at("uTexture"),
               at("uColor"),     at("uEmission"),       at("uLit"),          at("uLightDir"),   at("uLightColor"),
               at("uAmbient"),   at("uFog"),            at("uFogColor"),     at("uFogRange"),   at("uCameraPos"),
               at("uCameraForward")};
    }
    if (!sky_.Build(kSkyVertex, kSkyFragment, error_)) return false;
    us_ = {sky_.Uniform("uInvViewProjection"), sky_.Uniform("uTexture"), sky_.Uniform("uColor"), sky_.Uniform("uRotation")};

    repeatSampler_ = GlSampler::Create();
    GpuCache::ConfigureRepeatSampler(repeatSampler_.get());

    emptyVao_ = GlVertexArray::Create();
    dynamicVao_ = GlVertexArray::Create();
    dynamicVbo_ = GlBuffer::Create();
    dynamicIbo_ = GlBuffer::Create();
    glBindVertexArray(dynamicVao_.get());
    glBindBuffer(GL_ARRAY_BUFFER, dynamicVbo_.get());
    glBindBuffer(GL_ELEMENT_ARRAY_BUFFER, dynamicIbo_.get());
    GpuCache::DescribeVertexLayout();
    glBindVertexArray(0);
    return true;
}

Renderer::Drawn Renderer::DrawnKind(const Component& c) {
    auto [it, added] = drawnKinds_.try_emplace(&typeid(c), Drawn::Nothing);
    if (added) {
        const Component* p = &c;
        it->second = dynamic_cast<const MeshRenderer*>(p)     ? Drawn::Mesh
                     : dynamic_cast<const ParticleSystem*>(p) ? Drawn::Particles
                     : dynamic_cast<const TrailRenderer*>(p)  ? Drawn::Trail
                     : dynamic_cast<const Camera*>(p)         ? Drawn::Camera
                     : dynamic_cast<const Light*>(p)          ? Drawn::Light
                     : dynamic_cast<const ui::Image*>(p)      ? Drawn::Image
                     : dynamic_cast<const ui::Text*>(p)       ? Drawn::Text
                                                              : Drawn::Nothing;
    }
    return it->second;
}

void Renderer::Collect(const Scene& scene) {
    visible_.cameras.clear();
    visible_.meshes.clear();
    visible_.particleSystems.clear();
    visible_.trails.clear();
    visible_.covers.clear();
    visible_.texts.clear();
    visible_.light = nullptr;
    std::vector<GameObject*> stack;
    auto roots = scene.Roots();
    stack.assign(roots.rbegin(), roots.rend());
    while (!stack.empty()) {
        GameObject* o = stack.back();
        stack.pop_back();
        if (!o->activeInHierarchy() || o->IsDestroyed()) continue;
        for (const auto& c : o->components()) {
            if (!c->enabled() || !c->IsAlive()) continue;
            Component* p = c.get();
            switch (DrawnKind(*p)) {
                case Drawn::Mesh: visible_.meshes.push_back(static_cast<MeshRenderer*>(p)); break;
                case Drawn::Particles: visible_.particleSystems.push_back(static_cast<ParticleSystem*>(p)); break;
                case Drawn::Trail: visible_.trails.push_back(static_cast<TrailRenderer*>(p)); break;
                case Drawn::Camera: visible_.cameras.push_back(static_cast<Camera*>(p)); break;
                case Drawn::Light:
                    if (!visible_.light) visible_.light = static_cast<Light*>(p);
                    break;
                case Drawn::Image:
                    if (static_cast<const ui::Image*>(p)->coversScene) visible_.covers.push_back(static_cast<ui::Image*>(p));
                    break;
                case Drawn::Text: visible_.texts.push_back(static_cast<const ui::Text*>(p)); break;
                case Drawn::Nothing: break;
            }
        }
        const auto& children = o->children();
        for (auto it = children.rbegin(); it != children.rend(); ++it) stack.push_back(*it);
    }
    std::stable_sort(visible_.cameras.begin(), visible_.cameras.end(),
                     [](const Camera* a, const Camera* b) { return a->depth < b->depth; });
}

void Renderer::Draw(Scene& scene) {
    stats_ = {};
    width_ = window_.drawableWidth();
    height_ = window_.drawableHeight();
    glViewport(0, 0, width_, height_);
    glDisable(GL_SCISSOR_TEST);
    glDepthMask(GL_TRUE);
    glClearColor(0, 0, 0, 1);

    if (ok_) {
        Collect(scene);
        // The font atlas first, while the frame's textures are not yet uploaded: its build
        // briefly holds the whole font file. A text shown this frame with characters the atlas
        // lacks (the language was switched) gets them before it is drawn.
        if (!glyphsPrepared_) PrepareGlyphs(scene);
        for (const ui::Text* text : visible_.texts) screenLayer_.PrepareGlyphs(text->text);
        screenLayer_.BuildFontIfDue();
        covered_ = CoveredRows();
        covered_.byClear = StripsLaidByClear();
        if (covered_.byClear) {
            // A clear of the whole window costs a software rasteriser little; the strip drawn
            // over its rows would cost a full fill of them.
            const Color k = strips_.front().image->color;
            glClearColor(k.r, k.g, k.b, 1);
            glClear(GL_COLOR_BUFFER_BIT | GL_DEPTH_BUFFER_BIT);
            glClearColor(0, 0, 0, 1);
        } else if (!ClearedByFirstCamera()) {
            // A first camera that clears the whole screen makes a clear here one more full-screen fill.
            glClear(GL_COLOR_BUFFER_BIT | GL_DEPTH_BUFFER_BIT);
        }
        static const RenderSettings kDefaults;
        const RenderSettings* settings = scene.GetSystem<RenderSettings>();
        const RenderSettings& look = settings ? *settings : kDefaults;
        for (const Camera* cam : visible_.cameras)
            if (!cam->canvasOrder) DrawCamera(*cam, look, scene.time.time, width_, height_);
        stats_.cameras = static_cast<int>(visible_.cameras.size());

        screenLayer_.BeginFrame(width_, height_, scene.time.unscaledDeltaTime);
        DrawCanvases(scene, look);
        if (screenPass) screenPass(scene, screenLayer_);
        {
            OverlayLabel::SinkScope labels(&screenLayer_);
            scene.DispatchOverlay();
        }
        screenLayer_.EndFrame();
    } else {
        glClear(GL_COLOR_BUFFER_BIT | GL_DEPTH_BUFFER_BIT);
        scene.DispatchOverlay();
    }
    if (++frames_ % 600 == 0) {
        cache_.Sweep();
        canvases_.Sweep();
    }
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

bool Renderer::ClearsColour(const Camera& camera) const {
    const Vec4& vp = camera.viewport;
    const int w = static_cast<int>(vp.z * width_), h = static_cast<int>(vp.w * height_);
    if (w <= 0 || h <= 0 || camera.clearFlags == CameraClear::DepthOnly) return false;
    return !camera.PaintedGroundDepth(static_cast<float>(w) / static_cast<float>(h));
}

bool Renderer::StripsLaidByClear() const {
    if (strips_.empty()) return false;
    // A camera among the canvases draws after some of them; its rows are not the clear's.
    for (const Camera* cam : visible_.cameras)
        if (cam->canvasOrder || ClearsColour(*cam)) return false;
    const Color k = strips_.front().image->color;
    for (const Strip& s : strips_)
        if (s.image->color.r != k.r || s.image->color.g != k.g || s.image->color.b != k.b) return false;
    return true;
}

void Renderer::DrawCamera(const Camera& camera, const RenderSettings& settings, double time, int width, int height) {
    const Vec4& vp = camera.viewport;
    int x = static_cast<int>(vp.x * width), y = static_cast<int>(vp.y * height);
    int w = static_cast<int>(vp.z * width), h = static_cast<int>(vp.w * height);
    if (w <= 0 || h <= 0) return;
    glViewport(x, y, w, h);
    glScissor(x, y, w, h);
    glEnable(GL_SCISSOR_TEST);
    glDepthMask(GL_TRUE);
    const std::optional<float> groundDepth = camera.PaintedGroundDepth(static_cast<float>(w) / static_cast<float>(h));
    if (camera.clearFlags == CameraClear::DepthOnly || groundDepth) {
        glClear(GL_DEPTH_BUFFER_BIT);
    } else {
        Color bg = camera.backgroundColor;
        glClearColor(bg.r, bg.g, bg.b, 1);
        glClear(GL_COLOR_BUFFER_BIT | GL_DEPTH_BUFFER_BIT);
    }
    if (!camera.canvasOrder) {
        // The rows an opaque strip of the screen layer will cover: after the clear, which
        // stays one fast fill of the whole view.
        const int from = std::max(y, covered_.bottom), to = std::min(y + h, height - covered_.top);
        if (to <= from) {
            glDisable(GL_SCISSOR_TEST);
            glViewport(0, 0, width, height);
            return;
        }
        glScissor(x, from, w, to - from);
    }

    CameraView view;
    view.view = camera.ViewMatrix();
    view.projection = camera.ProjectionMatrix(static_cast<float>(w) / static_cast<float>(h));
    view.viewProjection = view.projection * view.view;
    Mat4 pose = glm::inverse(view.view);
    view.position = Vec3(pose[3]);
    view.right = math::Normalized(Vec3(pose[0]));
    view.up = math::Normalized(Vec3(pose[1]));
    view.time = time;

    // Meshes and the dynamic geometry share the two main programs and the repeat sampler.
    Vec3 lightDir(0, -1, 0), lightColor(0, 0, 0);
    if (visible_.light) {
        lightDir = visible_.light->transform().forward();
        Color c = visible_.light->color;
        lightColor = Vec3(c.r, c.g, c.b) * visible_.light->intensity;
    }
    const Vec3 forward = math::Normalized(Vec3(pose[2]));  // a camera looks along its +z
    // Fog starts some way off; a view that ends on the ground nearer than that shows none of it.
    fogInView_ = settings.fog && !(groundDepth && *groundDepth <= settings.fogStartDistance);
    for (MainProgram& m : mains_) {
        glUseProgram(m.program.id());
        glUniformMatrix4fv(m.u.viewProjection, 1, GL_FALSE, glm::value_ptr(view.viewProjection));
        glUniform3fv(m.u.lightDir, 1, glm::value_ptr(lightDir));
        glUniform3fv(m.u.lightColor, 1, glm::value_ptr(lightColor));
        Color amb = settings.ambientLight;
        glUniform3f(m.u.ambient, amb.r, amb.g, amb.b);
        glUniform1i(m.u.fog, fogInView_ ? 1 : 0);
        glUniform3f(m.u.fogColor, settings.fogColor.r, settings.fogColor.g, settings.fogColor.b);
        glUniform2f(m.u.fogRange, settings.fogStartDistance, settings.fogEndDistance);
        glUniform3fv(m.u.cameraPos, 1, glm::value_ptr(view.position));
        glUniform3fv(m.u.cameraForward, 1, glm::value_ptr(forward));
        glUniform1i(m.u.texture, 0);
    }
    current_ = nullptr;
    glActiveTexture(GL_TEXTURE0);
    glBindSampler(0, repeatSampler_.get());

    glEnable(GL_DEPTH_TEST);
    glDepthFunc(GL_LEQUAL);
    glFrontFace(GL_CW);  // meshes wind so that Cross(b - a, c - a) is the outward normal
    glDisable(GL_BLEND);

    // What the camera can see: opaque slots nearest first, so that the depth test throws out a
    // covered pixel before it is shaded (a software rasteriser pays for every shaded pixel, and
    // a depth-only pass first would cost it one more pass over the screen), and transparent
    // slots farthest first.
    const Frustum frustum = Frustum::FromViewProjection(view.viewProjection);
    opaque_.clear();
    blended_.clear();
    for (MeshRenderer* r : visible_.meshes) {
        if (!camera.DrawsLayer(r->layer) || !r->mesh || r->mesh->indices.empty()) continue;
        const Mat4 model = r->transform().localToWorldMatrix();
        const Bounds world = Frustum::WorldBounds(cache_.LocalBounds(r->mesh), model);
        if (!frustum.Intersects(world) || world.max.y < camera.cullBelow) {
            ++stats_.culled;
            continue;
        }
        const float nearest = glm::distance(view.position, glm::clamp(view.position, world.min, world.max));
        if (r->sharedMaterials.empty()) {
            opaque_.push_back({r, defaultMaterial_.get(), model, nearest});
            continue;
        }
        for (const MaterialPtr& m : r->sharedMaterials) {
            const Material* mat = m ? m.get() : defaultMaterial_.get();
            if (mat->transparent)
                blended_.push_back({r, mat, model, glm::distance(view.position, r->transform().position())});
            else
                opaque_.push_back({r, mat, model, nearest});
        }
    }
    // Stable: the slots of one renderer keep their order, so a layered pass still goes on top.
    std::stable_sort(opaque_.begin(), opaque_.end(), [](const Slot& a, const Slot& b) {
        if (a.material->drawOrder != b.material->drawOrder) return a.material->drawOrder < b.material->drawOrder;
        return a.distance < b.distance;
    });
    std::stable_sort(blended_.begin(), blended_.end(), [](const Slot& a, const Slot& b) { return a.distance > b.distance; });

    for (const Slot& o : opaque_) DrawMesh(*o.renderer, *o.material, o.model);

    if (camera.clearFlags == CameraClear::Skybox && settings.skybox && settings.skybox->kind == MaterialKind::Sky)
        DrawSky(*settings.skybox, view);

    glEnable(GL_BLEND);
    glBlendFuncSeparate(GL_SRC_ALPHA, GL_ONE_MINUS_SRC_ALPHA, GL_ONE, GL_ONE_MINUS_SRC_ALPHA);
    glDepthMask(GL_FALSE);
    for (const Slot& b : blended_) DrawMesh(*b.renderer, *b.material, b.model);

    Mat4 identity(1.0f);
    glm::mat3 identity3(1.0f);
    for (MainProgram& m : mains_) {
        glUseProgram(m.program.id());
        glUniformMatrix4fv(m.u.model, 1, GL_FALSE, glm::value_ptr(identity));
        glUniformMatrix3fv(m.u.normalMatrix, 1, GL_FALSE, glm::value_ptr(identity3));
    }
    current_ = nullptr;
    glDisable(GL_CULL_FACE);
    for (const ParticleSystem* ps : visible_.particleSystems)
        if (camera.DrawsLayer(ps->layer)) DrawParticles(*ps, view);
    for (const TrailRenderer* t : visible_.trails)
        if (camera.DrawsLayer(t->layer)) DrawTrail(*t, view);

    glDepthMask(GL_TRUE);
    glDisable(GL_BLEND);
    glDisable(GL_SCISSOR_TEST);
    glBindSampler(0, 0);
    glViewport(0, 0, width, height);
}

const Renderer::MainProgram& Renderer::SetMaterial(const Material& material, bool lit, bool uniformFaces) {
    const GLuint texture = cache_.Texture(material.mainTexture);
    const bool textured = texture != cache_.WhiteTexture();
    // Per-vertex fog differs between a face's corners, so a flat face needs none in view.
    const MainProgram& m = mains_[textured ? 1 : uniformFaces && !fogInView_ ? kFlatFaces : 0];
    if (current_ != &m) {
        glUseProgram(m.program.id());
        current_ = &m;
    }
    Color c = material.color;
    glUniform4f(m.u.color, c.r, c.g, c.b, c.a);
    Color e = material.EffectiveEmission();
    glUniform3f(m.u.emission, e.r, e.g, e.b);
    glUniform4f(m.u.texST, material.textureScale.x, material.textureScale.y, material.textureOffset.x, material.textureOffset.y);
    glUniform1i(m.u.lit, lit && material.kind == MaterialKind::Lit ? 1 : 0);
    glBindTexture(GL_TEXTURE_2D, texture);
    return m;
}

void Renderer::SetFaces(const Mat4& model, const Material& material) {
    // A mirrored model (one negative scale) flips its winding.
    bool mirrored = glm::determinant(glm::mat3(model)) < 0;
    glFrontFace(mirrored ? GL_CCW : GL_CW);
    if (material.doubleSided)
        glDisable(GL_CULL_FACE);
    else
        glEnable(GL_CULL_FACE);
}

void Renderer::DrawMesh(MeshRenderer& renderer, const Material& material, const Mat4& model) {
    const GpuCache::MeshEntry& gpu = cache_.Get(renderer.mesh);
    glm::mat3 normalMatrix = glm::inverseTranspose(glm::mat3(model));
    SetFaces(model, material);
    const MainProgram& m = SetMaterial(material, true, gpu.uniformFaces);
    glUniformMatrix4fv(m.u.model, 1, GL_FALSE, glm::value_ptr(model));
    glUniformMatrix3fv(m.u.normalMatrix, 1, GL_FALSE, glm::value_ptr(normalMatrix));
    glBindVertexArray(gpu.vao.get());
    if (!material.depthTest) glDisable(GL_DEPTH_TEST);
    glDrawElements(GL_TRIANGLES, gpu.indexCount, GL_UNSIGNED_INT, nullptr);
    if (!material.depthTest) glEnable(GL_DEPTH_TEST);
    glFrontFace(GL_CW);
    ++stats_.drawCalls;
    ++stats_.meshes;
}

void Renderer::DrawSky(const Material& sky, const CameraView& view) {
    Mat4 rotationOnly = Mat4(glm::mat3(view.view));
    Mat4 inv = glm::inverse(view.projection * rotationOnly);
    glUseProgram(sky_.id());
    glUniformMatrix4fv(us_.invViewProjection, 1, GL_FALSE, glm::value_ptr(inv));
    glUniform1i(us_.texture, 0);
    glUniform4f(us_.color, sky.color.r, sky.color.g, sky.color.b, 1);
    glUniform1f(us_.rotation, static_cast<float>(sky.GetInt(Material::kRotation)) * math::kDeg2Rad);
    glBindTexture(GL_TEXTURE_2D, cache_.Texture(sky.mainTexture));
    glDisable(GL_CULL_FACE);
    glDepthMask(GL_FALSE);
    glBindVertexArray(emptyVao_.get());
    glDrawArrays(GL_TRIANGLES, 0, 3);
    glDepthMask(GL_TRUE);
    current_ = nullptr;
    ++stats_.drawCalls;
}

void Renderer::DrawParticles(const ParticleSystem& ps, const CameraView& view) {
    if (ps.particleCount() == 0) return;
    static thread_local std::vector<Particle> live;
    ps.GetParticles(live);
    Mat4 toWorld = ps.simulationSpace == SimulationSpace::Local ? ps.transform().localToWorldMatrix() : Mat4(1.0f);
    dynamicVertices_.clear();
    dynamicIndices_.clear();
    for (const Particle& p : live) {
        Vec3 c = Vec3(toWorld * Vec4(p.position, 1.0f));
        Color col = p.startColor;
        if (ps.fadeOut && p.startLifetime > 0) col.a *= math::Clamp01(p.remainingLifetime / p.startLifetime);
        float h = p.startSize * 0.5f;
        Vec3 r = view.right * h, u = view.up * h;
        auto base = static_cast<std::uint32_t>(dynamicVertices_.size());
        dynamicVertices_.push_back(MakeVertex(c - r - u, {0, 0}, col));
        dynamicVertices_.push_back(MakeVertex(c + r - u, {1, 0}, col));
        dynamicVertices_.push_back(MakeVertex(c + r + u, {1, 1}, col));
        dynamicVertices_.push_back(MakeVertex(c - r + u, {0, 1}, col));
        dynamicIndices_.insert(dynamicIndices_.end(), {base, base + 1, base + 2, base, base + 2, base + 3});
    }
    DrawDynamic(ps.material ? *ps.material : *particleMaterial_);
    stats_.particles += static_cast<int>(live.size());
}

void Renderer::DrawTrail(const TrailRenderer& trail, const CameraView& view) {
    using Node = TrailRenderer::Node;
    static thread_local std::vector<Node> laid, nodes;
    laid.clear();
    float life = std::max(trail.time, 1e-4f);
    for (const auto& pt : trail.points()) laid.push_back({pt.position, static_cast<float>(view.time - pt.time) / life});
    if (trail.emitting) {
        Vec3 head = trail.transform().position();
        if (laid.empty() || glm::distance(laid.back().position, head) > 1e-5f) laid.push_back({head, 0});
    }
    if (laid.size() < 2) return;
    // A tenth of the ribbon's width off the path, or a fiftieth of its life off its fade, is
    // less than a pixel of difference at any distance the game's cameras keep.
    const float tolerance = 0.1f * std::max(trail.startWidth, trail.endWidth);
    nodes.clear();
    for (std::size_t i : TrailRenderer::NeededNodes(laid, tolerance, 0.02f)) nodes.push_back(laid[i]);

    float total = 0;
    for (std::size_t i = 1; i < nodes.size(); ++i) total += glm::distance(nodes[i - 1].position, nodes[i].position);
    dynamicVertices_.clear();
    dynamicIndices_.clear();
    float along = 0;  // from the head, so the texture's u = 0 sits at the object
    for (std::size_t k = nodes.size(); k-- > 0;) {
        const Node& n = nodes[k];
        if (k + 1 < nodes.size()) along += glm::distance(nodes[k + 1].position, n.position);
        Vec3 prev = nodes[k > 0 ? k - 1 : k].position, next = nodes[k + 1 < nodes.size() ? k + 1 : k].position;
        Vec3 side = math::Cross(next - prev, view.position - n.position);
        side = glm::length(side) > 1e-6f ? glm::normalize(side) : view.right;
        float t = math::Clamp01(n.age);
        float halfWidth = 0.5f * (trail.startWidth + (trail.endWidth - trail.startWidth) * t);
        Color c = Mix(trail.startColor, trail.endColor, t);
        float u = total > 0 ? along / total : 0;
        dynamicVertices_.push_back(MakeVertex(n.position - side * halfWidth, {u, 0}, c));
        dynamicVertices_.push_back(MakeVertex(n.position + side * halfWidth, {u, 1}, c));
    }
    for (std::uint32_t s = 0; s + 1 < nodes.size(); ++s) {
        std::uint32_t a = 2 * s;
        dynamicIndices_.insert(dynamicIndices_.end(), {a, a + 1, a + 2, a + 1, a + 3, a + 2});
    }
    DrawDynamic(trail.material ? *trail.material : *trailMaterial_);
    ++stats_.trails;
}

void Renderer::DrawDynamic(const Material& material) {
    if (dynamicIndices_.empty()) return;
    SetMaterial(material, false);
    glBindVertexArray(dynamicVao_.get());
    glBindBuffer(GL_ARRAY_BUFFER, dynamicVbo_.get());
    glBufferData(GL_ARRAY_BUFFER, static_cast<GLsizeiptr>(dynamicVertices_.size() * sizeof(GpuVertex)),
                 dynamicVertices_.data(), GL_STREAM_DRAW);
    glBindBuffer(GL_ELEMENT_ARRAY_BUFFER, dynamicIbo_.get());
    glBufferData(GL_ELEMENT_ARRAY_BUFFER, static_cast<GLsizeiptr>(dynamicIndices_.size() * sizeof(std::uint32_t)),
                 dynamicIndices_.data(), GL_STREAM_DRAW);
    glDrawElements(GL_TRIANGLES, static_cast<GLsizei>(dynamicIndices_.size()), GL_UNSIGNED_INT, nullptr);
    ++stats_.drawCalls;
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

void Renderer::DrawCanvases(const Scene& scene, const RenderSettings& settings) {
    CanvasPass::Frame frame;
    frame.width = width_;
    frame.height = height_;
    frame.driver = driver;
    for (const Camera* cam : visible_.cameras)
        if (cam->canvasOrder) frame.between.push_back(cam);
    std::stable_sort(frame.between.begin(), frame.between.end(),
                     [](const Camera* a, const Camera* b) { return *a->canvasOrder < *b->canvasOrder; });
    frame.drawCamera = [&](const Camera& cam) { DrawCamera(cam, settings, scene.time.time, width_, height_); };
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
