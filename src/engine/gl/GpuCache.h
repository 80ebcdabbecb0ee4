#pragma once
#include <memory>
#include <unordered_map>

#include "engine/core/Picture.h"
#include "engine/gl/GlHandle.h"
#include "engine/render/Mesh.h"
#include "engine/render/SourceCache.h"

namespace engine {

// Vertex layout shared by meshes, particles and trails: position, normal, uv, colour.
struct GpuVertex {
    float position[3];
    float normal[3];
    float uv[2];
    float color[4];
};

// GPU copies of meshes and pictures, keyed by the object and refreshed when its version
// changes (SourceCache). Entries whose object is gone are dropped by Sweep().
class GpuCache {
public:
    struct MeshEntry {
        GlVertexArray vao;
        GlBuffer vbo, ibo;
        GLsizei indexCount = 0;
        bool uniformFaces = false;  // Mesh::HasUniformFaces at the upload
    };
    struct TextureEntry {
        GlTexture texture;
        int mipLevels = 0;       // levels uploaded, the full picture included
        float anisotropy = 1;    // the most the sampling may stretch, 1 without the extension
    };

    // Set: a picture's mip levels are made by the driver (glGenerateMipmap, next to free on a
    // GPU); else box-filtered on the CPU, which a software rasteriser's start-up prefers.
    bool gpuMipmaps = false;

    const MeshEntry& Get(const MeshPtr& mesh);
    // The mesh's own bounds, worked out again only when its version changes; nothing is uploaded.
    const Bounds& LocalBounds(const MeshPtr& mesh);
    GLuint Texture(const PicturePtr& picture);  // the white texture for null or empty pictures
    GLuint WhiteTexture();
    const TextureEntry* Find(const PicturePtr& picture) const;  // after Texture(), else null

    // Filtering for repeated world textures: trilinear, and anisotropic up to 8x where the
    // driver has GL_EXT_texture_filter_anisotropic, so ground seen at a grazing angle stays sharp.
    static void ConfigureRepeatSampler(GLuint sampler);
    static float Anisotropy();  // what ConfigureRepeatSampler asks for; 1 without the extension
    void Sweep();
    std::size_t meshCount() const { return meshes_.size(); }
    std::size_t textureCount() const { return textures_.size(); }

    // Sets the vertex attribute pointers of GpuVertex on the bound VAO and array buffer.
    static void DescribeVertexLayout();

private:
    SourceCache<Mesh, MeshEntry> meshes_;
    SourceCache<Picture, TextureEntry> textures_;
    SourceCache<Mesh, Bounds> bounds_;
    GlTexture white_;
};

}  // namespace engine
