#include <gtest/gtest.h>

#include <cmath>
#include <limits>

#include "UiFixture.h"

namespace engine::ui::testing {
namespace {

class ImageTest : public UiFixture {};

TEST_F(ImageTest, FillAmountIsClampedToZeroToOne) {
    Image img;
    const std::pair<float, float> cases[] = {
        {0.25f, 0.25f}, {-0.01f, 0}, {1.5f, 1}, {std::numeric_limits<float>::quiet_NaN(), 0},
        {-std::numeric_limits<float>::infinity(), 0}};
    for (auto [in, out] : cases) {
        img.SetFillAmount(in);
        EXPECT_FLOAT_EQ(img.fillAmount(), out) << in;
    }
}

TEST_F(ImageTest, NativeSizeIsThePicturesPixels) {
    GameObject* o = Control("Mode1_Img", nullptr, {0, 0}, {10, 10});
    auto* rt = o->GetComponent<RectTransform>();
    rt->SetAnchors({0, 0}, {1, 1});  // stretched: native size must pin the anchors first
    auto* img = o->GetComponent<Image>();
    img->SetNativeSize();  // no picture: nothing changes
    EXPECT_FLOAT_EQ(rt->size().x, 760);
    img->picture = std::make_shared<Picture>("cn", 367, 145);
    img->SetNativeSize();
    EXPECT_FLOAT_EQ(rt->size().x, 367);
    EXPECT_FLOAT_EQ(rt->size().y, 145);
}

TEST_F(ImageTest, PreserveAspectFitsThePictureInTheMiddle) {
    Image img;
    img.picture = std::make_shared<Picture>("wide", 200, 100);
    Rect area{0, 0, 100, 100};
    EXPECT_EQ(img.DrawRect(area), area);
    img.preserveAspect = true;
    EXPECT_EQ(img.DrawRect(area), (Rect{0, 25, 100, 50}));
}

// The angle swept from the fan's first edge point to its last, in the given direction, in turns.
float SweptTurns(const std::vector<Vec2>& p, bool clockwise) {
    Vec2 a = p[1] - p[0], b = p.back() - p[0];
    float angle = std::atan2(a.x * b.y - a.y * b.x, a.x * b.x + a.y * b.y);  // counter-clockwise
    if (clockwise) angle = -angle;
    if (angle <= 0) angle += 2 * 3.14159265f;
    return angle / (2 * 3.14159265f);
}

// The fan must be star-shaped from the centre: every step turns the same way.
bool TurnsOneWay(const std::vector<Vec2>& p, bool clockwise) {
    for (std::size_t i = 1; i + 1 < p.size(); ++i) {
        Vec2 u = p[i] - p[0], v = p[i + 1] - p[0];
        float cross = u.x * v.y - u.y * v.x;
        if (clockwise ? cross > 1e-6f : cross < -1e-6f) return false;
    }
    return true;
}

TEST_F(ImageTest, FillShapesCoverTheFilledPart) {
    Image img;
    img.type = Image::Type::Filled;
    img.fillMethod = Image::FillMethod::Horizontal;
    img.SetFillAmount(0.3f);
    auto left = img.FillShape();
    EXPECT_NEAR(left[2].x, 0.3f, 1e-6f);
    img.fillOrigin = 1;
    EXPECT_NEAR(img.FillShape()[0].x, 0.7f, 1e-6f);

    img.fillMethod = Image::FillMethod::Radial360;
    img.fillOrigin = 2;  // top
    for (float amount : {0.1f, 0.25f, 0.4f, 0.5f, 0.8f, 0.99f}) {
        img.SetFillAmount(amount);
        img.fillClockwise = true;
        auto cw = img.FillShape();
        EXPECT_NEAR(SweptTurns(cw, true), amount, 1e-4f) << amount;
        EXPECT_TRUE(TurnsOneWay(cw, true)) << amount;
        img.fillClockwise = false;
        auto ccw = img.FillShape();
        EXPECT_NEAR(SweptTurns(ccw, false), amount, 1e-4f) << amount;
        EXPECT_TRUE(TurnsOneWay(ccw, false)) << amount;
        // Every corner passed is on the outline: 0.8 of a turn from the top passes three.
        if (amount == 0.8f) {
            EXPECT_EQ(ccw.size(), 2u + 3u + 1u);
        }
    }
    // A quarter clockwise from the top ends at the right edge's middle.
    img.fillClockwise = true;
    img.SetFillAmount(0.25f);
    auto q = img.FillShape();
    EXPECT_NEAR(q.back().x, 1, 1e-5f);
    EXPECT_NEAR(q.back().y, 0.5f, 1e-5f);
    img.SetFillAmount(0);
    EXPECT_TRUE(img.FillShape().empty());
}

}  // namespace
}  // namespace engine::ui::testing
