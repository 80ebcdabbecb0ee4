/*
 * Gives each kind of GL object a move-only owner, with the kind as a template parameter that picks
 * the matching create and delete calls at compile time. An id of 0 means empty: moving leaves it
 * behind in the source, and Reset does nothing on it, so one object is deleted once.
 */
#pragma once
#include "engine/gl/GlApi.h"

#include <utility>

namespace engine {

enum class GlKind { Buffer, VertexArray, Texture, Sampler, Shader, Program };

// Owns one OpenGL object name and deletes it with the matching call. Move-only. The context
// must be current when it is destroyed, which the Renderer (destroyed before its Window) keeps.
template <GlKind K>
class GlHandle {
public:
    GlHandle() = default;
    explicit GlHandle(GLuint id) : id_(id) {}
    ~GlHandle() { Reset(); }
    GlHandle(GlHandle&& o) noexcept : id_(std::exchange(o.id_, 0)) {}
    GlHandle& operator=(GlHandle&& o) noexcept {
        // Without this test a self-move would delete the object and leave the handle empty.
        if (this != &o) {
            Reset();
            id_ = std::exchange(o.id_, 0);
        }
        return *this;
    }
    GlHandle(const GlHandle&) = delete;
    GlHandle& operator=(const GlHandle&) = delete;

    // There is no branch for Shader, since glCreateShader needs a stage: a shader's id comes in
    // through the explicit constructor, and Create would give an empty handle.
    static GlHandle Create() {
        GLuint id = 0;
        if constexpr (K == GlKind::Buffer) glGenBuffers(1, &id);
        if constexpr (K == GlKind::VertexArray) glGenVertexArrays(1, &id);
        if constexpr (K == GlKind::Texture) glGenTextures(1, &id);
        if constexpr (K == GlKind::Sampler) glGenSamplers(1, &id);
        if constexpr (K == GlKind::Program) id = glCreateProgram();
        return GlHandle(id);
    }

    GLuint get() const { return id_; }
    explicit operator bool() const { return id_ != 0; }

    void Reset() {
        if (!id_) return;
        if constexpr (K == GlKind::Buffer) glDeleteBuffers(1, &id_);
        if constexpr (K == GlKind::VertexArray) glDeleteVertexArrays(1, &id_);
        if constexpr (K == GlKind::Texture) glDeleteTextures(1, &id_);
        if constexpr (K == GlKind::Sampler) glDeleteSamplers(1, &id_);
        if constexpr (K == GlKind::Shader) glDeleteShader(id_);
        if constexpr (K == GlKind::Program) glDeleteProgram(id_);
        // Zeroed so that the destructor, or a second Reset, does not delete the name again.
        id_ = 0;
    }

private:
    GLuint id_ = 0;
};

using GlBuffer = GlHandle<GlKind::Buffer>;
using GlVertexArray = GlHandle<GlKind::VertexArray>;
using GlTexture = GlHandle<GlKind::Texture>;
using GlSampler = GlHandle<GlKind::Sampler>;
using GlShader = GlHandle<GlKind::Shader>;
using GlProgram = GlHandle<GlKind::Program>;

}  // namespace engine
