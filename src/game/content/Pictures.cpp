#include "game/content/Pictures.h"

#include <algorithm>
#include <cmath>
#include <string>
#include <utility>
#include <vector>

#include "engine/core/MathHelpers.h"

namespace game {

using engine::Color;
using engine::Picture;
using engine::PicturePtr;
namespace math = engine::math;

namespace {

Color Hsv(float h, float s, float v) {
    h = h - std::floor(h);
    float r = std::fabs(h * 6 - 3) - 1, g = 2 - std::fabs(h * 6 - 2), b = 2 - std::fabs(h * 6 - 4);
    auto mix = [&](float c) { return v * (1 - s + s * math::Clamp01(c)); };
    return {mix(r), mix(g), mix(b), 1};
}

Color Mix(Color a, Color b, float t) {
    t = math::Clamp01(t);
    return {a.r + (b.r - a.r) * t, a.g + (b.g - a.g) * t, a.b + (b.b - a.b) * t, a.a + (b.a - a.a) * t};
}

// Painted when the picture is first read (a headless run never reads it), so `colourAt` is
// kept and must hold its values by copy.
template <class Fn>
PicturePtr Paint(std::string name, int w, int h, Fn colourAt) {
    return Picture::Painted(std::move(name), w, h, Color::White(), [w, h, colourAt = std::move(colourAt)](Picture& p) {
        for (int y = 0; y < h; ++y)
            for (int x = 0; x < w; ++x) p.SetPixel(x, y, colourAt(x, y));
    });
}

// Distance from the picture's centre as a fraction of half its size.
float Radius(int x, int y, int size) {
    float half = size * 0.5f;
    return std::hypot(x + 0.5f - half, y + 0.5f - half) / half;
}
// Angle in degrees, clockwise from the top of the picture (rows run top to bottom).
float Bearing(int x, int y, int size) {
    float half = size * 0.5f;
    return std::atan2(x + 0.5f - half, half - (y + 0.5f)) * math::kRad2Deg;
}
// Coverage of a band [inner, outer] with a soft edge of `soft`.
float Band(float r, float inner, float outer, float soft) {
    return math::Clamp01((r - inner) / soft + 0.5f) * math::Clamp01((outer - r) / soft + 0.5f);
}
Color WithAlpha(Color c, float a) { return {c.r, c.g, c.b, c.a * a}; }

// Distance from point p to the segment a-b.
float SegmentDistance(engine::Vec2 p, engine::Vec2 a, engine::Vec2 b) {
    engine::Vec2 ab = b - a;
    float t = glm::clamp(glm::dot(p - a, ab) / glm::dot(ab, ab), 0.0f, 1.0f);
    return glm::length(p - (a + ab * t));
}

}  // namespace

std::vector<PicturePtr> BuildSkinTextures() {
    std::vector<PicturePtr> out;
    constexpr int kSize = 64;
    for (int i = 0; i < 30; ++i) {
        int hueStep = i % 10, pattern = i / 10;
        Color base = Hsv(hueStep * 0.1f + pattern * 0.033f, 0.75f - pattern * 0.1f, 0.92f - pattern * 0.12f);
        Color accent = pattern == 1 ? Color(0.95f, 0.95f, 0.95f) : Hsv(hueStep * 0.1f + 0.5f, 0.6f, 0.95f);
        std::string name = "Skin" + std::to_string(i + 1);
        if (pattern == 0) {
            // Two racing stripes down the middle.
            out.push_back(Paint(name, kSize, kSize, [=](int x, int) {
                bool stripe = (x >= 22 && x < 28) || (x >= 36 && x < 42);
                return stripe ? accent : base;
            }));
        } else if (pattern == 1) {
            out.push_back(Paint(name, kSize, kSize, [=](int x, int y) {
                return ((x / 8 + y / 8) % 2 == 0) ? base : Mix(base, accent, 0.7f);
            }));
        } else {
            // A fade from the roof line down with a thin belt line.
            out.push_back(Paint(name, kSize, kSize, [=](int, int y) {
                if (y >= 30 && y < 33) return accent;
                return Mix(base, Color(0.08f, 0.08f, 0.1f), y / float(kSize) * 0.8f);
            }));
        }
    }
    return out;
}

PicturePtr RingPicture(int size, float inner, float outer, Color c) {
    float soft = 2.0f / size;
    return Paint("Ring", size, size, [=](int x, int y) { return WithAlpha(c, Band(Radius(x, y, size), inner, outer, soft)); });
}

PicturePtr DiscPicture(int size, Color fill, Color rim) {
    float soft = 2.0f / size;
    return Paint("Disc", size, size, [=](int x, int y) {
        float r = Radius(x, y, size);
        Color c = r > 0.8f ? rim : fill;
        return WithAlpha(c, Band(r, -1, 0.98f, soft));
    });
}

PicturePtr DialPicture(int size, Color face, Color track, float inner, float outer, Color rim) {
    const float soft = 2.0f / size;
    return Paint("Dial", size, size, [=](int x, int y) {
        const float r = Radius(x, y, size);
        Color c = Mix(face, Color(track.r, track.g, track.b, face.a), track.a * Band(r, inner, outer, soft));
        c = Mix(c, rim, Band(r, 0.9f, 1.0f, soft));
        return WithAlpha(c, Band(r, -1, 0.99f, soft));
    });
}

PicturePtr WheelPicture(int size, Color rim, Color marker) {
    const float soft = 2.0f / size, half = size * 0.5f;
    const float markerSlope = std::tan(9.0f * math::kDeg2Rad);
    // Built at every start, so in plain coordinates: the spokes (right, left and down) are
    // distances from their axes, and the marker is a narrow wedge at the top.
    return Paint("SteeringWheel", size, size, [=](int x, int y) {
        const float dx = (x + 0.5f - half) / half, up = (half - (y + 0.5f)) / half;
        const float r = std::hypot(dx, up);
        if (r > 0.76f && up > 0 && std::fabs(dx) < markerSlope * up) return marker;
        float ring = Band(r, 0.78f, 0.98f, soft);
        float hub = Band(r, -1, 0.2f, soft);
        float spoke = 0;
        if (r < 0.8f) {
            float d = std::min(std::fabs(up), up < 0 ? std::fabs(dx) : 2.0f);
            spoke = math::Clamp01((0.07f - d) / soft + 0.5f);
        }
        return WithAlpha(rim, std::max({ring, hub, spoke}));
    });
}

PicturePtr WheelHintPicture(int size, Color c) {
    const float soft = 2.0f / size;
    return Paint("WheelHint", size, size, [=](int x, int y) {
        float r = Radius(x, y, size);
        if (r < 0.74f || r > 1.02f) return WithAlpha(c, 0);  // both arcs and arrow heads lie in this band
        float a = Bearing(x, y, size);
        // Two arcs on the upper left and upper right, each ending in an arrow head.
        float arc = 0;
        for (float centre : {-45.0f, 45.0f}) {
            float d = math::DeltaAngle(centre, a);
            if (std::fabs(d) < 35) arc = std::max(arc, Band(r, 0.82f, 0.94f, soft));
            float tip = centre + (centre < 0 ? -35.0f : 35.0f);
            float along = std::fabs(math::DeltaAngle(tip, a));
            if (along < 12 && std::fabs(r - 0.88f) < 0.14f * (1 - along / 12)) arc = 1;
        }
        return WithAlpha(c, arc);
    });
}

PicturePtr TreadPicture() {
    return Paint("Tread", 32, 8, [](int x, int) {
        return (x / 4) % 2 == 0 ? Color(0.12f, 0.12f, 0.12f, 0.9f) : Color(0.2f, 0.2f, 0.2f, 0.6f);
    });
}

PicturePtr CoinPicture(int size) {
    return Picture::Painted("Coin", size, size, Color::Clear(), [=](Picture& p) {
        const float c = (static_cast<float>(size) - 1) * 0.5f;
        for (int y = 0; y < size; ++y)
            for (int x = 0; x < size; ++x) {
                float d = std::hypot(static_cast<float>(x) - c, static_cast<float>(y) - c) / c;
                if (d > 1) continue;
                // A gold rim around a lighter face.
                p.SetPixel(x, y, d > 0.78f ? Color(0.85f, 0.55f, 0.05f) : Color(1.0f, 0.82f, 0.2f));
            }
    });
}

PicturePtr CheckMarkPicture(int size) {
    return Picture::Painted("CheckMark", size, size, Color::Clear(), [=](Picture& p) {
        const float s = static_cast<float>(size);
        const engine::Vec2 a(0.15f * s, 0.5f * s), b(0.42f * s, 0.78f * s), c(0.88f * s, 0.2f * s);  // rows top to bottom
        const float width = 0.09f * s;
        for (int y = 0; y < size; ++y)
            for (int x = 0; x < size; ++x) {
                engine::Vec2 q(static_cast<float>(x), static_cast<float>(y));
                if (SegmentDistance(q, a, b) < width || SegmentDistance(q, b, c) < width) p.SetPixel(x, y, Color::White());
            }
    });
}

namespace {
// White strokes of `width` (a fraction of the size) along segments in fractions of the picture
// (rows top to bottom), round-capped, with a one-pixel soft edge.
PicturePtr Strokes(std::string name, int size, std::vector<std::pair<engine::Vec2, engine::Vec2>> segments, float width) {
    return Picture::Painted(std::move(name), size, size, Color::Clear(), [=](Picture& p) {
        const float s = static_cast<float>(size);
        for (int y = 0; y < size; ++y)
            for (int x = 0; x < size; ++x) {
                const engine::Vec2 q((x + 0.5f) / s, (y + 0.5f) / s);
                float d = 1e9f;
                for (const auto& [a, b] : segments) d = std::min(d, SegmentDistance(q, a, b));
                const float a = math::Clamp01((width * 0.5f - d) * s + 0.5f);
                if (a > 0) p.SetPixel(x, y, Color(1, 1, 1, a));
            }
    });
}
}  // namespace

PicturePtr BackArrowPicture(int size) {
    return Strokes("BackArrow", size, {{{0.22f, 0.5f}, {0.78f, 0.5f}}, {{0.22f, 0.5f}, {0.46f, 0.26f}}, {{0.22f, 0.5f}, {0.46f, 0.74f}}},
                   0.13f);
}

PicturePtr PausePicture(int size) {
    return Strokes("Pause", size, {{{0.36f, 0.27f}, {0.36f, 0.73f}}, {{0.64f, 0.27f}, {0.64f, 0.73f}}}, 0.16f);
}

PicturePtr HeartPicture(int size, Color fill) {
    const float s = static_cast<float>(size);
    // The implicit heart (x^2 + y^2 - 1)^3 <= x^2 y^3, in units where it spans about 2.3 wide.
    auto inside = [](float x, float y) {
        const float q = x * x + y * y - 1;
        return q * q * q - x * x * y * y * y <= 0;
    };
    const Color rim = Mix(fill, Color(0, 0, 0, 1), 0.3f), shine = Mix(fill, Color(1, 1, 1, 1), 0.6f);
    return Paint("Heart", size, size, [=](int x, int y) {
        // Four by four samples a pixel for a smooth outline; rows run top to bottom.
        int hits = 0, core = 0;
        for (int j = 0; j < 4; ++j)
            for (int i = 0; i < 4; ++i) {
                const float fx = ((x + (i + 0.5f) / 4) / s - 0.5f) * 2.5f;
                const float fy = (0.5f - (y + (j + 0.5f) / 4) / s) * 2.5f + 0.12f;
                hits += inside(fx, fy);
                core += inside(fx * 1.14f, fy * 1.14f + 0.02f);
            }
        const float fx = ((x + 0.5f) / s - 0.5f) * 2.5f, fy = (0.5f - (y + 0.5f) / s) * 2.5f + 0.12f;
        Color c = core * 2 > hits ? fill : rim;
        if (std::hypot(fx + 0.48f, fy - 0.52f) < 0.2f) c = shine;
        return WithAlpha(c, static_cast<float>(hits) / 16);
    });
}

PicturePtr SpeakerPicture(int size, Color color, bool crossed) {
    return Picture::Painted(crossed ? "SpeakerOff" : "SpeakerOn", size, size, Color::Clear(), [=](Picture& p) {
        const float s = static_cast<float>(size);
        for (int y = 0; y < size; ++y)
            for (int x = 0; x < size; ++x) {
                const float fx = static_cast<float>(x) / s, fy = static_cast<float>(y) / s;
                const float cone = 0.12f + (fx - 0.38f) * 0.9f;  // half height of the cone at fx
                bool body = (fx > 0.15f && fx < 0.38f && std::abs(fy - 0.5f) < 0.12f) ||
                            (fx >= 0.38f && fx < 0.6f && std::abs(fy - 0.5f) < cone);
                bool mark = false;
                if (crossed) {
                    const engine::Vec2 q(fx, fy);
                    mark = SegmentDistance(q, {0.66f, 0.32f}, {0.9f, 0.68f}) < 0.05f ||
                           SegmentDistance(q, {0.66f, 0.68f}, {0.9f, 0.32f}) < 0.05f;
                } else {
                    const float r = std::hypot(fx - 0.55f, fy - 0.5f);
                    mark = fx > 0.66f && (std::abs(r - 0.2f) < 0.03f || std::abs(r - 0.32f) < 0.03f) &&
                           std::abs(fy - 0.5f) < 0.25f;
                }
                if (body || mark) p.SetPixel(x, y, color);
            }
    });
}

}  // namespace game
