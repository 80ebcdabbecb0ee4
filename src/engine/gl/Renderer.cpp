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

// Cuts a convex polygon down to the square [0, 1] x [0, 1], in place.
void ClipToUnitSquare(std::vector<Vec2>& polygon) {
    std::vector<Vec2> out;
    for (int edge = 0; edge < 4; ++edge) {
        const int axis = edge % 2;
        const float bound = edge < 2 ? 0.0f : 1.0f, side = edge < 2 ? 1.0f : -1.0f;  // inside: side * (p - bound) >= 0
        out.clear();
        for (std::size_t i = 0; i < polygon.size(); ++i) {
            const Vec2 a = polygon[i], b = polygon[(i + 1) % polygon.size()];
            const float da = side * (a[axis] - bound), db = side * (b[axis] - bound);
            if (da >= 0) out.push_back(a);
            if ((da >= 0) != (db >= 0)) out.push_back(a + (b - a) * (da / (da - db)));
        }
        polygon.swap(out);
    }
}

Color Mix(Color a, Color b, float t) {
    return {a.r + (b.r - a.r) * t, a.g + (b.g - a.g) * t, a.b + (b.b - a.b) * t, a.a + (b.a - a.a) * t};
}

GpuVertex MakeVertex(const Vec3& p, const Vec2& uv, const Color& c) {
    return {{p.x, p.y, p.z}, {0, 0, 0}, {uv.x, uv.y}, {c.r, c.g, c.b, c.a}};
}

}  // namespace

Renderer::Renderer(Window& window)
    : driver(DrawingDriver::FromEnvironment(IsSoftwareRenderer())), window_(window), screenLayer_(cache_) {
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
        sliceBakes_.BeginFrame();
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
        std::erase_if(clearCells_, [](const auto& kv) { return kv.second.source.expired(); });
        std::erase_if(coarse_, [](const auto& kv) { return kv.second.source.expired(); });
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
    // Cameras placed among the canvases, in the order they come up.
    std::vector<const Camera*> between;
    for (const Camera* cam : visible_.cameras)
        if (cam->canvasOrder) between.push_back(cam);
    std::stable_sort(between.begin(), between.end(),
                     [](const Camera* a, const Camera* b) { return *a->canvasOrder < *b->canvasOrder; });
    std::size_t next = 0;
    // Draws every waiting camera that belongs under a canvas of `order` (all of them at the end).
    auto camerasBelow = [&](std::optional<int> order) {
        bool flushed = false;
        while (next < between.size() && (!order || *between[next]->canvasOrder < *order)) {
            if (!flushed) screenLayer_.Flush();
            flushed = true;
            DrawCamera(*between[next++], settings, scene.time.time, width_, height_);
        }
    };
    const auto* ui = scene.GetSystem<ui::UiSystem>();
    if (!ui) {
        camerasBelow(std::nullopt);
        return;
    }
    const float h = static_cast<float>(height_);
    // Canvas pixels run bottom-up; the screen layer's run top-down.
    auto flip = [h](Vec2 p) { return Vec2(p.x, h - p.y); };
    std::vector<Vec2> points;
    // Strips the frame's clear laid: what comes before one in the draw order stays out of its
    // rows, which it would have covered, and the strip itself is not drawn again.
    std::vector<Strip> laid = covered_.byClear ? strips_ : std::vector<Strip>{};
    bool clipped = false;
    auto clipToLaid = [&] {
        if (clipped) screenLayer_.PopClip();
        clipped = !laid.empty();
        if (!clipped) return;
        int bottom = 0, top = 0;
        for (const Strip& s : laid) {
            bottom = std::max(bottom, s.bottom);
            top = std::max(top, s.top);
        }
        screenLayer_.PushClip({0, static_cast<float>(top)}, {static_cast<float>(width_), h - static_cast<float>(bottom)});
    };
    clipToLaid();
    ui->ForEachElement([&](const ui::UiElement& e) {
        if (next < between.size() && e.canvas) camerasBelow(e.canvas->sortOrder);
        float alpha = e.group.alpha;
        if (alpha <= 0) return;
        const auto& c = e.corners;  // bottom-left, top-left, top-right, bottom-right
        Vec2 ex = c[3] - c[0], ey = c[1] - c[0];
        ui::Image* img = e.image;
        if (img && std::erase_if(laid, [img](const Strip& s) { return s.image == img; }) > 0) {
            clipToLaid();
            img = nullptr;
        }
        if (img) {
            Color tint = img->color;
            tint.a *= alpha;
            // The picture's area as fractions of the rectangle (smaller with preserveAspect).
            ui::Rect whole(0, 0, glm::length(ex), glm::length(ey));
            ui::Rect area = img->DrawRect(whole);
            Vec2 f0(whole.width > 0 ? area.x / whole.width : 0, whole.height > 0 ? area.y / whole.height : 0);
            Vec2 fs(whole.width > 0 ? area.width / whole.width : 1, whole.height > 0 ? area.height / whole.height : 1);
            const float units = e.layout.scale > 0 ? 1 / e.layout.scale : 0;
            auto fan = [&](const std::vector<Vec2>& shape, const std::vector<Vec2>& shapeUvs) {
                points.clear();
                for (Vec2 f : shape) {
                    Vec2 g = f0 + f * fs;
                    points.push_back(flip(c[0] + ex * g.x + ey * g.y));
                }
                screenLayer_.Fan(img->activePicture(), points, shapeUvs, tint);
            };
            const std::vector<ui::Image::Piece> pieces = img->Pieces(Vec2(whole.width, whole.height) * units);
            if (img->type == ui::Image::Type::Sliced && ex.y == 0 && ey.x == 0 && DrawBakedSlices(*img, pieces, c, f0, fs, tint))
                return DrawElementText(e, alpha);
            const bool wholePicture = pieces.size() == 1 && pieces[0].points.size() == 4 &&
                                      pieces[0].points[0] == Vec2(0, 0) && pieces[0].points[2] == Vec2(1, 1) &&
                                      pieces[0].uvs == pieces[0].points;
            if (wholePicture && img->coarse && img->activePicture()) {
                const std::vector<Color>& grid = CoarseColours(img->activePicture());
                const float step = 1.0f / kCells;
                auto at = [&](int x, int y) {
                    Vec2 g = f0 + Vec2(x * step, y * step) * fs;
                    return flip(c[0] + ex * g.x + ey * g.y);
                };
                auto colour = [&](int x, int y) {
                    Color k = grid[y * (kCells + 1) + x];
                    return Color(k.r * tint.r, k.g * tint.g, k.b * tint.b, k.a * tint.a);
                };
                for (int y = 0; y < kCells; ++y)
                    for (int x = 0; x < kCells; ++x) {
                        const Color k[4] = {colour(x, y), colour(x, y + 1), colour(x + 1, y + 1), colour(x + 1, y)};
                        // A cell too faint to move any pixel by one step of eight bits is left out.
                        if (std::max({k[0].a, k[1].a, k[2].a, k[3].a}) < 0.5f / 255) continue;
                        const Vec2 p[4] = {at(x, y), at(x, y + 1), at(x + 1, y + 1), at(x + 1, y)};
                        screenLayer_.ShadedQuad(p, k);
                    }
                return;
            }
            const ClearCellsEntry* cells = wholePicture ? ClearCells(img->activePicture()) : nullptr;
            const std::vector<bool>* clear = cells ? &cells->cells : nullptr;
            if (cells) {
                // Leaving out the clear parts pays only where it leaves out many pixels for each
                // triangle it adds: a software rasteriser charges a small triangle about as much
                // as a hundred pixels read from a texture and blended. So a ring is drawn as the
                // band between two polygons round its hole, a vignette as the runs of its cells
                // that show, and a disc whole.
                const float area = std::abs(ex.x * ey.y - ex.y * ey.x) * fs.x * fs.y;
                const float whole = area + kPixelsPerTriangle * 2.0f;
                const float runs = area * (1 - static_cast<float>(cells->clearCount) / (kCells * kCells)) +
                                   kPixelsPerTriangle * 2.0f * static_cast<float>(cells->runs);
                const Band band = cells->inner > 0 ? CheapestBand(cells->inner, cells->outer, area) : Band{};
                const float ring = band.sides ? band.area * area + kPixelsPerTriangle * 2.0f * band.sides : whole;
                if (ring < std::min(whole, runs)) {
                    std::vector<Vec2> quad(4);
                    auto at = [](float r, int i, int n) {
                        const float a = 2 * math::kPi * static_cast<float>(i) / static_cast<float>(n);
                        return Vec2(0.5f + 0.5f * r * std::cos(a), 0.5f + 0.5f * r * std::sin(a));
                    };
                    for (int i = 0; i < band.sides; ++i) {
                        quad = {at(band.outer, i, band.sides), at(band.outer, i + 1, band.sides),
                                at(band.inner, i + 1, band.sides), at(band.inner, i, band.sides)};
                        // Kept within the picture: past its edge the clamped filter would smear
                        // the edge texels.
                        ClipToUnitSquare(quad);
                        if (quad.size() >= 3) fan(quad, quad);
                    }
                    ++stats_.ringBands;
                    return;
                }
                if (whole <= runs) clear = nullptr;
            }
            if (!clear) {
                for (const ui::Image::Piece& piece : pieces) fan(piece.points, piece.uvs);
            } else {
                // A whole picture with see-through parts (a vignette over the screen): the runs of
                // cells that show anything, so the blending skips what would leave pixels as they are.
                const float step = 1.0f / kCells;
                for (int y = 0; y < kCells; ++y)
                    for (int x = 0; x < kCells;) {
                        if ((*clear)[y * kCells + x]) {
                            ++x;
                            continue;
                        }
                        int end = x;
                        while (end < kCells && !(*clear)[y * kCells + end]) ++end;
                        const float u0 = x * step, u1 = end * step, v0 = y * step, v1 = (y + 1) * step;
                        const std::vector<Vec2> cell = {{u0, v0}, {u0, v1}, {u1, v1}, {u1, v0}};
                        fan(cell, cell);
                        x = end;
                    }
            }
        }
        DrawElementText(e, alpha);
    });
    if (clipped) screenLayer_.PopClip();
    camerasBelow(std::nullopt);
}

void Renderer::DrawElementText(const ui::UiElement& e, float alpha) {
    const float h = static_cast<float>(height_);
    if (ui::Text* text = e.text; text && !text->text.empty()) {
        Color col = text->color;
        col.a *= alpha;
        const float unit = ui::TextPixelsPerUnit(e.layout.toCanvas, e.layout.scale);
        const float size = text->fontSize * unit;
        const ui::Rect r = e.screenRect;
        // Each line is placed on its own so that centred and right-aligned texts line up; a
        // paragraph wider than the rectangle is broken into even lines.
        const auto lines = ui::LayOutText(*text, r, unit, [this](std::string_view line, float px, float wrap) {
            return screenLayer_.MeasureText(line, px, wrap);
        });
        for (const ui::TextLine& line : lines) {
            if (line.text.empty()) continue;
            const Vec2 topLeft(line.left, h - line.top);
            if (text->effect != ui::Text::Effect::None)
                screenLayer_.TextBacking(topLeft, line.text, size, Color(text->effectColor.r, text->effectColor.g,
                                         text->effectColor.b, text->effectColor.a * alpha),
                                         text->effectDistance * unit,
                                         text->effect == ui::Text::Effect::Outline);
            if (text->bold)
                screenLayer_.BoldText(topLeft, line.text, size, col, std::max(1.0f, size / 30));
            else
                screenLayer_.Text(topLeft, line.text, size, col);
        }
    }
}

bool Renderer::DrawBakedSlices(const ui::Image& image, const std::vector<ui::Image::Piece>& pieces,
                               const std::array<Vec2, 4>& corners, Vec2 f0, Vec2 fs, Color tint) {
    const float h = static_cast<float>(height_);
    const Vec2 ex = corners[3] - corners[0], ey = corners[1] - corners[0];
    auto screen = [&](Vec2 f) {
        const Vec2 p = corners[0] + ex * (f0.x + f.x * fs.x) + ey * (f0.y + f.y * fs.y);
        return Vec2(p.x, h - p.y);
    };
    sliceScratch_.clear();
    for (const ui::Image::Piece& piece : pieces) {
        if (piece.points.size() != 4 || piece.uvs.size() != 4) return false;
        // Corners 0 and 2 are opposite; the image is upright, so each piece is a rectangle.
        const Vec2 a = screen(piece.points[0]), b = screen(piece.points[2]);
        const Vec2 ua = piece.uvs[0], ub = piece.uvs[2];
        SliceBakes::Slice s;
        s.min = glm::min(a, b);
        s.max = glm::max(a, b);
        s.uvMin = Vec2(a.x <= b.x ? ua.x : ub.x, a.y <= b.y ? ua.y : ub.y);
        s.uvMax = Vec2(a.x <= b.x ? ub.x : ua.x, a.y <= b.y ? ub.y : ua.y);
        sliceScratch_.push_back(s);
    }
    const SliceBakes::Baked* baked = sliceBakes_.Get(image.activePicture(), sliceScratch_);
    if (!baked) return false;
    const Vec2 lo = baked->min, hi = baked->max;
    static const std::vector<Vec2> kUvs = {{0, 1}, {0, 0}, {1, 0}, {1, 1}};
    screenLayer_.Fan(baked->picture, {lo, {lo.x, hi.y}, hi, {hi.x, lo.y}}, kUvs, tint, true);
    ++stats_.bakedSlices;
    return true;
}

const Renderer::ClearCellsEntry* Renderer::ClearCells(const PicturePtr& picture) {
    if (picture) picture->Paint();
    if (!picture || picture->width <= 0 || picture->height <= 0 ||
        picture->rgba.size() < static_cast<std::size_t>(picture->width) * picture->height * 4)
        return nullptr;
    ClearCellsEntry& e = clearCells_[picture.get()];
    if (e.version != picture->version || e.source.expired() || e.source.lock() != picture) {
        e.source = picture;
        e.version = picture->version;
        e.cells.assign(kCells * kCells, false);
        e.clearCount = e.runs = 0;
        const int w = picture->width, h = picture->height;
        float nearest = 2, farthest = 0;
        for (int y = 0; y < h; ++y)
            for (int x = 0; x < w; ++x) {
                if (picture->rgba[(static_cast<std::size_t>(y) * w + x) * 4 + 3] == 0) continue;
                const float r = std::hypot((x + 0.5f) * 2 / w - 1, (y + 0.5f) * 2 / h - 1);
                nearest = std::min(nearest, r);
                farthest = std::max(farthest, r);
            }
        // Two texels of margin: the one the filter reaches into, and one for the texel's own size.
        const float margin = 4.0f / static_cast<float>(std::min(w, h));
        e.inner = std::max(nearest - margin, 0.0f);
        e.outer = farthest + margin;
        for (int cy = 0; cy < kCells; ++cy)
            for (int cx = 0; cx < kCells; ++cx) {
                // Every texel the linear filter may read for the cell's pixels, one more each way.
                const int x0 = std::max(cx * w / kCells - 2, 0), x1 = std::min((cx + 1) * w / kCells + 1, w - 1);
                const int t0 = std::max(cy * h / kCells - 2, 0), t1 = std::min((cy + 1) * h / kCells + 1, h - 1);
                bool clear = true;
                for (int t = t0; t <= t1 && clear; ++t) {
                    const int row = h - 1 - t;  // v runs up, the picture's rows down
                    for (int x = x0; x <= x1 && clear; ++x)
                        clear = picture->rgba[(static_cast<std::size_t>(row) * w + x) * 4 + 3] == 0;
                }
                e.cells[cy * kCells + cx] = clear;
                e.clearCount += clear ? 1 : 0;
                if (!clear && (cx == 0 || e.cells[cy * kCells + cx - 1])) ++e.runs;
            }
    }
    return e.clearCount > 0 ? &e : nullptr;
}

Renderer::Band Renderer::CheapestBand(float inner, float outer, float pictureArea) {
    Band best;
    float bestCost = 0;
    for (int sides : {8, 12, 16, 24, 32}) {
        // The outer polygon round the outer circle, the inner one within the inner circle.
        const float half = math::kPi / static_cast<float>(sides);
        Band b{sides, inner, outer / std::cos(half), 0};
        b.area = static_cast<float>(sides) / 8 * std::sin(2 * half) * (b.outer * b.outer - b.inner * b.inner);
        const float cost = b.area * pictureArea + kPixelsPerTriangle * 2.0f * static_cast<float>(sides);
        if (best.sides == 0 || cost < bestCost) best = b, bestCost = cost;
    }
    return best;
}

const std::vector<Color>& Renderer::CoarseColours(const PicturePtr& picture) {
    picture->Paint();
    CoarseEntry& e = coarse_[picture.get()];
    if (e.version == picture->version && !e.source.expired() && e.source.lock() == picture) return e.colours;
    e.source = picture;
    e.version = picture->version;
    e.colours.assign((kCells + 1) * (kCells + 1), Color::Clear());
    const int w = picture->width, h = picture->height;
    if (w <= 0 || h <= 0 || picture->rgba.size() < static_cast<std::size_t>(w) * h * 4) return e.colours;
    auto texel = [&](int x, int t) {  // t counts up from the bottom row, as v does
        x = std::clamp(x, 0, w - 1);
        t = std::clamp(t, 0, h - 1);
        const std::uint8_t* p = &picture->rgba[(static_cast<std::size_t>(h - 1 - t) * w + x) * 4];
        return Color::FromBytes(p[0], p[1], p[2], p[3]);
    };
    // What the linear filter would read at each cell corner.
    for (int cy = 0; cy <= kCells; ++cy)
        for (int cx = 0; cx <= kCells; ++cx) {
            const float fx = static_cast<float>(cx) * w / kCells - 0.5f, fy = static_cast<float>(cy) * h / kCells - 0.5f;
            const int x0 = static_cast<int>(std::floor(fx)), y0 = static_cast<int>(std::floor(fy));
            const float tx = fx - x0, ty = fy - y0;
            e.colours[cy * (kCells + 1) + cx] =
                Mix(Mix(texel(x0, y0), texel(x0 + 1, y0), tx), Mix(texel(x0, y0 + 1), texel(x0 + 1, y0 + 1), tx), ty);
        }
    return e.colours;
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
