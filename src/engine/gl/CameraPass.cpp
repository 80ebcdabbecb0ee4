#include "engine/gl/CameraPass.h"

#include <algorithm>
#include <cmath>

#include <glm/gtc/matrix_inverse.hpp>
#include <glm/gtc/type_ptr.hpp>

#include "engine/core/GameObject.h"
#include "engine/core/MathHelpers.h"
#include "engine/render/Camera.h"
#include "engine/render/Frustum.h"
#include "engine/render/Ground.h"
#include "engine/render/Light.h"
#include "engine/render/Material.h"
#include "engine/render/MeshRenderer.h"
#include "engine/render/ParticleSystem.h"
#include "engine/render/RenderSettings.h"
#include "engine/render/RenderWorld.h"
#include "engine/render/TextureBuilder.h"
#include "engine/render/TrailRenderer.h"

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

const char* kSkyVertex = R"(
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

const char* kSkyFragment = R"(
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

CameraPass::CameraPass(GpuCache& cache) : cache_(cache) {
    defaultMaterial_ = std::make_shared<Material>("Default", MaterialKind::Lit);
    defaultMaterial_->color = Color(1, 0, 1, 1);  // a missing material shows up plainly
    particleMaterial_ = std::make_shared<Material>("Particle", MaterialKind::Unlit);
    particleMaterial_->mainTexture = TextureBuilder::SoftDot(32);
    particleMaterial_->transparent = true;
    trailMaterial_ = std::make_shared<Material>("Trail", MaterialKind::Unlit);
    trailMaterial_->transparent = true;
}

bool CameraPass::Init(std::string& error) {
    if (!BuildPrograms(error)) return false;
    repeatSampler_ = GlSampler::Create();
    GpuCache::ConfigureRepeatSampler(repeatSampler_.get());
    BuildDynamicBuffers();
    return true;
}

bool CameraPass::BuildPrograms(std::string& error) {
    const char* defines[3] = {"", "#define TEXTURED\n", "#define FLAT_FACES\n"};
    for (int kind = 0; kind < 3; ++kind) {
        MainProgram& m = mains_[kind];
        if (!m.program.Build(kMainVertex, kMainFragment, error, defines[kind])) return false;
        auto at = [&](const char* name) { return m.program.Uniform(name); };
        m.u = {at("uModel"),     at("uViewProjection"), at("uNormalMatrix"), at("uTexST"),      at("uTexture"),
               at("uColor"),     at("uEmission"),       at("uLit"),          at("uLightDir"),   at("uLightColor"),
               at("uAmbient"),   at("uFog"),            at("uFogColor"),     at("uFogRange"),   at("uCameraPos"),
               at("uCameraForward")};
    }
    if (!sky_.Build(kSkyVertex, kSkyFragment, error)) return false;
    us_ = {sky_.Uniform("uInvViewProjection"), sky_.Uniform("uTexture"), sky_.Uniform("uColor"), sky_.Uniform("uRotation")};
    return true;
}

void CameraPass::BuildDynamicBuffers() {
    emptyVao_ = GlVertexArray::Create();
    dynamicVao_ = GlVertexArray::Create();
    dynamicVbo_ = GlBuffer::Create();
    dynamicIbo_ = GlBuffer::Create();
    glBindVertexArray(dynamicVao_.get());
    glBindBuffer(GL_ARRAY_BUFFER, dynamicVbo_.get());
    glBindBuffer(GL_ELEMENT_ARRAY_BUFFER, dynamicIbo_.get());
    GpuCache::DescribeVertexLayout();
    glBindVertexArray(0);
}

void CameraPass::BeginFrame(const Frame& frame) {
    frame_ = frame;
    counts_ = {};
    const Ground* ground = frame_.world ? frame_.world->ground() : nullptr;
    ground_ = ground ? ground->Look() : Ground::Survey{};
    groundHeight_ = ground ? ground->height : 0;
}

void CameraPass::SetCoveredRows(int bottom, int top) {
    frame_.coveredBottom = bottom;
    frame_.coveredTop = top;
}

bool CameraPass::DrawsGround(const Camera& camera) const {
    if (ground_.meshes.empty()) return false;
    for (const MeshRenderer* r : ground_.meshes)
        if (!camera.DrawsLayer(r->layer)) return false;
    return true;
}

bool CameraPass::ViewFallsOnGround(const Camera& camera, float aspect) const {
    return ground_.cover && DrawsGround(camera) && camera.FarthestOnPlane(aspect, groundHeight_, ground_.cover).has_value();
}

bool CameraPass::ClearsColour(const Camera& camera) const {
    const Vec4& vp = camera.viewport;
    const int w = static_cast<int>(vp.z * frame_.width), h = static_cast<int>(vp.w * frame_.height);
    if (w <= 0 || h <= 0 || camera.clearFlags == CameraClear::DepthOnly) return false;
    // Every pixel of a view that falls wholly on the ground is painted by it anyway.
    return !(frame_.driver.SoftwareShortcuts() && ViewFallsOnGround(camera, static_cast<float>(w) / static_cast<float>(h)));
}

void CameraPass::Draw(const Camera& camera) {
    const Vec4& vp = camera.viewport;
    const int x = static_cast<int>(vp.x * frame_.width), y = static_cast<int>(vp.y * frame_.height);
    const int w = static_cast<int>(vp.z * frame_.width), h = static_cast<int>(vp.w * frame_.height);
    if (w <= 0 || h <= 0 || !frame_.settings || !frame_.world) return;
    const View view = MakeView(camera, x, y, w, h);
    Clear(camera, view);
    if (camera.canvasOrder || LeaveOutCoveredRows(view)) {
        GatherSlots(camera, view);
        GatherDynamic(camera, view);
        SortSlots();
        SetViewUniforms(camera, view);
        DrawGround();
        DrawOpaque();
        const RenderSettings& settings = *frame_.settings;
        if (camera.clearFlags == CameraClear::Skybox && settings.skybox && settings.skybox->kind == MaterialKind::Sky)
            DrawSky(*settings.skybox, view);
        DrawBlended();
        DrawDynamicGeometry(view);
    }
    ResetState();
}

CameraPass::View CameraPass::MakeView(const Camera& camera, int x, int y, int w, int h) {
    View v;
    v.x = x;
    v.y = y;
    v.w = w;
    v.h = h;
    const float aspect = static_cast<float>(w) / static_cast<float>(h);
    v.view = camera.ViewMatrix();
    v.projection = camera.ProjectionMatrix(aspect);
    v.viewProjection = v.projection * v.view;
    const Mat4 pose = glm::inverse(v.view);
    v.position = Vec3(pose[3]);
    v.right = math::Normalized(Vec3(pose[0]));
    v.up = math::Normalized(Vec3(pose[1]));
    v.forward = math::Normalized(Vec3(pose[2]));  // a camera looks along its +z
    v.aspect = aspect;
    return v;
}

void CameraPass::Clear(const Camera& camera, const View& view) {
    glViewport(view.x, view.y, view.w, view.h);
    glScissor(view.x, view.y, view.w, view.h);
    glEnable(GL_SCISSOR_TEST);
    glDepthMask(GL_TRUE);
    if (!ClearsColour(camera)) {
        glClear(GL_DEPTH_BUFFER_BIT);
    } else {
        const Color bg = camera.backgroundColor;
        glClearColor(bg.r, bg.g, bg.b, 1);
        glClear(GL_COLOR_BUFFER_BIT | GL_DEPTH_BUFFER_BIT);
    }
}

bool CameraPass::LeaveOutCoveredRows(const View& view) {
    // After the clear, which stays one fast fill of the whole view.
    const int from = std::max(view.y, frame_.coveredBottom);
    const int to = std::min(view.y + view.h, frame_.height - frame_.coveredTop);
    if (to <= from) return false;
    glScissor(view.x, from, view.w, to - from);
    return true;
}

void CameraPass::SetViewUniforms(const Camera& camera, const View& view) {
    // Meshes and the dynamic geometry share the main programs and the repeat sampler.
    Vec3 lightDir(0, -1, 0), lightColor(0, 0, 0);
    if (const Light* light = frame_.world->light()) {
        lightDir = light->transform().forward();
        lightColor = Vec3(light->color.r, light->color.g, light->color.b) * light->intensity;
    }
    const RenderSettings& settings = *frame_.settings;
    fogInView_ = settings.fog && !(frame_.driver.SoftwareShortcuts() && EndsShortOfFog(camera, view));
    for (MainProgram& m : mains_) {
        glUseProgram(m.program.id());
        glUniformMatrix4fv(m.u.viewProjection, 1, GL_FALSE, glm::value_ptr(view.viewProjection));
        glUniform3fv(m.u.lightDir, 1, glm::value_ptr(lightDir));
        glUniform3fv(m.u.lightColor, 1, glm::value_ptr(lightColor));
        const Color amb = settings.ambientLight;
        glUniform3f(m.u.ambient, amb.r, amb.g, amb.b);
        glUniform1i(m.u.fog, fogInView_ ? 1 : 0);
        glUniform3f(m.u.fogColor, settings.fogColor.r, settings.fogColor.g, settings.fogColor.b);
        glUniform2f(m.u.fogRange, settings.fogStartDistance, settings.fogEndDistance);
        glUniform3fv(m.u.cameraPos, 1, glm::value_ptr(view.position));
        glUniform3fv(m.u.cameraForward, 1, glm::value_ptr(view.forward));
        glUniform1i(m.u.texture, 0);
    }
    current_ = nullptr;
    glActiveTexture(GL_TEXTURE0);
    glBindSampler(0, repeatSampler_.get());
    glEnable(GL_DEPTH_TEST);
    glDepthFunc(GL_LEQUAL);
    glFrontFace(GL_CW);  // meshes wind so that Cross(b - a, c - a) is the outward normal
    glDisable(GL_BLEND);
}

void CameraPass::GatherSlots(const Camera& camera, const View& view) {
    const Frustum frustum = Frustum::FromViewProjection(view.viewProjection);
    opaque_.clear();
    blended_.clear();
    groundSlots_.clear();
    lowest_ = INFINITY;
    cameraAboveGround_ = DrawsGround(camera) && view.position.y > groundHeight_;
    const bool depthless = DrawsGroundDepthless();
    const bool byState = !frame_.driver.SoftwareShortcuts();
    for (MeshRenderer* r : frame_.world->All<MeshRenderer>()) {
        if (!camera.DrawsLayer(r->layer) || !r->mesh || r->mesh->indices.empty()) continue;
        const Mat4 model = r->transform().localToWorldMatrix();
        const Bounds world = Frustum::WorldBounds(cache_.LocalBounds(r->mesh), model);
        if (!frustum.Intersects(world) || LiesUnderGround(world)) {
            ++counts_.culled;
            continue;
        }
        lowest_ = std::min(lowest_, world.min.y);
        const float nearest = glm::distance(view.position, glm::clamp(view.position, world.min, world.max));
        const bool ground = depthless && std::binary_search(ground_.meshes.begin(), ground_.meshes.end(), r);
        if (r->sharedMaterials.empty()) {
            opaque_.push_back({r, defaultMaterial_.get(), model, nearest});
            continue;
        }
        for (const MaterialPtr& m : r->sharedMaterials) {
            const Material* mat = m ? m.get() : defaultMaterial_.get();
            if (mat->transparent)
                blended_.push_back({r, mat, model, glm::distance(view.position, r->transform().position())});
            else
                (ground ? groundSlots_ : opaque_).push_back({r, mat, model, nearest, byState ? StateOf(*mat) : 0});
        }
    }
}

std::uint64_t CameraPass::StateOf(const Material& material) {
    // The program, then the texture, then the material: what a GPU pays to switch, dearest first.
    const GLuint texture = cache_.Texture(material.mainTexture);
    const std::uint64_t program = texture != cache_.WhiteTexture() ? 1 : 0;
    const auto address = static_cast<std::uint64_t>(reinterpret_cast<std::uintptr_t>(&material));
    return program << 63 | static_cast<std::uint64_t>(texture & 0x7fffffffu) << 32 | (address & 0xffffffffu);
}

bool CameraPass::DrawsGroundDepthless() const {
    // Everything else stands on the ground or is culled under it, so the ground painted first,
    // neither tested against nor written to the depth buffer, is covered wherever something
    // stands in front of it. A software rasteriser is spared the depth work of a whole screen,
    // and on every driver the ground's layers (a road over the lawn) and the flat pieces laid on
    // it (shadows, skid marks) show in the order they are drawn, however near their heights.
    return ground_.flat && cameraAboveGround_;
}

bool CameraPass::LiesUnderGround(const Bounds& world) const {
    // The ground hides it from above on every driver (and painted without depth it would show
    // through). A margin keeps a backdrop laid just under the ground, where the ground does not
    // reach.
    return cameraAboveGround_ && world.max.y < groundHeight_ - kUnderGround && ground_.Spans(world);
}

bool CameraPass::EndsShortOfFog(const Camera& camera, const View& view) const {
    // Every point drawn lies at or above the lowest of the drawn bounds, and each view ray comes
    // down through that height no farther than the corner rays: when that is nearer than the
    // fog's start, the view shows no fog.
    const float lowest = std::isfinite(lowest_) ? lowest_ : groundHeight_;
    const std::optional<float> farthest = camera.FarthestOnPlane(view.aspect, lowest);
    return farthest && *farthest <= frame_.settings->fogStartDistance;
}

void CameraPass::GatherDynamic(const Camera& camera, const View& view) {
    dynamic_.clear();
    runs_.clear();
    const Frustum frustum = Frustum::FromViewProjection(view.viewProjection);
    // Each run of one material is one upload and one draw. Particles, then trails, are blended
    // in the order the scene holds them; one joins the last run of its material when nothing
    // drawn after that run can cover the same pixels, so the picture stays the same.
    std::size_t from = 0;  // the runs of the particles, then of the trails
    auto add = [&](const Material& material, const Bounds& box, const ParticleSystem* ps, const TrailRenderer* trail) {
        const Vec4 area = ScreenArea(box, view.viewProjection);
        std::size_t run = runs_.size();
        for (std::size_t k = runs_.size(); k-- > from;) {
            if (runs_[k].material == &material) {
                run = k;
                break;
            }
            const Vec4& o = runs_[k].screen;
            if (area.x <= o.z && o.x <= area.z && area.y <= o.w && o.y <= area.w) break;  // it would pass over this one
        }
        if (run == runs_.size()) {
            runs_.push_back({&material, area});
        } else {
            Vec4& s = runs_[run].screen;
            s = {std::min(s.x, area.x), std::min(s.y, area.y), std::max(s.z, area.z), std::max(s.w, area.w)};
        }
        dynamic_.push_back({&material, ps, trail, static_cast<int>(run)});
    };
    for (ParticleSystem* ps : frame_.world->All<ParticleSystem>()) {
        if (!camera.DrawsLayer(ps->layer) || ps->particleCount() == 0) continue;
        const Bounds box = ParticleBox(*ps);
        if (LiesUnderGround(box) || !frustum.Intersects(box)) continue;
        lowest_ = std::min(lowest_, box.min.y);
        add(ps->material ? *ps->material : *particleMaterial_, box, ps, nullptr);
    }
    from = runs_.size();
    for (TrailRenderer* t : frame_.world->All<TrailRenderer>()) {
        if (!camera.DrawsLayer(t->layer)) continue;
        const std::optional<Bounds> box = TrailBox(*t);
        if (!box || LiesUnderGround(*box) || !frustum.Intersects(*box)) continue;
        lowest_ = std::min(lowest_, box->min.y);
        add(t->material ? *t->material : *trailMaterial_, *box, nullptr, t);
    }
    std::stable_sort(dynamic_.begin(), dynamic_.end(), [](const Dynamic& a, const Dynamic& b) { return a.run < b.run; });
}

Vec4 CameraPass::ScreenArea(const Bounds& box, const Mat4& viewProjection) {
    Vec4 area(INFINITY, INFINITY, -INFINITY, -INFINITY);
    for (int i = 0; i < 8; ++i) {
        const Vec4 c = viewProjection * Vec4(i & 1 ? box.max.x : box.min.x, i & 2 ? box.max.y : box.min.y,
                                             i & 4 ? box.max.z : box.min.z, 1.0f);
        if (c.w <= 1e-4f) return {-INFINITY, -INFINITY, INFINITY, INFINITY};
        const float x = c.x / c.w, y = c.y / c.w;
        area = {std::min(area.x, x), std::min(area.y, y), std::max(area.z, x), std::max(area.w, y)};
    }
    return area;
}

Bounds CameraPass::ParticleBox(const ParticleSystem& ps) {
    ps.GetParticles(live_);
    const Mat4 toWorld = ps.simulationSpace == SimulationSpace::Local ? ps.transform().localToWorldMatrix() : Mat4(1.0f);
    Bounds b{Vec3(INFINITY), Vec3(-INFINITY)};
    for (const Particle& p : live_) {
        const Vec3 c = Vec3(toWorld * Vec4(p.position, 1.0f));
        const Vec3 h(p.startSize * 0.5f);  // a billboard's half diagonal is less than this times the square root of 2
        b.min = glm::min(b.min, c - h * 1.5f);
        b.max = glm::max(b.max, c + h * 1.5f);
    }
    return b;
}

std::optional<Bounds> CameraPass::TrailBox(const TrailRenderer& trail) {
    if (trail.points().empty() && !trail.emitting) return std::nullopt;
    Bounds b{trail.transform().position(), trail.transform().position()};
    if (!trail.emitting) b = {trail.points().front().position, trail.points().front().position};
    for (const auto& pt : trail.points()) {
        b.min = glm::min(b.min, pt.position);
        b.max = glm::max(b.max, pt.position);
    }
    const Vec3 h(0.5f * std::max(trail.startWidth, trail.endWidth));
    return Bounds{b.min - h, b.max + h};
}

void CameraPass::SortSlots() {
    if (frame_.driver.SoftwareShortcuts()) {
        // Nearest first, so that the depth test throws out a covered pixel before it is shaded
        // (a software rasteriser pays for every shaded pixel and little for a change of state,
        // and a depth-only pass first would cost it one more pass over the screen).
        // Stable: the slots of one renderer keep their order, so a layered pass still goes on top.
        std::stable_sort(opaque_.begin(), opaque_.end(), [](const Slot& a, const Slot& b) {
            if (a.material->drawOrder != b.material->drawOrder) return a.material->drawOrder < b.material->drawOrder;
            return a.distance < b.distance;
        });
        std::stable_sort(groundSlots_.begin(), groundSlots_.end(), [](const Slot& a, const Slot& b) { return a.distance < b.distance; });
    } else {
        // A GPU throws out covered pixels early whatever the order and pays for each switch of
        // program or texture: by state, then nearest first.
        std::stable_sort(opaque_.begin(), opaque_.end(), [](const Slot& a, const Slot& b) {
            if (a.material->drawOrder != b.material->drawOrder) return a.material->drawOrder < b.material->drawOrder;
            if (a.state != b.state) return a.state < b.state;
            return a.distance < b.distance;
        });
    }
    // Transparent slots farthest first.
    std::stable_sort(blended_.begin(), blended_.end(), [](const Slot& a, const Slot& b) { return a.distance > b.distance; });
}

void CameraPass::DrawGround() {
    if (groundSlots_.empty()) return;
    glDisable(GL_DEPTH_TEST);
    for (const Slot& g : groundSlots_) DrawMesh(*g.renderer, *g.material, g.model);
    glEnable(GL_DEPTH_TEST);
}

void CameraPass::DrawOpaque() {
    for (const Slot& o : opaque_) DrawMesh(*o.renderer, *o.material, o.model);
}

void CameraPass::DrawBlended() {
    glEnable(GL_BLEND);
    glBlendFuncSeparate(GL_SRC_ALPHA, GL_ONE_MINUS_SRC_ALPHA, GL_ONE, GL_ONE_MINUS_SRC_ALPHA);
    glDepthMask(GL_FALSE);
    for (const Slot& b : blended_) DrawMesh(*b.renderer, *b.material, b.model);
}

void CameraPass::DrawDynamicGeometry(const View& view) {
    // Particles and trails are laid out in world space.
    const Mat4 identity(1.0f);
    const glm::mat3 identity3(1.0f);
    for (MainProgram& m : mains_) {
        glUseProgram(m.program.id());
        glUniformMatrix4fv(m.u.model, 1, GL_FALSE, glm::value_ptr(identity));
        glUniformMatrix3fv(m.u.normalMatrix, 1, GL_FALSE, glm::value_ptr(identity3));
    }
    current_ = nullptr;
    glDisable(GL_CULL_FACE);
    for (std::size_t i = 0; i < dynamic_.size();) {
        const Dynamic& first = dynamic_[i];
        dynamicVertices_.clear();
        dynamicIndices_.clear();
        for (; i < dynamic_.size() && dynamic_[i].run == first.run; ++i) {
            if (dynamic_[i].particles)
                AddParticles(*dynamic_[i].particles, *first.material, view);
            else
                AddTrail(*dynamic_[i].trail, view);
        }
        DrawDynamic(*first.material);
    }
}

void CameraPass::ResetState() {
    glDepthMask(GL_TRUE);
    glDisable(GL_BLEND);
    glDisable(GL_SCISSOR_TEST);
    glBindSampler(0, 0);
    glViewport(0, 0, frame_.width, frame_.height);
}

const CameraPass::MainProgram& CameraPass::SetMaterial(const Material& material, bool lit, bool uniformFaces) {
    const GLuint texture = cache_.Texture(material.mainTexture);
    const bool textured = texture != cache_.WhiteTexture();
    // Per-vertex fog differs between a face's corners, so a flat face needs none in view.
    const bool flat = uniformFaces && !fogInView_ && frame_.driver.SoftwareShortcuts();
    const MainProgram& m = mains_[textured ? 1 : flat ? kFlatFaces : 0];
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

void CameraPass::SetFaces(const Mat4& model, const Material& material) {
    // A mirrored model (one negative scale) flips its winding.
    bool mirrored = glm::determinant(glm::mat3(model)) < 0;
    glFrontFace(mirrored ? GL_CCW : GL_CW);
    if (material.doubleSided)
        glDisable(GL_CULL_FACE);
    else
        glEnable(GL_CULL_FACE);
}

void CameraPass::DrawMesh(MeshRenderer& renderer, const Material& material, const Mat4& model) {
    const GpuCache::MeshEntry& gpu = cache_.Get(renderer.mesh);
    glm::mat3 normalMatrix = glm::inverseTranspose(glm::mat3(model));
    SetFaces(model, material);
    const MainProgram& m = SetMaterial(material, true, gpu.uniformFaces);
    glUniformMatrix4fv(m.u.model, 1, GL_FALSE, glm::value_ptr(model));
    glUniformMatrix3fv(m.u.normalMatrix, 1, GL_FALSE, glm::value_ptr(normalMatrix));
    glBindVertexArray(gpu.vao.get());
    glDrawElements(GL_TRIANGLES, gpu.indexCount, GL_UNSIGNED_INT, nullptr);
    glFrontFace(GL_CW);
    ++counts_.drawCalls;
    ++counts_.meshes;
}

void CameraPass::DrawSky(const Material& sky, const View& view) {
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
    ++counts_.drawCalls;
}

void CameraPass::AddParticles(const ParticleSystem& ps, const Material& material, const View& view) {
    std::vector<Particle>& live = live_;
    ps.GetParticles(live);
    Mat4 toWorld = ps.simulationSpace == SimulationSpace::Local ? ps.transform().localToWorldMatrix() : Mat4(1.0f);
    // A particle faded this far moves no pixel by as much as two steps of 1/255.
    const float invisible = 2.0f / 255 / std::max(material.color.a, 1e-6f);
    for (const Particle& p : live) {
        Color col = p.startColor;
        if (ps.fadeOut && p.startLifetime > 0) col.a *= math::Clamp01(p.remainingLifetime / p.startLifetime);
        if (col.a < invisible) continue;
        Vec3 c = Vec3(toWorld * Vec4(p.position, 1.0f));
        float h = p.startSize * 0.5f;
        Vec3 r = view.right * h, u = view.up * h;
        auto base = static_cast<std::uint32_t>(dynamicVertices_.size());
        dynamicVertices_.push_back(MakeVertex(c - r - u, {0, 0}, col));
        dynamicVertices_.push_back(MakeVertex(c + r - u, {1, 0}, col));
        dynamicVertices_.push_back(MakeVertex(c + r + u, {1, 1}, col));
        dynamicVertices_.push_back(MakeVertex(c - r + u, {0, 1}, col));
        dynamicIndices_.insert(dynamicIndices_.end(), {base, base + 1, base + 2, base, base + 2, base + 3});
        ++counts_.particles;
    }
}

void CameraPass::AddTrail(const TrailRenderer& trail, const View& view) {
    const std::vector<TrailRenderer::Node>& nodes = TrailNodes(trail);
    if (nodes.size() < 2) return;
    const auto base = static_cast<std::uint32_t>(dynamicVertices_.size());
    float total = 0;
    for (std::size_t i = 1; i < nodes.size(); ++i) total += glm::distance(nodes[i - 1].position, nodes[i].position);
    float along = 0;  // from the head, so the texture's u = 0 sits at the object
    for (std::size_t k = nodes.size(); k-- > 0;) {
        const TrailRenderer::Node& n = nodes[k];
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
        std::uint32_t a = base + 2 * s;
        dynamicIndices_.insert(dynamicIndices_.end(), {a, a + 1, a + 2, a + 1, a + 3, a + 2});
    }
    ++counts_.trails;
}

const std::vector<TrailRenderer::Node>& CameraPass::TrailNodes(const TrailRenderer& trail) {
    laidNodes_.clear();
    trailNodes_.clear();
    const float life = std::max(trail.time, 1e-4f);
    for (const auto& pt : trail.points()) laidNodes_.push_back({pt.position, static_cast<float>(frame_.time - pt.time) / life});
    if (trail.emitting) {
        const Vec3 head = trail.transform().position();
        if (laidNodes_.empty() || glm::distance(laidNodes_.back().position, head) > 1e-5f) laidNodes_.push_back({head, 0});
    }
    if (laidNodes_.size() < 2) return trailNodes_;
    // A tenth of the ribbon's width off the path, or a fiftieth of its life off its fade, is
    // less than a pixel of difference at any distance the game's cameras keep.
    const float tolerance = 0.1f * std::max(trail.startWidth, trail.endWidth);
    for (std::size_t i : TrailRenderer::NeededNodes(laidNodes_, tolerance, 0.02f)) trailNodes_.push_back(laidNodes_[i]);
    return trailNodes_;
}

void CameraPass::DrawDynamic(const Material& material) {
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
    ++counts_.drawCalls;
}

}  // namespace engine
