#include "layouts/HintIcons.h"

#include <algorithm>
#include <cmath>
#include <numbers>
#include <string>
#include <utility>

#include "platform/render/IconPainters.h"
#include "platform/render/UiPainter.h"

namespace icetag {
namespace {

constexpr float kPi = std::numbers::pi_v<float>;
constexpr Color kBack{0.2f, 0.32f, 0.58f, 1};
constexpr Color kPlayer{0.35f, 0.62f, 1.0f, 1};
constexpr Color kFriend{1.0f, 0.55f, 0.35f, 1};
constexpr Color kOther{0.75f, 0.45f, 0.95f, 1};
constexpr Color kIce{0.7f, 0.92f, 1.0f, 0.75f};
constexpr Color kInk{0.08f, 0.1f, 0.18f, 1};
constexpr Color kGold{1.0f, 0.8f, 0.2f, 1};
constexpr Color kWhite{1, 1, 1, 1};
constexpr Color kGreen{0.3f, 0.82f, 0.4f, 1};

// Drawing in a unit square: (0, 0) top left, (1, 1) bottom right of the picture.
struct Canvas {
    UiPainter& p;
    PixelRect box;
    Vec2 at(float x, float y) const { return {box.x + x * box.width, box.y + y * box.height}; }
    float len(float v) const { return v * std::min(box.width, box.height); }

    void circle(float x, float y, float r, Color c) const { p.fillCircle(at(x, y), len(r), c); }
    void rect(float x, float y, float w, float h, float radius, Color c) const {
        const Vec2 o = at(x, y);
        p.fillRoundedRect({o.x, o.y, len(w), len(h)}, len(radius), c);
    }
    void line(float x0, float y0, float x1, float y1, float width, Color c) const {
        p.drawSegment(at(x0, y0), at(x1, y1), len(width), c);
    }
    void triangle(Vec2 a, Vec2 b, Vec2 c, Color colour) const {
        p.fillTriangle(at(a.x, a.y), at(b.x, b.y), at(c.x, c.y), colour);
    }
    // A round character standing with its feet at (x, y), `s` tall.
    void buddy(float x, float y, float s, Color body) const {
        rect(x - s * 0.36f, y - s, s * 0.72f, s, s * 0.3f, body);
        circle(x - s * 0.12f, y - s * 0.68f, s * 0.06f, kInk);
        circle(x + s * 0.12f, y - s * 0.68f, s * 0.06f, kInk);
    }
    void iceBlock(float x, float y, float s) const {
        rect(x - s * 0.48f, y - s * 1.12f, s * 0.96f, s * 1.18f, s * 0.12f, kIce);
        line(x - s * 0.3f, y - s * 0.95f, x - s * 0.12f, y - s * 0.75f, s * 0.05f, kWhite);
    }
    void arrow(float x0, float y0, float x1, float y1, float width, Color c) const {
        line(x0, y0, x1, y1, width, c);
        const float a = std::atan2(y1 - y0, x1 - x0), h = width * 2.4f;
        triangle({x1 + std::cos(a) * h, y1 + std::sin(a) * h},
                 {x1 + std::cos(a + kPi / 2) * h, y1 + std::sin(a + kPi / 2) * h},
                 {x1 + std::cos(a - kPi / 2) * h, y1 + std::sin(a - kPi / 2) * h}, c);
    }
    void snowflake(float x, float y, float r, Color c) const {
        for (int i = 0; i < 3; ++i) {
            const float a = static_cast<float>(i) * kPi / 3;
            line(x - std::cos(a) * r, y - std::sin(a) * r, x + std::cos(a) * r, y + std::sin(a) * r,
                 r * 0.22f, c);
        }
    }
    void star(float x, float y, float r, Color c) const {
        for (int i = 0; i < 5; ++i) {
            const float a = -kPi / 2 + static_cast<float>(i) * 2 * kPi / 5;
            const float b = a + kPi / 5, d = a - kPi / 5;
            triangle({x, y}, {x + std::cos(a) * r, y + std::sin(a) * r},
                     {x + std::cos(b) * r * 0.45f, y + std::sin(b) * r * 0.45f}, c);
            triangle({x, y}, {x + std::cos(a) * r, y + std::sin(a) * r},
                     {x + std::cos(d) * r * 0.45f, y + std::sin(d) * r * 0.45f}, c);
        }
    }
    void coin(float x, float y, float r) const {
        circle(x, y, r, Color{0.8f, 0.6f, 0.1f, 1});
        circle(x, y, r * 0.8f, kGold);
        star(x, y, r * 0.45f, Color{0.85f, 0.62f, 0.1f, 1});
    }
};

// Each picture by its name after "hint_", drawn over the panel's background.
using Picture = void (*)(const Canvas&);
const std::pair<const char*, Picture> kPictures[] = {
    {"touch",
     [](const Canvas& k) {
         k.buddy(0.3f, 0.8f, 0.45f, kPlayer);
         k.buddy(0.7f, 0.8f, 0.45f, kFriend);
         k.iceBlock(0.7f, 0.82f, 0.45f);
         k.snowflake(0.5f, 0.2f, 0.1f, kWhite);
     }},
    {"counter",
     [](const Canvas& k) {
         k.rect(0.15f, 0.3f, 0.7f, 0.4f, 0.2f, Color{0.1f, 0.16f, 0.32f, 1});
         k.snowflake(0.32f, 0.5f, 0.1f, kIce);
         k.rect(0.5f, 0.4f, 0.07f, 0.2f, 0.03f, kWhite);
         k.rect(0.64f, 0.4f, 0.07f, 0.2f, 0.03f, kWhite);
         k.arrow(0.5f, 0.95f, 0.5f, 0.8f, 0.05f, kGold);
     }},
    {"rescue",
     [](const Canvas& k) {
         k.buddy(0.3f, 0.8f, 0.45f, kFriend);
         k.iceBlock(0.3f, 0.82f, 0.45f);
         k.buddy(0.75f, 0.8f, 0.4f, kOther);
         k.arrow(0.62f, 0.35f, 0.48f, 0.35f, 0.04f, kGold);
     }},
    {"thaw",
     [](const Canvas& k) {
         k.buddy(0.5f, 0.82f, 0.5f, kFriend);
         for (int i = 0; i < 6; ++i) {
             const float a = static_cast<float>(i) * kPi / 3;
             k.rect(0.5f + std::cos(a) * 0.36f - 0.04f, 0.5f + std::sin(a) * 0.3f - 0.04f, 0.08f,
                    0.08f, 0.01f, kIce);
         }
     }},
    {"crowd",
     [](const Canvas& k) {
         k.buddy(0.22f, 0.85f, 0.36f, kFriend);
         k.buddy(0.5f, 0.8f, 0.4f, kOther);
         k.buddy(0.78f, 0.85f, 0.36f, kGreen);
         k.snowflake(0.22f, 0.25f, 0.08f, kWhite);
         k.snowflake(0.5f, 0.2f, 0.08f, kWhite);
         k.snowflake(0.78f, 0.25f, 0.08f, kWhite);
     }},
    {"stick",
     [](const Canvas& k) {
         k.circle(0.5f, 0.55f, 0.32f, Color{1, 1, 1, 0.3f});
         k.circle(0.6f, 0.45f, 0.14f, kWhite);
         k.arrow(0.5f, 0.55f, 0.75f, 0.3f, 0.04f, kGold);
     }},
    {"path",
     [](const Canvas& k) {
         k.buddy(0.2f, 0.88f, 0.3f, kPlayer);
         for (int i = 0; i < 5; ++i) {
             const float t = static_cast<float>(i) / 4;
             k.circle(0.3f + t * 0.45f, 0.75f - t * 0.45f + std::sin(t * kPi) * -0.08f, 0.035f,
                      kGold);
         }
         k.star(0.8f, 0.22f, 0.12f, kGold);
     }},
    {"two",
     [](const Canvas& k) {
         k.buddy(0.3f, 0.82f, 0.42f, kFriend);
         k.iceBlock(0.3f, 0.84f, 0.42f);
         k.buddy(0.7f, 0.82f, 0.42f, kOther);
         k.iceBlock(0.7f, 0.84f, 0.42f);
         k.snowflake(0.5f, 0.18f, 0.09f, kWhite);
     }},
    {"win",
     [](const Canvas& k) {
         k.star(0.5f, 0.45f, 0.34f, kGold);
         k.circle(0.5f, 0.45f, 0.08f, kWhite);
         k.rect(0.3f, 0.8f, 0.4f, 0.08f, 0.04f, kGold);
     }},
    {"ball",
     [](const Canvas& k) {
         k.circle(0.5f, 0.5f, 0.3f, kIce);
         k.snowflake(0.5f, 0.5f, 0.18f, kWhite);
     }},
    {"throw",
     [](const Canvas& k) {
         k.buddy(0.22f, 0.85f, 0.38f, kPlayer);
         k.arrow(0.35f, 0.55f, 0.68f, 0.4f, 0.035f, kWhite);
         k.circle(0.8f, 0.35f, 0.12f, kIce);
         k.snowflake(0.8f, 0.35f, 0.07f, kWhite);
     }},
    {"coin", [](const Canvas& k) { k.coin(0.5f, 0.5f, 0.3f); }},
    {"jump",
     [](const Canvas& k) {
         k.rect(0.2f, 0.82f, 0.6f, 0.1f, 0.05f, kGreen);
         k.buddy(0.5f, 0.55f, 0.35f, kPlayer);
         k.arrow(0.78f, 0.7f, 0.78f, 0.2f, 0.04f, kGold);
     }},
};

}  // namespace

void HintIcons::addTo(IconPainters& painters) {
    for (const auto& [what, picture] : kPictures)
        painters.add(std::string("hint_") + what,
                     // Named in the capture: older compilers cannot capture a binding.
                     [draw = picture](UiPainter& painter, const PixelRect& box, Color) {
                         const Canvas k{painter, box};
                         painter.fillRoundedRect(box, k.len(0.16f), kBack);
                         draw(k);
                     });
}

}  // namespace icetag
