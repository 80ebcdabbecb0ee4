#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>
#include <memory>
#include <string>

#include "engine/core/Picture.h"
#include "engine/render/BakePolicy.h"
#include "engine/render/ClampedBilinear.h"
#include "engine/render/ImagePlanner.h"

namespace engine {
namespace {

using Kind = ImagePlan::Kind;

// A 64 x 64 picture whose alpha at each texel is `alpha(r)`, r the distance from the centre
// with 1 at the edge midpoints.
template <class F>
PicturePtr Radial(F alpha) {
    auto p = std::make_shared<Picture>("Radial", 64, 64, Color::Clear());
    for (int y = 0; y < 64; ++y)
        for (int x = 0; x < 64; ++x)
            p->SetPixel(x, y, Color(1, 1, 1, alpha(std::hypot((x + 0.5f) / 32 - 1, (y + 0.5f) / 32 - 1))));
    return p;
}

DrawingDriver Software() { return {true, true}; }
DrawingDriver Gpu() { return {false, true}; }
DrawingDriver Plain() { return {true, false}; }  // a software rasteriser with the shortcuts off

const char* Name(Kind k) {
    switch (k) {
        case Kind::Skip: return "Skip";
        case Kind::Fill: return "Fill";
        case Kind::Pieces: return "Pieces";
        case Kind::Baked: return "Baked";
        case Kind::Coarse: return "Coarse";
        case Kind::RingBand: return "RingBand";
        case Kind::CellRuns: return "CellRuns";
    }
    return "?";
}

// Which way each kind of screen image is drawn, on a software rasteriser, on a GPU and with the
// shortcuts off: the shortcuts only where they pay, and only on a software rasteriser.
TEST(ImagePlanner, ChoosesTheCheapestWayThatLooksTheSame) {
    const PicturePtr square = std::make_shared<Picture>("Square", 64, 64, Color::White());
    const PicturePtr ring = Radial([](float r) { return r > 0.6f && r < 0.95f ? 1.0f : 0.0f; });
    const PicturePtr disc = Radial([](float r) { return r < 0.95f ? 1.0f : 0.0f; });
    const PicturePtr hardVignette = Radial([](float r) { return std::clamp((r - 0.9f) * 2, 0.0f, 1.0f); });
    const PicturePtr softVignette = Radial([](float r) { return std::clamp((r - 0.9f) * 2, 0.0f, 1.0f); });
    softVignette->soft = true;
    constexpr float kScreen = 450 * 800, kIcon = 64 * 64;

    struct Case {
        const char* what;
        DrawingDriver driver;
        PicturePtr picture;
        Kind expected;
        float pixels = kScreen;
        bool whole = true;
        float alpha = 1;
        bool sliced = false, upright = true, empty = false;
    } cases[] = {
        {"no opacity", Software(), square, Kind::Skip, kIcon, true, 0},
        {"a fill at nothing", Software(), square, Kind::Skip, kIcon, false, 1, false, true, true},
        {"a plain rectangle", Software(), nullptr, Kind::Fill},
        {"a plain rectangle on a GPU", Gpu(), nullptr, Kind::Fill},
        {"a see-through plain rectangle", Software(), nullptr, Kind::Fill, kScreen, true, 0.5f},
        {"a plain rectangle, shortcuts off", Plain(), nullptr, Kind::Fill},
        {"an opaque picture", Software(), square, Kind::Pieces},
        {"a sliced button", Software(), square, Kind::Baked, kIcon, false, 1, true},
        {"a sliced button turned", Software(), square, Kind::Pieces, kIcon, false, 1, true, false},
        {"a sliced button on a GPU", Gpu(), square, Kind::Pieces, kIcon, false, 1, true},
        {"a sliced button, shortcuts off", Plain(), square, Kind::Pieces, kIcon, false, 1, true},
        {"a soft vignette over the screen", Software(), softVignette, Kind::Coarse},
        {"a soft vignette as an icon", Software(), softVignette, Kind::Pieces, kIcon},
        {"a soft vignette on a GPU", Gpu(), softVignette, Kind::Pieces},
        {"a soft vignette, shortcuts off", Plain(), softVignette, Kind::Pieces},
        {"a vignette with a hard edge over the screen", Software(), hardVignette, Kind::CellRuns},
        {"a vignette shown in part", Software(), hardVignette, Kind::Pieces, kScreen, false},
        {"a large ring", Software(), ring, Kind::RingBand},
        {"a large ring on a GPU", Gpu(), ring, Kind::Pieces},
        {"a small disc", Software(), disc, Kind::Pieces, kIcon},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        ImagePlanner planner;
        planner.driver = c.driver;
        ImagePlanner::Image image;
        image.picture = c.picture;
        image.alpha = c.alpha;
        image.empty = c.empty;
        image.wholePicture = c.whole;
        image.sliced = c.sliced;
        image.upright = c.upright;
        image.pixels = c.pixels;
        const ImagePlan plan = planner.Plan(image);
        EXPECT_STREQ(Name(plan.kind), Name(c.expected));
        if (plan.kind == Kind::Fill) {
            EXPECT_EQ(plan.opaque, c.alpha >= 1 && c.driver.shortcuts);
        }
        if (plan.kind == Kind::RingBand) {
            EXPECT_GT(plan.band.sides, 0);
            EXPECT_LT(plan.band.inner, 0.6f) << "within the hole";
            EXPECT_GT(plan.band.outer, 0.95f) << "round the rim";
            EXPECT_LT(plan.band.area, 0.8f) << "much less than the picture";
        }
        if (plan.kind == Kind::CellRuns) {
            ASSERT_NE(plan.clear, nullptr);
            EXPECT_GT(plan.clear->clearCount, 0);
        }
    }
}

// A picture's facts are worked out again when it changes, and kept while it does not.
TEST(ImagePlanner, APictureThatChangesIsPlannedAfresh) {
    ImagePlanner planner;
    planner.driver = Software();
    const PicturePtr ring = Radial([](float r) { return r > 0.6f && r < 0.95f ? 1.0f : 0.0f; });
    ImagePlanner::Image image;
    image.picture = ring;
    image.wholePicture = true;
    image.pixels = 450 * 800;
    ASSERT_EQ(planner.Plan(image).kind, Kind::RingBand);
    for (int y = 0; y < 64; ++y)
        for (int x = 0; x < 64; ++x) ring->SetPixel(x, y, Color::White());
    EXPECT_EQ(planner.Plan(image).kind, Kind::RingBand) << "the same version: the facts held";
    ring->Touch();
    EXPECT_EQ(planner.Plan(image).kind, Kind::Pieces) << "filled in";
}

// Baked on the second frame running that asks, at most four a frame; an ask missed for a frame
// starts again, and what the last frame did not ask for is to be dropped.
TEST(BakePolicy, BakesWhatIsAskedForTwoFramesRunningAFewAFrame) {
    BakePolicy<int> policy;
    policy.BeginFrame();
    for (int k = 0; k < 6; ++k) EXPECT_FALSE(policy.Ask(k)) << "first asked";
    policy.BeginFrame();
    int baked = 0;
    for (int k = 0; k < 6; ++k) baked += policy.Ask(k) ? 1 : 0;
    EXPECT_EQ(baked, BakePolicy<int>::kBakesPerFrame);
    policy.BeginFrame();
    EXPECT_TRUE(policy.Ask(4));
    EXPECT_TRUE(policy.AskedLastFrame(5));
    policy.Keep(0);  // baked already
    policy.BeginFrame();
    EXPECT_FALSE(policy.AskedLastFrame(5)) << "not asked for last frame";
    EXPECT_TRUE(policy.AskedLastFrame(0));
    EXPECT_FALSE(policy.Ask(5)) << "missed a frame: asked afresh";
    policy.BeginFrame();
    EXPECT_TRUE(policy.Ask(5));
}

// The filter reads texel centres exactly, blends between them, holds the edge texel past the
// edge, and with rowsUp counts rows from the last one in memory.
TEST(ClampedBilinear, ReadsAsALinearFilterClampedAtTheEdges) {
    const std::uint8_t texels[] = {0, 100, 200, 255};  // 2 x 2, one channel: top row 0 100, bottom 200 255
    const ClampedBilinear down(texels, 2, 2, 1, false), up(texels, 2, 2, 1, true);
    struct Case {
        const ClampedBilinear* filter;
        float x, y, expected;
    } cases[] = {
        {&down, 0, 0, 0}, {&down, 1, 0, 100}, {&down, 0.5f, 0, 50}, {&down, 0.5f, 0.5f, 138.75f},
        {&down, -3, -3, 0}, {&down, 5, 5, 255}, {&down, 1, 0.25f, 138.75f}, {&up, 0, 0, 200}, {&up, 1, 1, 100},
    };
    for (const Case& c : cases) {
        float v = -1;
        c.filter->Sample(c.x, c.y, 1, &v);
        EXPECT_FLOAT_EQ(v, c.expected) << c.x << ", " << c.y;
    }
}

}  // namespace
}  // namespace engine
