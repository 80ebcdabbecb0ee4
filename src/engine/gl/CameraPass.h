#pragma once
#include <cstdint>
#include <memory>
#include <optional>
#include <string>
#include <vector>

#include "engine/core/MathTypes.h"
#include "engine/gl/GlHandle.h"
#include "engine/gl/GpuCache.h"
#include "engine/gl/ShaderProgram.h"
#include "engine/render/DrawingDriver.h"
#include "engine/render/Ground.h"
#include "engine/render/Particle.h"
#include "engine/render/TrailRenderer.h"

namespace engine {

class Camera;
class Light;
class Material;
class MeshRenderer;
class ParticleSystem;
class RenderSettings;
class RenderWorld;
class TrailRenderer;

// One camera's 3D drawing: its clear, the opaque meshes it can see (frustum culled by their
// bounds; by material draw order, then nearest first; lit per vertex, textured, emissive), the
// sky, transparent meshes back to front, then the particles and trails in view, one draw for
// each material's run of them.
class CameraPass {
public:
    explicit CameraPass(GpuCache& cache);
    CameraPass(const CameraPass&) = delete;
    CameraPass& operator=(const CameraPass&) = delete;

    // False (and `error` says why) when a shader failed to build.
    bool Init(std::string& error);

    // What every camera of a frame draws from.
    struct Frame {
        int width = 0, height = 0;
        double time = 0;
        const RenderSettings* settings = nullptr;
        const RenderWorld* world = nullptr;  // what there is to draw
        DrawingDriver driver;
        // Rows at the bottom and the top of the window that the screen layer covers opaquely:
        // a camera drawn under the canvases scissors them out after its clear.
        int coveredBottom = 0, coveredTop = 0;
    };
    struct Counts {
        int drawCalls = 0;
        int meshes = 0;  // mesh slots drawn in colour
        int culled = 0;  // mesh renderers a camera could not see
        int particles = 0;
        int trails = 0;
    };

    // Before the frame's first clear: what the ground is this frame.
    void BeginFrame(const Frame& frame);
    // Once the screen layer's covers are known, before the first camera draws.
    void SetCoveredRows(int bottom, int top);
    // The camera's clear paints colour (a depth-only clear, or one over a view that falls on
    // the ground on a software rasteriser, leaves the colour to what was there).
    bool ClearsColour(const Camera& camera) const;
    void Draw(const Camera& camera);
    const Counts& counts() const { return counts_; }

private:
    struct MainProgram {
        ShaderProgram program;
        struct {
            GLint model, viewProjection, normalMatrix, texST, texture, color, emission, lit, lightDir, lightColor, ambient,
                fog, fogColor, fogRange, cameraPos, cameraForward;
        } u{};
    };
    struct View {
        int x, y, w, h;  // the viewport, in window pixels
        Mat4 view, projection, viewProjection;
        Vec3 position, right, up, forward;
        float aspect;
    };
    struct Slot {  // one material of one mesh renderer, as a camera draws it
        MeshRenderer* renderer;
        const Material* material;
        Mat4 model;
        float distance;
        std::uint64_t state = 0;  // program, texture and material, for a GPU's sort
    };
    // What lies this far under the ground's height, or farther, is not drawn.
    static constexpr float kUnderGround = 0.05f;

    bool BuildPrograms(std::string& error);
    void BuildDynamicBuffers();
    static View MakeView(const Camera& camera, int x, int y, int w, int h);
    void Clear(const Camera& camera, const View& view);
    // Scissors the covered rows out; false when nothing of the view is left to draw.
    bool LeaveOutCoveredRows(const View& view);
    void SetViewUniforms(const Camera& camera, const View& view);
    bool ViewFallsOnGround(const Camera& camera, float aspect) const;
    // The camera draws every mesh of the ground (its culling mask has their layers).
    bool DrawsGround(const Camera& camera) const;
    bool DrawsGroundDepthless() const;
    bool LiesUnderGround(const Bounds& world) const;
    // Nothing the view shows lies as far as the fog's start (after the gathering).
    bool EndsShortOfFog(const Camera& camera, const View& view) const;
    // The particle systems and trails the camera draws, those of one material side by side.
    void GatherDynamic(const Camera& camera, const View& view);
    Bounds ParticleBox(const ParticleSystem& ps);
    static std::optional<Bounds> TrailBox(const TrailRenderer& trail);
    std::uint64_t StateOf(const Material& material);
    void DrawGround();
    void ResetState();
    void GatherSlots(const Camera& camera, const View& view);
    void SortSlots();
    void DrawOpaque();
    void DrawBlended();
    void DrawDynamicGeometry(const View& view);
    // Picks the main program the material needs, makes it current and sets the material on it.
    // `uniformFaces`: the mesh is Mesh::HasUniformFaces (then, with no fog in view, each
    // triangle is one colour and needs no per-pixel blend of its corners).
    const MainProgram& SetMaterial(const Material& material, bool lit, bool uniformFaces = false);
    void SetFaces(const Mat4& model, const Material& material);
    void DrawMesh(MeshRenderer& renderer, const Material& material, const Mat4& model);
    void DrawSky(const Material& sky, const View& view);
    // Add one system's or trail's triangles to those in dynamic*_.
    void AddParticles(const ParticleSystem& ps, const Material& material, const View& view);
    void AddTrail(const TrailRenderer& trail, const View& view);
    // The trail's laid points aged by the frame's time, with its head, down to those it needs.
    const std::vector<TrailRenderer::Node>& TrailNodes(const TrailRenderer& trail);
    void DrawDynamic(const Material& material);  // the vertices and indices in dynamic*_

    GpuCache& cache_;
    Frame frame_;
    Counts counts_;

    // Untextured, textured, and untextured with one colour a triangle (kFlatFaces).
    MainProgram mains_[3];
    static constexpr int kFlatFaces = 2;
    bool fogInView_ = true;  // this camera: fog can reach something it shows
    const MainProgram* current_ = nullptr;
    ShaderProgram sky_;
    struct {
        GLint invViewProjection, texture, color, rotation;
    } us_{};
    GlSampler repeatSampler_;
    GlVertexArray emptyVao_;
    GlVertexArray dynamicVao_;
    GlBuffer dynamicVbo_, dynamicIbo_;
    std::vector<GpuVertex> dynamicVertices_;
    std::vector<std::uint32_t> dynamicIndices_;
    std::shared_ptr<Material> defaultMaterial_, particleMaterial_, trailMaterial_;
    std::vector<Slot> opaque_, blended_;
    std::vector<Slot> groundSlots_;  // the ground's, drawn first without depth (DrawsGroundDepthless)
    struct Dynamic {  // a particle system or a trail, as a camera draws it
        const Material* material;
        const ParticleSystem* particles;  // or else
        const TrailRenderer* trail;
        int run;  // the draw it goes into
    };
    struct Run {  // one draw of particles or trails of one material
        const Material* material;
        Vec4 screen;  // what it covers: the least and the most x and y, in normalised device coordinates
    };
    // Where the box can show in the view (all of it when it reaches behind the camera).
    static Vec4 ScreenArea(const Bounds& box, const Mat4& viewProjection);
    std::vector<Dynamic> dynamic_;
    std::vector<Run> runs_;
    std::vector<Particle> live_;
    std::vector<TrailRenderer::Node> laidNodes_, trailNodes_;
    Ground::Survey ground_;
    float groundHeight_ = 0;
    bool cameraAboveGround_ = false;  // this camera draws the ground and looks at it from above
    float lowest_ = 0;  // the lowest point of the drawn bounds
};

}  // namespace engine
