#include <gtest/gtest.h>

#include <array>
#include <cstdint>

#include "engine/core/Picture.h"
#include "engine/gl/GpuCache.h"
#include "engine/gl/SoftwareRenderer.h"
#include "engine/gl/TestDisplay.h"  // tests/engine/gl
#include "engine/gl/Window.h"

namespace engine {
namespace {

// Pictures go up with a full chain of levels (box-filtered here, or by the driver on a GPU) and
// trilinear, repeating filtering,
// so a ground texture seen far away or at a slant blends instead of shimmering; the window
// asks for multisampling and still opens where the driver cannot give it, and a software
// rasteriser keeps the plain window it was first given.
TEST(GpuCache, UploadsPicturesWithEveryMipLevelAndRepeatingTrilinearFiltering) {
    testing::TestDisplay display;
    std::string error;
    auto window = Window::Open(WindowOptions{64, 64, "Pursuit test", false}, error);
    if (!window) GTEST_SKIP() << "no window could be opened on " << display.kind() << ": " << error;
    GLint samples = -1;
    glGetIntegerv(GL_SAMPLES, &samples);
    EXPECT_TRUE(samples == 0 || samples >= 4) << samples;
    if (IsSoftwareRenderer()) {
        EXPECT_EQ(samples, 0);
    }

    GpuCache cache;
    // Not square and not a power of two: the chain runs until both sides are 1.
    auto picture = std::make_shared<Picture>("Ground", 48, 12, Color(0.2f, 0.6f, 0.2f));
    picture->SetPixel(0, 0, Color::White());
    GLuint tex = cache.Texture(picture);
    const GpuCache::TextureEntry* entry = cache.Find(picture);
    ASSERT_NE(entry, nullptr);
    EXPECT_EQ(entry->mipLevels, 6);  // 48x12, 24x6, 12x3, 6x1, 3x1, 1x1
    EXPECT_GE(entry->anisotropy, 1.0f);
    EXPECT_LE(entry->anisotropy, 8.0f);

    glBindTexture(GL_TEXTURE_2D, tex);
    GLint maxLevel = 0, minFilter = 0, wrapS = 0, wrapT = 0;
#ifdef PURSUIT_GL_DESKTOP_CALLS
    // A level's size can be asked only of a desktop context (or ES 3.1).
    if (!CurrentGlVersion().es) {
        GLint w = 0, h = 0;
        glGetTexLevelParameteriv(GL_TEXTURE_2D, 5, GL_TEXTURE_WIDTH, &w);
        glGetTexLevelParameteriv(GL_TEXTURE_2D, 5, GL_TEXTURE_HEIGHT, &h);
        EXPECT_EQ(w, 1);
        EXPECT_EQ(h, 1);
    }
#endif
    glGetTexParameteriv(GL_TEXTURE_2D, GL_TEXTURE_MAX_LEVEL, &maxLevel);
    glGetTexParameteriv(GL_TEXTURE_2D, GL_TEXTURE_MIN_FILTER, &minFilter);
    glGetTexParameteriv(GL_TEXTURE_2D, GL_TEXTURE_WRAP_S, &wrapS);
    glGetTexParameteriv(GL_TEXTURE_2D, GL_TEXTURE_WRAP_T, &wrapT);
    EXPECT_EQ(maxLevel, 5);
    EXPECT_EQ(minFilter, GL_LINEAR_MIPMAP_LINEAR);
    EXPECT_EQ(wrapS, GL_REPEAT);
    EXPECT_EQ(wrapT, GL_REPEAT);

    GlSampler sampler = GlSampler::Create();
    GpuCache::ConfigureRepeatSampler(sampler.get());
    glGetSamplerParameteriv(sampler.get(), GL_TEXTURE_MIN_FILTER, &minFilter);
    EXPECT_EQ(minFilter, GL_LINEAR_MIPMAP_LINEAR);
    if (HasGlExtension("GL_EXT_texture_filter_anisotropic")) {
        GLfloat aniso = 0;
        glGetSamplerParameterfv(sampler.get(), GL_TEXTURE_MAX_ANISOTROPY_EXT, &aniso);
        // A GPU filters anisotropically; a software rasteriser, where it costs CPU, does not.
        if (engine::IsSoftwareRenderer()) {
            EXPECT_FLOAT_EQ(aniso, 1.0f);
        } else {
            EXPECT_GT(aniso, 1.0f);
        }
        EXPECT_FLOAT_EQ(aniso, entry->anisotropy);
    }

    // A changed picture is uploaded again, a gone one is dropped.
    picture->Touch();
    cache.Texture(picture);
    EXPECT_EQ(cache.Find(picture)->mipLevels, 6);
    picture.reset();
    cache.Sweep();
    EXPECT_EQ(cache.textureCount(), 0u);
    EXPECT_EQ(glGetError(), static_cast<GLenum>(GL_NO_ERROR));
}

// The driver's mip levels (a GPU's way) and ours (a software rasteriser's) make the same chain:
// as many levels, and the last one the picture's mean colour.
TEST(GpuCache, MakesTheSameMipChainOnTheCpuAsTheDriverDoes) {
    testing::TestDisplay display;
    std::string error;
    auto window = Window::Open(WindowOptions{64, 64, "Pursuit test", false}, error);
    if (!window) GTEST_SKIP() << "no window could be opened on " << display.kind() << ": " << error;
    auto picture = std::make_shared<Picture>("Checks", 16, 8, Color(0.2f, 0.6f, 0.2f));
    for (int x = 0; x < 16; x += 2) picture->SetPixel(x, 0, Color::White());
    std::array<std::array<std::uint8_t, 4>, 2> last{};
    for (bool gpu : {false, true}) {
        GpuCache cache;
        cache.gpuMipmaps = gpu;
        glBindTexture(GL_TEXTURE_2D, cache.Texture(picture));
        EXPECT_EQ(cache.Find(picture)->mipLevels, 5) << gpu;  // 16x8, 8x4, 4x2, 2x1, 1x1
        GLint maxLevel = 0;
        glGetTexParameteriv(GL_TEXTURE_2D, GL_TEXTURE_MAX_LEVEL, &maxLevel);
        EXPECT_EQ(maxLevel, 4) << gpu;
#ifdef PURSUIT_GL_DESKTOP_CALLS
        if (!CurrentGlVersion().es) glGetTexImage(GL_TEXTURE_2D, 4, GL_RGBA, GL_UNSIGNED_BYTE, last[gpu].data());
#endif
    }
    for (int c = 0; c < 4; ++c) EXPECT_NEAR(last[0][c], last[1][c], 2) << c;
    EXPECT_EQ(glGetError(), static_cast<GLenum>(GL_NO_ERROR));
}

}  // namespace
}  // namespace engine
