#include "content/ArenaPlan.h"

#include <algorithm>
#include <cmath>
#include <limits>
#include <numbers>

namespace icetag {

namespace {

struct Piece {
    Vec3 at, size;
    float yaw = 0;
    bool round = false;
    Color colour;
};

Color lit(Color c, float k) {
    return {std::min(1.0f, c.r * k), std::min(1.0f, c.g * k), std::min(1.0f, c.b * k), 1};
}

}  // namespace

std::vector<PlanPicture::Shape> ArenaPlan(const ArenaContent& arena, float aspect) {
    std::vector<Piece> pieces;
    for (const SolidPiece& s : arena.solids)
        pieces.push_back(
            {s.at, s.size, s.yaw, s.shape == SolidPiece::Shape::Cylinder, arena.paint(s.paint)});
    for (const DecorPiece& d : arena.decor)
        pieces.push_back({d.at, d.size, d.yaw,
                          d.shape == MeshKind::Cylinder || d.shape == MeshKind::Sphere ||
                              d.shape == MeshKind::Cone || d.shape == MeshKind::Hemisphere,
                          arena.paint(d.paint)});
    if (pieces.empty()) return {};

    // The footprint of every piece, turned by its yaw.
    float x0 = std::numeric_limits<float>::max(), x1 = -x0, z0 = x0, z1 = -x0;
    float low = x0, high = -x0;
    for (const Piece& p : pieces) {
        const float a = p.yaw * std::numbers::pi_v<float> / 180;
        const float hx =
            0.5f * (std::fabs(std::cos(a)) * p.size.x + std::fabs(std::sin(a)) * p.size.z);
        const float hz =
            0.5f * (std::fabs(std::sin(a)) * p.size.x + std::fabs(std::cos(a)) * p.size.z);
        x0 = std::min(x0, p.at.x - hx), x1 = std::max(x1, p.at.x + hx);
        z0 = std::min(z0, p.at.z - hz), z1 = std::max(z1, p.at.z + hz);
        const float top = p.at.y + p.size.y / 2;
        low = std::min(low, top), high = std::max(high, top);
    }
    // One scale for both axes, the plan centred, a margin of 6 % around it.
    const float w = std::max(x1 - x0, 1e-3f), d = std::max(z1 - z0, 1e-3f);
    const float scaleX = 0.88f / std::max(w, d * aspect), scaleZ = scaleX * aspect;
    std::stable_sort(pieces.begin(), pieces.end(), [](const Piece& a, const Piece& b) {
        return a.at.y + a.size.y / 2 < b.at.y + b.size.y / 2;
    });
    std::vector<PlanPicture::Shape> out;
    out.reserve(pieces.size());
    for (const Piece& p : pieces) {
        // Higher pieces a little lighter, so that walls stand out from the floor they are on.
        const float height = high > low ? (p.at.y + p.size.y / 2 - low) / (high - low) : 0;
        PlanPicture::Shape s;
        s.centre = {0.5f + (p.at.x - (x0 + x1) / 2) * scaleX,
                    0.5f + (p.at.z - (z0 + z1) / 2) * scaleZ};
        s.size = {std::max(p.size.x * scaleX, 0.01f), std::max(p.size.z * scaleZ, 0.01f)};
        // A yaw turns +z towards +x (clockwise seen from above), the picture's angle the other way.
        s.angleDegrees = -p.yaw;
        s.round = p.round;
        s.colour = lit(p.colour, 0.8f + 0.35f * height);
        out.push_back(s);
    }
    return out;
}

}  // namespace icetag
