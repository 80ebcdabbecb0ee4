#pragma once
#include <cstdint>
#include <memory>
#include <vector>

#include "engine/core/MathTypes.h"
#include "engine/core/Picture.h"
#include "engine/render/BakePolicy.h"
#include "engine/render/DrawingCosts.h"

namespace engine {

// Sliced screen images (rounded buttons and the like) baked into one picture at the size and
// place they are drawn, so that each is one quad and not nine. A software rasteriser pays for
// every small triangle and for the pixel blocks along each seam between slices, which for a
// button is as much again as its pixels.
//
// The bake takes what the slices would show at each pixel centre: the slice's texture
// coordinates there and the picture read through ClampedBilinear, as the screen layer's sampler
// reads it. When a rectangle is baked is BakePolicy's to say (a button growing under a finger
// asks afresh every frame and is never baked); a bake not asked for in a frame is dropped.
class SliceBakes {
public:
    // A slice: an upright rectangle in top-down screen pixels and its texture coordinates
    // (v = 1 at the picture's top row) at its min and max corners.
    struct Slice {
        Vec2 min, max;
        Vec2 uvMin, uvMax;
    };
    // The baked picture and the whole pixels it covers (top-down screen pixels).
    struct Baked {
        PicturePtr picture;
        Vec2 min, max;
    };
    static constexpr int kBakesPerFrame = DrawingCosts::kBakesPerFrame;
    static constexpr int kMostPixels = DrawingCosts::kMostBakedPixels;

    void BeginFrame();
    // The bake of these slices of `picture`, or null while it waits (draw the slices then).
    const Baked* Get(const PicturePtr& picture, const std::vector<Slice>& slices);
    int bakesLastFrame() const { return bakesLastFrame_; }

    // What the slices show of `picture` at the centres of the whole pixels from `origin`, in a
    // picture of `width` x `height`; clear where no slice holds the centre.
    static Picture Bake(const Picture& picture, const std::vector<Slice>& slices, Vec2 origin, int width, int height);

private:
    struct Entry {
        std::weak_ptr<const Picture> source;
        int version;
        std::vector<Slice> slices;  // what it was asked for
        std::uint64_t digest;       // of the three: the policy's key
        Baked baked;
    };
    static std::uint64_t Digest(const Picture* picture, int version, const std::vector<Slice>& slices);

    std::vector<Entry> entries_;
    // Keyed by digest: two sets of slices that share one only let a bake come a frame early.
    BakePolicy<std::uint64_t> policy_;
    int bakesLastFrame_ = 0;
};

}  // namespace engine
