/*
 * Builds the two tutorial arenas as plain content data. Both go through one shared builder that
 * fills in palette, sky, fog, floor, four walls, trees and player start; the knock-out yard then
 * adds its jump pad and coin to the result. Pieces name their paint by key, so a key used in a
 * piece must also stand in the palette.
 */
#include "scenes/TutorialYards.h"

namespace icetag {
namespace {

constexpr float kHalfWidth = 11, kHalfDepth = 14, kWallHeight = 1.2f, kWall = 0.8f;

SolidPiece piece(SolidPiece::Role role, Vec3 at, Vec3 size, const char* paint) {
    SolidPiece p;
    p.role = role;
    p.at = at;
    p.size = size;
    p.paint = paint;
    return p;
}

DecorPiece decor(MeshKind shape, Vec3 at, Vec3 size, const char* paint) {
    DecorPiece d;
    d.shape = shape;
    d.at = at;
    d.size = size;
    d.paint = paint;
    return d;
}

ArenaContent yard(const char* name, Color floor, Color wall, Color sky) {
    ArenaContent a;
    a.file = "tutorial";
    a.name = name;
    a.caption = name;
    a.palette = {{"floor", floor},
                 {"wall", wall},
                 {"trim", Color{0.95f, 0.97f, 1, 1}},
                 {"tree", Color{0.3f, 0.62f, 0.45f, 1}},
                 {"trunk", Color{0.55f, 0.38f, 0.25f, 1}}};
    a.atmosphere.sky = sky;
    a.atmosphere.fog = Color{sky.r + 0.06f, sky.g + 0.04f, sky.b, 1};
    using R = SolidPiece::Role;
    // Centred half its thickness below zero, the floor has its top at y = 0, where the walls and
    // trunks stand.
    a.solids.push_back(
        piece(R::Floor, {0, -0.25f, 0}, {2 * kHalfWidth, 0.5f, 2 * kHalfDepth}, "floor"));
    // Half a wall outward from the floor edge: wx = 11 + 0.4 = 11.4, so the inner faces meet the
    // floor's edge at 11. The end walls are 2 * 11.4 + 0.8 = 23.6 long and reach the side walls'
    // outer faces at 11.8, which closes the corners.
    const float wx = kHalfWidth + kWall / 2, wz = kHalfDepth + kWall / 2;
    a.solids.push_back(
        piece(R::Wall, {0, kWallHeight / 2, wz}, {2 * wx + kWall, kWallHeight, kWall}, "wall"));
    a.solids.push_back(
        piece(R::Wall, {0, kWallHeight / 2, -wz}, {2 * wx + kWall, kWallHeight, kWall}, "wall"));
    a.solids.push_back(
        piece(R::Wall, {wx, kWallHeight / 2, 0}, {kWall, kWallHeight, 2 * wz}, "wall"));
    a.solids.push_back(
        piece(R::Wall, {-wx, kWallHeight / 2, 0}, {kWall, kWallHeight, 2 * wz}, "wall"));
    // Trees outside the walls frame the yard.
    for (float x : {-14.0f, 14.0f})
        for (float z : {-10.0f, 0.0f, 10.0f}) {
            // The trunk spans y 0 to 1.2 and the cone 0.9 to 3.5, so they overlap by 0.3 and no
            // gap shows.
            a.decor.push_back(decor(MeshKind::Cylinder, {x, 0.6f, z}, {0.5f, 1.2f, 0.5f}, "trunk"));
            a.decor.push_back(decor(MeshKind::Cone, {x, 2.2f, z}, {2.2f, 2.6f, 2.2f}, "tree"));
        }
    a.playerSpawnPoint = TutorialYards::kPlayerStart;
    return a;
}

}  // namespace

ArenaContent TutorialYards::Classic() {
    return yard("Practice Yard", Color{0.86f, 0.93f, 1, 1}, Color{0.42f, 0.62f, 0.9f, 1},
                Color{0.55f, 0.78f, 0.98f, 1});
}

ArenaContent TutorialYards::KnockOut() {
    ArenaContent a = yard("Throwing Yard", Color{0.93f, 0.9f, 0.84f, 1},
                          Color{0.95f, 0.6f, 0.3f, 1}, Color{0.62f, 0.8f, 0.97f, 1});
    a.jumpPads.push_back({kJumpPad, kJumpLanding});
    a.coins.push_back({kCoin, false});
    return a;
}

}  // namespace icetag
