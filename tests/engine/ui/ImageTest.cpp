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

// Width and height in layout units of a piece drawn in a rectangle of `size`, and its area in
// fractions of the rectangle.
Vec2 PieceSize(const Image::Piece& piece, Vec2 size) { return (piece.points[2] - piece.points[0]) * size; }

// The corners keep the border's size in units (and the picture's corner pixels) at every size;
// only the middle stretches, the pieces tile the rectangle, and a rectangle narrower than both
// borders shrinks them alike instead of overlapping them.
TEST_F(ImageTest, SlicedImageKeepsItsCornersAtAnySize) {
    Image img;
    img.type = Image::Type::Sliced;
    img.picture = std::make_shared<Picture>("round", 64, 32);
    img.border = {24, 12, 24, 12};
    img.borderScale = 1.5f;  // corners of 36 x 18 units
    struct Case {
        Vec2 size;
        std::size_t pieces;
        Vec2 corner;
    };
    const Case cases[] = {{{200, 100}, 9, {36, 18}}, {{900, 60}, 9, {36, 18}}, {{36, 400}, 6, {18, 18}}, {{72, 36}, 4, {36, 18}}};
    for (const Case& c : cases) {
        auto pieces = img.Pieces(c.size);
        ASSERT_EQ(pieces.size(), c.pieces) << c.size.x << "x" << c.size.y;
        float area = 0;
        for (const auto& piece : pieces) {
            ASSERT_EQ(piece.points.size(), 4u);
            Vec2 s = piece.points[2] - piece.points[0];
            EXPECT_GT(s.x, 0);
            EXPECT_GT(s.y, 0);
            area += s.x * s.y;
        }
        EXPECT_NEAR(area, 1, 1e-5f) << c.size.x << "x" << c.size.y;
        // Bottom-left and top-right corners: their size on screen, and the picture's own corners.
        const auto& first = pieces.front();
        const auto& last = pieces.back();
        EXPECT_NEAR(PieceSize(first, c.size).x, c.corner.x, 1e-3f);
        EXPECT_NEAR(PieceSize(first, c.size).y, c.corner.y, 1e-3f);
        EXPECT_NEAR(PieceSize(last, c.size).x, c.corner.x, 1e-3f);
        EXPECT_NEAR(PieceSize(last, c.size).y, c.corner.y, 1e-3f);
        EXPECT_EQ(first.points[0], Vec2(0, 0));
        EXPECT_EQ(last.points[2], Vec2(1, 1));
        EXPECT_NEAR(first.uvs[2].x, 24.0f / 64, 1e-6f);
        EXPECT_NEAR(first.uvs[2].y, 12.0f / 32, 1e-6f);
        EXPECT_NEAR(last.uvs[0].x, 40.0f / 64, 1e-6f);
        EXPECT_NEAR(last.uvs[0].y, 20.0f / 32, 1e-6f);
    }

    // Without its middle only the frame is drawn; without a picture it is a plain rectangle.
    img.fillCenter = false;
    auto frame = img.Pieces({200, 100});
    EXPECT_EQ(frame.size(), 8u);
    for (const auto& piece : frame) EXPECT_FALSE(piece.points[0].x < 0.5f && piece.points[2].x > 0.5f && piece.points[0].y < 0.5f && piece.points[2].y > 0.5f);
    img.picture = nullptr;
    ASSERT_EQ(img.Pieces({200, 100}).size(), 1u);
    EXPECT_EQ(img.Pieces({200, 100})[0].points.size(), 4u);
}

}  // namespace
}  // namespace engine::ui::testing
