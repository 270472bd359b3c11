#include "platform/window/UiIcons.h"

#include <algorithm>
#include <cmath>
#include <numbers>
#include <vector>

namespace icetag {

namespace {

constexpr float kPi = std::numbers::pi_v<float>;

// Scales the three colour channels and leaves alpha alone, so a faded icon keeps its transparency.
// A factor above 1 brightens, as on the gem's top, and the result is not clamped here.
Color shade(Color c, float k) { return {c.r * k, c.g * k, c.b * k, c.a}; }

// Corners lie 36 degrees apart and alternate between the two radii, even ones on the outer, which
// gives five points. The start at -90 degrees makes the first point face straight up.
void star(UiPainter& p, Vec2 c, float outer, float inner, Color colour) {
    std::vector<Vec2> corners;
    for (int i = 0; i < 10; ++i) {
        const float r = i % 2 == 0 ? outer : inner;
        const float a = -kPi / 2 + static_cast<float>(i) * kPi / 5;
        corners.push_back({c.x + r * std::cos(a), c.y + r * std::sin(a)});
    }
    // A star is not convex: fan it from the centre.
    for (int i = 0; i < 10; ++i) p.fillTriangle(c, corners[i], corners[(i + 1) % 10], colour);
}

// Draws an arrow of overall length s centred on c. It is laid out pointing right and each corner
// is turned by the angle, so kPi / 2 points down and -kPi / 2 up.
void arrow(UiPainter& p, Vec2 c, float s, float angle, Color colour) {
    auto at = [&](float x, float y) {
        return Vec2{c.x + x * std::cos(angle) - y * std::sin(angle),
                    c.y + x * std::sin(angle) + y * std::cos(angle)};
    };
    // The head runs from -0.05 s to its tip at 0.5 s, while the shaft ends at 0. That overlap of
    // 0.05 s leaves no gap where they join.
    p.fillTriangle(at(s * 0.5f, 0), at(-s * 0.05f, -s * 0.45f), at(-s * 0.05f, s * 0.45f), colour);
    const Vec2 shaft[4] = {at(-s * 0.5f, -s * 0.16f), at(0, -s * 0.16f), at(0, s * 0.16f),
                           at(-s * 0.5f, s * 0.16f)};
    p.fillConvex(shaft, colour);
}

// A loudspeaker facing right, left of the box's middle; what comes out of it is drawn apart.
void speaker(UiPainter& p, Vec2 c, float r, Color colour) {
    p.fillRect({c.x - r * 0.8f, c.y - r * 0.25f, r * 0.35f, r * 0.5f}, colour);
    // The cone starts inside the block drawn above, which spans -0.8 r to -0.45 r, and widens
    // towards the right. It ends at -0.05 r, leaving the right half free for the waves or the
    // cross.
    const Vec2 cone[4] = {{c.x - r * 0.5f, c.y - r * 0.25f},
                          {c.x - r * 0.05f, c.y - r * 0.65f},
                          {c.x - r * 0.05f, c.y + r * 0.65f},
                          {c.x - r * 0.5f, c.y + r * 0.25f}};
    p.fillConvex(cone, colour);
}

// An arc of sound waves right of the speaker.
void wave(UiPainter& p, Vec2 c, float radius, float thick, Color colour) {
    constexpr int kPieces = 6;
    // The arc spans 54 degrees either side of straight right, so six pieces make steps of 18
    // degrees. Each piece starts at the angle where the last one ended, which keeps the line
    // unbroken.
    const float a0 = -kPi * 0.3f, a1 = kPi * 0.3f;
    for (int i = 0; i < kPieces; ++i) {
        const float t0 = a0 + (a1 - a0) * static_cast<float>(i) / kPieces;
        const float t1 = a0 + (a1 - a0) * static_cast<float>(i + 1) / kPieces;
        p.drawSegment({c.x + radius * std::cos(t0), c.y + radius * std::sin(t0)},
                      {c.x + radius * std::cos(t1), c.y + radius * std::sin(t1)}, thick, colour);
    }
}

}  // namespace

bool UiIcons::draw(UiPainter& p, std::string_view name, const PixelRect& box, Color colour) {
    const Vec2 c = box.centre();
    const float s = std::min(box.width, box.height);
    const float r = s / 2;
    if (name == "circle") {
        p.fillCircle(c, r, colour);
    } else if (name == "ring") {
        p.strokeRoundedRect({c.x - r, c.y - r, s, s}, r, std::max(2.0f, s * 0.1f), colour);
    } else if (name == "star") {
        star(p, c, r, r * 0.45f, colour);
    } else if (name == "coin") {
        p.fillCircle(c, r, shade(colour, 0.75f));
        p.fillCircle(c, r * 0.82f, colour);
        star(p, c, r * 0.5f, r * 0.22f, shade(colour, 0.7f));
    } else if (name == "gem") {
        const Vec2 top[4] = {{c.x - r * 0.9f, c.y - r * 0.25f},
                             {c.x - r * 0.5f, c.y - r * 0.7f},
                             {c.x + r * 0.5f, c.y - r * 0.7f},
                             {c.x + r * 0.9f, c.y - r * 0.25f}};
        p.fillConvex(top, shade(colour, 1.15f));
        p.fillTriangle(top[0], top[3], {c.x, c.y + r * 0.85f}, colour);
    } else if (name == "crown") {
        const float base = c.y + r * 0.55f, band = c.y + r * 0.2f;
        p.fillRect({c.x - r * 0.8f, band, r * 1.6f, base - band}, colour);
        for (int i = 0; i < 3; ++i) {
            const float x = c.x + (static_cast<float>(i) - 1) * r * 0.6f;
            p.fillTriangle({x - r * 0.32f, band + 1}, {x + r * 0.32f, band + 1},
                           {x, c.y - r * 0.6f}, colour);
            p.fillCircle({x, c.y - r * 0.62f}, r * 0.1f, colour);
        }
    } else if (name == "heart") {
        p.fillCircle({c.x - r * 0.38f, c.y - r * 0.2f}, r * 0.42f, colour);
        p.fillCircle({c.x + r * 0.38f, c.y - r * 0.2f}, r * 0.42f, colour);
        p.fillTriangle({c.x - r * 0.78f, c.y - r * 0.05f}, {c.x + r * 0.78f, c.y - r * 0.05f},
                       {c.x, c.y + r * 0.8f}, colour);
    } else if (name == "play") {
        p.fillTriangle({c.x - r * 0.45f, c.y - r * 0.6f}, {c.x + r * 0.65f, c.y},
                       {c.x - r * 0.45f, c.y + r * 0.6f}, colour);
    } else if (name == "pause") {
        p.fillRoundedRect({c.x - r * 0.55f, c.y - r * 0.6f, r * 0.38f, r * 1.2f}, r * 0.08f,
                          colour);
        p.fillRoundedRect({c.x + r * 0.17f, c.y - r * 0.6f, r * 0.38f, r * 1.2f}, r * 0.08f,
                          colour);
    } else if (name == "home") {
        p.fillTriangle({c.x - r * 0.85f, c.y - r * 0.05f}, {c.x + r * 0.85f, c.y - r * 0.05f},
                       {c.x, c.y - r * 0.8f}, colour);
        p.fillRect({c.x - r * 0.55f, c.y - r * 0.1f, r * 1.1f, r * 0.8f}, colour);
    } else if (name == "restart") {
        // Three quarters of a circle with an arrowhead at its open end.
        constexpr int kPieces = 14;
        const float ring = r * 0.62f, thick = r * 0.2f;
        auto onRing = [&](float a) {
            return Vec2{c.x + ring * std::cos(a), c.y + ring * std::sin(a)};
        };
        const float a0 = -kPi * 0.35f, a1 = kPi * 1.25f;
        for (int i = 0; i < kPieces; ++i) {
            const float t0 = a0 + (a1 - a0) * static_cast<float>(i) / kPieces;
            const float t1 = a0 + (a1 - a0) * static_cast<float>(i + 1) / kPieces;
            p.drawSegment(onRing(t0), onRing(t1), thick, colour);
        }
        const Vec2 end = onRing(a0);
        const Vec2 tangent{std::sin(a0), -std::cos(a0)};  // direction of travel at the end
        const Vec2 normal{std::cos(a0), std::sin(a0)};
        p.fillTriangle(end + tangent * (r * 0.35f), end + normal * (r * 0.3f),
                       end - normal * (r * 0.3f), colour);
    } else if (name == "check") {
        p.drawSegment({c.x - r * 0.6f, c.y}, {c.x - r * 0.15f, c.y + r * 0.45f}, r * 0.25f, colour);
        p.drawSegment({c.x - r * 0.23f, c.y + r * 0.45f}, {c.x + r * 0.65f, c.y - r * 0.5f},
                      r * 0.25f, colour);
    } else if (name == "cross") {
        p.drawSegment({c.x - r * 0.6f, c.y - r * 0.6f}, {c.x + r * 0.6f, c.y + r * 0.6f}, r * 0.25f,
                      colour);
        p.drawSegment({c.x + r * 0.6f, c.y - r * 0.6f}, {c.x - r * 0.6f, c.y + r * 0.6f}, r * 0.25f,
                      colour);
    } else if (name == "speaker_off") {
        speaker(p, c, r, colour);
        p.drawSegment({c.x + r * 0.2f, c.y - r * 0.3f}, {c.x + r * 0.8f, c.y + r * 0.3f}, r * 0.16f,
                      colour);
        p.drawSegment({c.x + r * 0.8f, c.y - r * 0.3f}, {c.x + r * 0.2f, c.y + r * 0.3f}, r * 0.16f,
                      colour);
    } else if (name == "speaker_on") {
        speaker(p, c, r, colour);
        wave(p, {c.x - r * 0.1f, c.y}, r * 0.45f, r * 0.13f, colour);
        wave(p, {c.x - r * 0.1f, c.y}, r * 0.8f, r * 0.13f, colour);
    } else if (name == "lock") {
        p.strokeRoundedRect({c.x - r * 0.4f, c.y - r * 0.8f, r * 0.8f, r * 1.0f}, r * 0.4f,
                            r * 0.16f, colour);
        p.fillRoundedRect({c.x - r * 0.65f, c.y - r * 0.15f, r * 1.3f, r * 0.95f}, r * 0.15f,
                          colour);
    } else if (name == "snowflake") {
        for (int i = 0; i < 3; ++i) {
            const float a = static_cast<float>(i) * kPi / 3;
            const Vec2 d{std::cos(a) * r * 0.9f, std::sin(a) * r * 0.9f};
            p.drawSegment(c - d, c + d, r * 0.14f, colour);
        }
        p.fillCircle(c, r * 0.18f, colour);
    } else if (name == "arrow_right") {
        arrow(p, c, s, 0, colour);
    } else if (name == "arrow_down") {
        arrow(p, c, s, kPi / 2, colour);
    } else if (name == "arrow_left") {
        arrow(p, c, s, kPi, colour);
    } else if (name == "arrow_up") {
        arrow(p, c, s, -kPi / 2, colour);
    } else if (name == "gradient_up") {
        // Bands a few pixels high read as a smooth fade, and with their edges on whole pixels
        // no seam gets a line of doubled (or missing) shade.
        const int bands = std::max(16, static_cast<int>(box.height / 3));
        const float bottom = box.y + box.height, h = box.height / static_cast<float>(bands);
        for (int i = 0; i < bands; ++i) {
            Color band = colour;
            band.a *= 1 - static_cast<float>(i) / static_cast<float>(bands);
            const float lower = std::round(bottom - h * static_cast<float>(i));
            const float upper = std::round(bottom - h * static_cast<float>(i + 1));
            p.fillRect({box.x, upper, box.width, lower - upper}, band);
        }
    } else {
        return false;
    }
    return true;
}

}  // namespace icetag
