/*
 * Turns meshes, pictures and mesh bounds into cached results, worked out again only when the cache
 * lookup reports a change. A mesh is checked, interleaved into one vertex buffer and described by
 * a vertex array. A picture is flipped, uploaded and given a mip chain down to 1x1, by the driver
 * or on the CPU as gpuMipmaps says. Uploads go through the current GL context and change its
 * bindings, while a lookup that finds nothing changed makes no GL call here.
 */
#include "engine/gl/GpuCache.h"

#include <algorithm>
#include <cstddef>
#include <cstring>
#include <vector>

#include "engine/core/Misuse.h"
#include "engine/gl/SoftwareRenderer.h"

namespace engine {

namespace {

// Box-filtered mip levels made here (without gpuMipmaps): a software rasteriser's own mipmap
// generation compiles blit shaders on first use, which costs a tenth of a second at start.
int UploadMipmaps(std::vector<std::uint8_t> level, int w, int h) {
    // Level 0 must already be uploaded to the bound texture. A 5x3 picture gives 2x1 and then 1x1,
    // so n ends at 2 and the result is 3 levels.
    int n = 0;
    while (w > 1 || h > 1) {
        int nw = std::max(w / 2, 1), nh = std::max(h / 2, 1);
        std::vector<std::uint8_t> next(static_cast<std::size_t>(nw) * nh * 4);
        for (int y = 0; y < nh; ++y)
            for (int x = 0; x < nw; ++x)
                for (int c = 0; c < 4; ++c) {
                    // The clamps matter once a side is down to 1: with w = 1 both columns are
                    // column 0, so the box averages the rows alone. The + 2 below rounds to
                    // nearest: 10, 10, 11, 11 gives 44 / 4 = 11.
                    int x0 = std::min(2 * x, w - 1), x1 = std::min(2 * x + 1, w - 1);
                    int y0 = std::min(2 * y, h - 1), y1 = std::min(2 * y + 1, h - 1);
                    auto at = [&](int px, int py) { return level[(static_cast<std::size_t>(py) * w + px) * 4 + c]; };
                    next[(static_cast<std::size_t>(y) * nw + x) * 4 + c] =
                        static_cast<std::uint8_t>((at(x0, y0) + at(x1, y0) + at(x0, y1) + at(x1, y1) + 2) / 4);
                }
        // Replaced before w and h change, since the next pass indexes level with them.
        level = std::move(next);
        w = nw;
        h = nh;
        glTexImage2D(GL_TEXTURE_2D, ++n, GL_RGBA8, w, h, 0, GL_RGBA, GL_UNSIGNED_BYTE, level.data());
    }
    glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_MAX_LEVEL, n);
    return n + 1;
}

// The same chain made by the driver, which a GPU does for next to nothing.
int GenerateMipmaps(int w, int h) {
    // Counts the halvings only: 8x2 goes 4x1, 2x1, 1x1, so n is 3 and the result 4.
    int n = 0;
    for (; w > 1 || h > 1; ++n) {
        w = std::max(w / 2, 1);
        h = std::max(h / 2, 1);
    }
    glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_MAX_LEVEL, n);
    glGenerateMipmap(GL_TEXTURE_2D);
    return n + 1;
}

constexpr float kMaxAnisotropy = 8;

}  // namespace

// The pointers are byte offsets into whichever array buffer is bound at the call, and the bound
// VAO records them. Locations 0 to 3 must match the vertex shader's inputs.
void GpuCache::DescribeVertexLayout() {
    const auto stride = static_cast<GLsizei>(sizeof(GpuVertex));
    glEnableVertexAttribArray(0);
    glVertexAttribPointer(0, 3, GL_FLOAT, GL_FALSE, stride, reinterpret_cast<void*>(offsetof(GpuVertex, position)));
    glEnableVertexAttribArray(1);
    glVertexAttribPointer(1, 3, GL_FLOAT, GL_FALSE, stride, reinterpret_cast<void*>(offsetof(GpuVertex, normal)));
    glEnableVertexAttribArray(2);
    glVertexAttribPointer(2, 2, GL_FLOAT, GL_FALSE, stride, reinterpret_cast<void*>(offsetof(GpuVertex, uv)));
    glEnableVertexAttribArray(3);
    glVertexAttribPointer(3, 4, GL_FLOAT, GL_FALSE, stride, reinterpret_cast<void*>(offsetof(GpuVertex, color)));
}

const GpuCache::MeshEntry& GpuCache::Get(const MeshPtr& mesh) {
    bool changed = false;
    MeshEntry& e = meshes_.Find(mesh, changed);
    if (!changed) return e;
    // Made once per entry; a later version of the mesh refills the same buffers.
    if (!e.vao) {
        e.vao = GlVertexArray::Create();
        e.vbo = GlBuffer::Create();
        e.ibo = GlBuffer::Create();
    }

    const Mesh& m = *mesh;
    // An index past the vertices would have the GPU read outside the buffer.
    const bool indicesInRange = std::all_of(m.indices.begin(), m.indices.end(),
                                            [&m](std::uint32_t i) { return i < m.positions.size(); });
    // The count is zeroed because a refreshed entry may still hold that of the mesh's earlier
    // version.
    ENGINE_REQUIRE(indicesInRange, "a mesh index past its vertices; the mesh is not drawn", e.indexCount = 0;
                   e.uniformFaces = false; return e);
    std::vector<GpuVertex> verts(m.positions.size());
    for (std::size_t i = 0; i < verts.size(); ++i) {
        GpuVertex& v = verts[i];
        // Normals, uvs and colours may be shorter than the positions; vertices past their end get
        // an upward normal, uv 0 and white.
        Vec3 n = i < m.normals.size() ? m.normals[i] : Vec3(0, 1, 0);
        Vec2 uv = i < m.uvs.size() ? m.uvs[i] : Vec2(0, 0);
        Color c = i < m.colors.size() ? m.colors[i] : Color::White();
        v = {{m.positions[i].x, m.positions[i].y, m.positions[i].z}, {n.x, n.y, n.z}, {uv.x, uv.y}, {c.r, c.g, c.b, c.a}};
    }
    glBindVertexArray(e.vao.get());
    glBindBuffer(GL_ARRAY_BUFFER, e.vbo.get());
    glBufferData(GL_ARRAY_BUFFER, static_cast<GLsizeiptr>(verts.size() * sizeof(GpuVertex)), verts.data(), GL_STATIC_DRAW);
    // The VAO remembers this binding, so it must be bound first; unbinding it at the end keeps
    // later index buffer bindings out of it.
    glBindBuffer(GL_ELEMENT_ARRAY_BUFFER, e.ibo.get());
    glBufferData(GL_ELEMENT_ARRAY_BUFFER, static_cast<GLsizeiptr>(m.indices.size() * sizeof(std::uint32_t)), m.indices.data(),
                 GL_STATIC_DRAW);
    DescribeVertexLayout();
    glBindVertexArray(0);
    e.indexCount = static_cast<GLsizei>(m.indices.size());
    e.uniformFaces = m.HasUniformFaces();
    return e;
}

float GpuCache::Anisotropy() {
    // Worked out at the first call, which needs a current context, and kept for the rest of the
    // run.
    static const float value = [] {
        // On a software rasteriser every extra texel read is CPU time: plain trilinear there.
        if (!HasGlExtension("GL_EXT_texture_filter_anisotropic") || IsSoftwareRenderer()) return 1.0f;
        // Stays 1 if the query writes nothing. A driver limit of 16 is cut to 8, one of 4 is kept.
        GLfloat most = 1;
        glGetFloatv(GL_MAX_TEXTURE_MAX_ANISOTROPY_EXT, &most);
        return std::clamp(most, 1.0f, kMaxAnisotropy);
    }();
    return value;
}

void GpuCache::ConfigureRepeatSampler(GLuint sampler) {
    glSamplerParameteri(sampler, GL_TEXTURE_MIN_FILTER, GL_LINEAR_MIPMAP_LINEAR);
    glSamplerParameteri(sampler, GL_TEXTURE_MAG_FILTER, GL_LINEAR);
    glSamplerParameteri(sampler, GL_TEXTURE_WRAP_S, GL_REPEAT);
    glSamplerParameteri(sampler, GL_TEXTURE_WRAP_T, GL_REPEAT);
    if (Anisotropy() > 1) glSamplerParameterf(sampler, GL_TEXTURE_MAX_ANISOTROPY_EXT, Anisotropy());
}

// Uploads nothing. Texture() makes no entry for a picture it answers with the white texture.
const GpuCache::TextureEntry* GpuCache::Find(const PicturePtr& picture) const {
    return picture ? textures_.Peek(picture) : nullptr;
}

// Kept apart from meshes_, so asking for bounds does not use up the change that Get() must see to
// upload.
const Bounds& GpuCache::LocalBounds(const MeshPtr& mesh) {
    bool changed = false;
    Bounds& bounds = bounds_.Find(mesh, changed);
    if (changed) bounds = mesh->ComputeBounds();
    return bounds;
}

// The first call leaves this texture bound; later calls bind nothing, so callers bind the returned
// name themselves.
GLuint GpuCache::WhiteTexture() {
    if (!white_) {
        white_ = GlTexture::Create();
        const std::uint8_t px[4] = {255, 255, 255, 255};
        glBindTexture(GL_TEXTURE_2D, white_.get());
        glTexImage2D(GL_TEXTURE_2D, 0, GL_RGBA8, 1, 1, 0, GL_RGBA, GL_UNSIGNED_BYTE, px);
        glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_MIN_FILTER, GL_NEAREST);
        glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_MAG_FILTER, GL_NEAREST);
    }
    return white_.get();
}

GLuint GpuCache::Texture(const PicturePtr& picture) {
    // Comes before the size checks and the version lookup, so both see whatever painting changed.
    if (picture) picture->Paint();
    // Too few bytes would make the row copy below read past the end. The cast comes first because
    // 30000 x 30000 x 4 overflows an int.
    if (!picture || picture->width <= 0 || picture->height <= 0 ||
        picture->rgba.size() < static_cast<std::size_t>(picture->width) * picture->height * 4)
        return WhiteTexture();
    bool changed = false;
    TextureEntry& e = textures_.Find(picture, changed);
    if (!changed) return e.texture.get();
    if (!e.texture) e.texture = GlTexture::Create();

    // Pictures are stored top row first; textures put v = 1 at the top.
    const int w = picture->width, h = picture->height;
    const std::size_t row = static_cast<std::size_t>(w) * 4;
    std::vector<std::uint8_t> flipped(row * h);
    // With h = 3, row 0 lands in row 2 and row 1 stays in place.
    for (int y = 0; y < h; ++y) std::memcpy(&flipped[row * (h - 1 - y)], &picture->rgba[row * y], row);
    glBindTexture(GL_TEXTURE_2D, e.texture.get());
    glPixelStorei(GL_UNPACK_ALIGNMENT, 1);
    glTexImage2D(GL_TEXTURE_2D, 0, GL_RGBA8, w, h, 0, GL_RGBA, GL_UNSIGNED_BYTE, flipped.data());
    // Level 0 has to be uploaded by now: the driver builds from it, and the CPU path takes over
    // flipped, which is not read again.
    e.mipLevels = gpuMipmaps ? GenerateMipmaps(w, h) : UploadMipmaps(std::move(flipped), w, h);
    // The texture's own state serves whoever draws it without a sampler object (the sky).
    glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_MIN_FILTER, GL_LINEAR_MIPMAP_LINEAR);
    glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_MAG_FILTER, GL_LINEAR);
    glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_WRAP_S, GL_REPEAT);
    glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_WRAP_T, GL_REPEAT);
    e.anisotropy = Anisotropy();
    if (e.anisotropy > 1) glTexParameterf(GL_TEXTURE_2D, GL_TEXTURE_MAX_ANISOTROPY_EXT, e.anisotropy);
    return e.texture.get();
}

// The white texture is outside these caches and stays for the GpuCache's lifetime.
void GpuCache::Sweep() {
    meshes_.Sweep();
    bounds_.Sweep();
    textures_.Sweep();
}

}  // namespace engine
