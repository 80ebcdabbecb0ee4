/*
 * Turns an image's settings into shapes measured in fractions of its rectangle. Pieces is the
 * widest entry point: a sliced image with a usable picture is cut by SliceAxis once per axis and
 * the two results are crossed into quads, while other images get the single outline from
 * FillShape, which hands radial fills to RadialFan. DrawRect works apart from these, fitting the
 * picture's proportions into an area. While enabled, the image is registered with the scene's
 * UiSystem.
 */
#include "engine/ui/Image.h"

#include <algorithm>
#include <cmath>

#include "engine/core/GameObject.h"
#include "engine/core/Scene.h"
#include "engine/ui/RectTransform.h"
#include "engine/ui/UiSystem.h"

namespace engine::ui {

void Image::SetFillAmount(float amount) {
    // std::clamp would let a NaN through, and FillShape's range tests would then both fail and
    // pass it on into the points.
    fillAmount_ = std::isnan(amount) ? 0.0f : std::clamp(amount, 0.0f, 1.0f);
}

void Image::SetNativeSize() {
    const PicturePtr& p = activePicture();
    auto* rt = GetComponent<RectTransform>();
    if (!p || !rt) return;
    rt->anchorMax = rt->anchorMin;
    rt->sizeDelta = {static_cast<float>(p->width), static_cast<float>(p->height)};
}

Rect Image::DrawRect(const Rect& area) const {
    const PicturePtr& p = activePicture();
    // Besides choosing when to fit, these tests keep zero out of the divisions below.
    if (!preserveAspect || type == Type::Sliced || !p || p->width <= 0 || p->height <= 0 || area.width <= 0 || area.height <= 0) return area;
    float pictureAspect = static_cast<float>(p->width) / static_cast<float>(p->height);
    float areaAspect = area.width / area.height;
    Rect r = area;
    // A 200 x 100 picture in a 100 x 100 area has aspect 2 against 1, so the height becomes 50 and
    // y moves up by 25.
    if (pictureAspect > areaAspect) {
        r.height = area.width / pictureAspect;
        r.y += (area.height - r.height) * 0.5f;
    } else {
        r.width = area.height * pictureAspect;
        r.x += (area.width - r.width) * 0.5f;
    }
    return r;
}

namespace {

// Where the ray from the centre at this angle (radians, counter-clockwise from +x) leaves the
// unit square.
Vec2 SquareEdge(float angle) {
    Vec2 d{std::cos(angle), std::sin(angle)};
    float m = std::max(std::abs(d.x), std::abs(d.y));
    // Scaling the larger component to 0.5 lands the point on an edge: 45 degrees gives (1, 1).
    return Vec2{0.5f, 0.5f} + d * (0.5f / m);
}

std::vector<Vec2> RadialFan(float amount, int origin, bool clockwise) {
    constexpr float kPi = 3.14159265358979f;
    // Start directions for bottom, right, top, left.
    static constexpr float kStart[4] = {-0.5f, 0.0f, 0.5f, 1.0f};
    // The double modulo also wraps negative origins: -1 becomes 3, left.
    float start = kStart[((origin % 4) + 4) % 4] * kPi;
    float sweep = amount * 2 * kPi * (clockwise ? -1.0f : 1.0f);
    // The centre comes first because the triangles fan out from it, which still holds when the
    // sweep exceeds half a turn.
    std::vector<Vec2> pts{{0.5f, 0.5f}, SquareEdge(start)};
    // Corners lie at odd multiples of 45 degrees; include every one the sweep passes.
    float dir = clockwise ? -1.0f : 1.0f;
    float quarter = kPi / 2;
    float k = (start - kPi / 4) / quarter;
    // Picks the first corner strictly beyond the start. From the bottom (-90 degrees) k is -1.5,
    // giving -135 clockwise and -45 counter-clockwise.
    float corner = kPi / 4 + (clockwise ? std::ceil(k) - 1 : std::floor(k) + 1) * quarter;
    // The small margin keeps a corner at the sweep's end from being added twice.
    while (std::abs(corner - start) < std::abs(sweep) - 1e-6f) {
        pts.push_back(SquareEdge(corner));
        corner += dir * quarter;
    }
    pts.push_back(SquareEdge(start + sweep));
    return pts;
}

}  // namespace

std::vector<Vec2> Image::FillShape() const {
    const std::vector<Vec2> whole{{0, 0}, {0, 1}, {1, 1}, {1, 0}};
    if (type != Type::Filled || fillAmount_ >= 1) return whole;
    if (fillAmount_ <= 0) return {};
    float a = fillAmount_;
    switch (fillMethod) {
        case FillMethod::Horizontal:
            if (fillOrigin == 1) return {{1 - a, 0}, {1 - a, 1}, {1, 1}, {1, 0}};
            return {{0, 0}, {0, 1}, {a, 1}, {a, 0}};
        case FillMethod::Vertical:
            if (fillOrigin == 1) return {{0, 1 - a}, {0, 1}, {1, 1}, {1, 1 - a}};
            return {{0, 0}, {0, a}, {1, a}, {1, 0}};
        case FillMethod::Radial360:
            return RadialFan(a, fillOrigin, fillClockwise);
    }
    return whole;
}

namespace {

// The three spans along one axis of a sliced image: stops in fractions of the rectangle and of the
// picture. Borders wider together than the rectangle shrink in proportion.
struct Stops {
    float at[4];
    float uv[4];
};

Stops SliceAxis(float size, float pictureSize, float low, float high, float scale) {
    low = std::max(low, 0.0f);
    high = std::max(high, 0.0f);
    float lowUnits = low * scale, highUnits = high * scale;
    const float sum = lowUnits + highUnits;
    if (sum > size && sum > 0) {
        // Borders of 20 and 40 units in a size of 30 are halved to 10 and 20, leaving no middle.
        const float shrink = size / sum;
        lowUnits *= shrink;
        highUnits *= shrink;
    }
    const float inv = size > 0 ? 1 / size : 0;
    // Picture coordinates ignore the shrinking, so squeezed borders still show their full artwork.
    // The high border gets at most what the low one leaves, so the stops never cross.
    const float uvLow = std::min(low / pictureSize, 1.0f), uvHigh = std::min(high / pictureSize, 1.0f - uvLow);
    return {{0, lowUnits * inv, 1 - highUnits * inv, 1}, {0, uvLow, 1 - uvHigh, 1}};
}

}  // namespace

std::vector<Image::Piece> Image::Pieces(Vec2 size) const {
    const PicturePtr& p = activePicture();
    if (type != Type::Sliced || !p || p->width <= 0 || p->height <= 0) {
        std::vector<Vec2> shape = FillShape();
        if (shape.empty()) return {};
        // Using the shape as its own picture coordinates makes a partial fill reveal the picture
        // instead of squeezing it.
        return {Piece{shape, shape}};
    }
    const Stops x = SliceAxis(size.x, static_cast<float>(p->width), border.left, border.right, borderScale);
    const Stops y = SliceAxis(size.y, static_cast<float>(p->height), border.bottom, border.top, borderScale);
    std::vector<Piece> out;
    for (int j = 0; j < 3; ++j)
        for (int i = 0; i < 3; ++i) {
            if (i == 1 && j == 1 && !fillCenter) continue;
            if (x.at[i + 1] <= x.at[i] || y.at[j + 1] <= y.at[j]) continue;  // a border of nothing
            const float x0 = x.at[i], x1 = x.at[i + 1], y0 = y.at[j], y1 = y.at[j + 1];
            const float u0 = x.uv[i], u1 = x.uv[i + 1], v0 = y.uv[j], v1 = y.uv[j + 1];
            out.push_back(Piece{{{x0, y0}, {x0, y1}, {x1, y1}, {x1, y0}}, {{u0, v0}, {u0, v1}, {u1, v1}, {u1, v0}}});
        }
    return out;
}

void Image::OnEnable() { UiSystem::Ensure(scene()).Register(this); }

void Image::OnDisable() {
    // Looks the system up without creating one, since without it there is no list to leave.
    if (auto* ui = scene().GetSystem<UiSystem>()) ui->Unregister(this);
}

}  // namespace engine::ui
