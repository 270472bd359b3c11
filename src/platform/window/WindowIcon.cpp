/*
 * Paints a small picture pixel by pixel into an RGBA buffer and hands it to SDL as a window's
 * icon. The shapes are given in a 256-unit square, so they do not depend on kSize. Each pixel is
 * tested against them in turn, and the last one that contains it decides its colour.
 */
#include "platform/window/WindowIcon.h"

#include <array>
#include <cmath>

namespace icetag {

namespace {

struct Point {
    float x, y;
};
struct Colour {
    uint8_t r, g, b;
};

// Drawn on a 256-unit square, scaled to the icon.
bool inside(const Point* poly, int n, Point p) {
    bool in = false;
    // j trails i by one corner and starts at the last, so the closing edge is tested too.
    for (int i = 0, j = n - 1; i < n; j = i++) {
        // Each edge crossed to the right of the point flips the answer, and an odd count means
        // inside. Level edges fail this first test, so the division below is never by zero.
        if ((poly[i].y > p.y) != (poly[j].y > p.y) &&
            p.x < (poly[j].x - poly[i].x) * (p.y - poly[i].y) / (poly[j].y - poly[i].y) + poly[i].x)
            in = !in;
    }
    return in;
}

bool insideRoundedSquare(Point p) {
    constexpr float lo = 8, hi = 248, r = 48;
    // Takes the nearest point of the inner square from 56 to 200 and allows a distance of 48 from
    // it. For (10, 10) that is (56, 56), about 65 away, so the corner is cut off.
    const float cx = std::fmax(lo + r, std::fmin(p.x, hi - r));
    const float cy = std::fmax(lo + r, std::fmin(p.y, hi - r));
    return p.x >= lo && p.x <= hi && p.y >= lo && p.y <= hi && std::hypot(p.x - cx, p.y - cy) <= r;
}

}  // namespace

std::vector<uint8_t> WindowIcon::pixels() {
    static constexpr std::array<Point, 4> top{{{128, 92}, {204, 128}, {128, 164}, {52, 128}}};
    static constexpr std::array<Point, 4> left{{{52, 128}, {128, 164}, {128, 224}, {52, 188}}};
    static constexpr std::array<Point, 4> right{{{204, 128}, {128, 164}, {128, 224}, {204, 188}}};
    static constexpr std::array<Point, 7> crown{
        {{76, 84}, {76, 40}, {100, 62}, {128, 32}, {156, 62}, {180, 40}, {180, 84}}};
    // Starts fully transparent, which is what pixels outside the rounded square stay.
    std::vector<uint8_t> out(size_t(kSize) * kSize * 4, 0);
    for (int y = 0; y < kSize; ++y) {
        for (int x = 0; x < kSize; ++x) {
            // Samples the middle of the pixel. At 64 pixels each covers 4 units, so the first is
            // tested at 2.
            const Point p{(float(x) + 0.5f) * 256 / kSize, (float(y) + 0.5f) * 256 / kSize};
            if (!insideRoundedSquare(p)) continue;
            Colour c{0x2b, 0x6c, 0xb0};
            // Order matters from here on: where shapes share an edge or overlap, the later test
            // wins, so the dot must follow the crown it lies on.
            if (inside(top.data(), 4, p)) c = {0xe6, 0xf6, 0xff};
            if (inside(left.data(), 4, p)) c = {0x9f, 0xd8, 0xf5};
            if (inside(right.data(), 4, p)) c = {0x6c, 0xc0, 0xea};
            if (inside(crown.data(), 7, p)) c = {0xf6, 0xc9, 0x45};
            if (std::hypot(p.x - 128, p.y - 58) <= 7) c = {0xe5, 0x3e, 0x3e};
            uint8_t* px = &out[(size_t(y) * kSize + x) * 4];
            px[0] = c.r;
            px[1] = c.g;
            px[2] = c.b;
            px[3] = 255;
        }
    }
    return out;
}

void WindowIcon::setOn(SDL_Window* window) {
    std::vector<uint8_t> rgba = pixels();
    // The surface borrows the vector's memory, so rgba has to outlive it. SDL keeps its own copy
    // of the icon, which is why both can go when this function ends.
    SDL_Surface* surface = SDL_CreateRGBSurfaceWithFormatFrom(rgba.data(), kSize, kSize, 32,
                                                              kSize * 4, SDL_PIXELFORMAT_RGBA32);
    if (surface == nullptr) return;
    SDL_SetWindowIcon(window, surface);
    SDL_FreeSurface(surface);
}

}  // namespace icetag
