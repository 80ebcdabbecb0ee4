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
// sky, transparent meshes back to front, particles, trails.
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

    void BeginFrame(const Frame& frame);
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
        std::optional<float> groundDepth;  // Camera::PaintedGroundDepth
    };
    struct Slot {  // one material of one mesh renderer, as a camera draws it
        MeshRenderer* renderer;
        const Material* material;
        Mat4 model;
        float distance;
    };

    bool BuildPrograms(std::string& error);
    void BuildDynamicBuffers();
    static View MakeView(const Camera& camera, int x, int y, int w, int h);
    void Clear(const Camera& camera, const View& view);
    // Scissors the covered rows out; false when nothing of the view is left to draw.
    bool LeaveOutCoveredRows(const View& view);
    void SetViewUniforms(const View& view);
    void ResetState();
    void GatherSlots(const Camera& camera, const View& view);
    void SortSlots();
    void DrawOpaque();
    void DrawBlended();
    void DrawDynamicGeometry(const Camera& camera, const View& view);
    // Picks the main program the material needs, makes it current and sets the material on it.
    // `uniformFaces`: the mesh is Mesh::HasUniformFaces (then, with no fog in view, each
    // triangle is one colour and needs no per-pixel blend of its corners).
    const MainProgram& SetMaterial(const Material& material, bool lit, bool uniformFaces = false);
    void SetFaces(const Mat4& model, const Material& material);
    void DrawMesh(MeshRenderer& renderer, const Material& material, const Mat4& model);
    void DrawSky(const Material& sky, const View& view);
    void DrawParticles(const ParticleSystem& ps, const View& view);
    void DrawTrail(const TrailRenderer& trail, const View& view);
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
};

}  // namespace engine
