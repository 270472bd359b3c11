#include "platform/physics/DebrisBatch.h"

#include <algorithm>
#include <cmath>
#include <numbers>

#include "platform/core/Engine.h"
#include "platform/core/GameObject.h"
#include "platform/physics/PhysicsWorld.h"
#include "platform/render/Mat4.h"
#include "platform/render/MeshBatch.h"

namespace icetag {

namespace {

// Small enough that a piece stops close to a wall and rests level on a step's edge.
constexpr float kCellSize = 0.2f;
// Rays start this far above the highest piece, above any wall or tower: a ray that starts
// inside a solid does not see it. What hangs over the ground (a roof, a bridge) is taken for
// ground, so pieces stop at its edge; the arenas have none.
constexpr float kHeadroom = 100;
// Ground rising more than this above a piece's bottom, in the cell it moves into, is a wall.
constexpr float kStepUp = 0.1f;
// A piece on the ground that rises less than this (turning over an edge) stays on it.
constexpr float kStick = 0.05f;
// Of the speed into a wall, what comes back.
constexpr float kWallBounce = 0.2f;
// Sliding friction, as a share of gravity.
constexpr float kFriction = 0.5f;
// How far a sliding piece turns over for the distance it slides (1 would roll it outright).
constexpr float kRollPerSlide = 0.5f;
// Radians a second at which a stopped piece drops onto its nearest face.
constexpr float kSettleSpeed = 12;
// A piece this far below where the rays start has fallen out of the world and stops.
constexpr float kFallLimit = kHeadroom + 100;
constexpr float kQuarterTurn = std::numbers::pi_v<float> / 2;

}  // namespace

Quat DebrisBatch::Piece::rotation() const {
    if (roll == 0) return Quat::identity();
    return Quat::angleAxis(roll * 180 / std::numbers::pi_v<float>, rollAxis);
}

void DebrisBatch::addResting(const Vec3& position) {
    Piece piece;
    piece.position = position;
    add(piece);
}

void DebrisBatch::addFlung(const Vec3& position, const Vec3& velocity) {
    Piece piece;
    piece.position = position;
    piece.velocity = velocity;
    piece.flung = piece.awake = true;
    add(piece);
}

void DebrisBatch::add(Piece piece) {
    if (piece.awake) awake_.push_back(static_cast<uint32_t>(pieces_.size()));
    pieces_.push_back(piece);
    if (auto* look = GetComponent<MeshBatch>(); look && look->models.size() + 1 == pieces_.size())
        look->models.push_back(Mat4::trs(piece.position, Quat::identity(), pieceSize));
}

Vec3 DebrisBatch::leadingEdge(const Piece& piece, const Vec3& next) const {
    const Vec3 half = pieceSize * 0.5f;
    const auto towards = [](float v, float h) { return v > 0 ? h : v < 0 ? -h : 0; };
    return next + Vec3{towards(piece.velocity.x, half.x), 0, towards(piece.velocity.z, half.z)};
}

float DebrisBatch::halfHeight(const Piece& piece) const {
    const Vec3 half = pieceSize * 0.5f;
    if (piece.roll == 0) return half.y;
    // Turning about x brings the depth under the piece, about z the width.
    const float across = std::abs(piece.rollAxis.x) > 0.5f ? half.z : half.x;
    return std::abs(half.y * std::cos(piece.roll)) + std::abs(across * std::sin(piece.roll));
}

void DebrisBatch::Update() {
    if (awake_.empty()) return;
    PhysicsWorld& physics = engine().service<PhysicsWorld>();
    const double fixed = physics.fixedTimeStep();
    accumulator_ += engine().time().scaledDeltaTime();
    int steps = 0;
    while (accumulator_ + 1e-9 >= fixed) {
        if (steps == physics.maxSubSteps()) {
            accumulator_ = 0;  // a stall is dropped, as the physics drops it
            break;
        }
        accumulator_ -= fixed;
        step(physics, static_cast<float>(fixed));
        ++steps;
    }
    if (steps > 0) drawPieces(false);
}

void DebrisBatch::step(PhysicsWorld& physics, float seconds) {
    if (!ground_) {
        float top = -std::numeric_limits<float>::infinity();
        for (const Piece& p : pieces_) top = std::max(top, p.position.y + pieceSize.y);
        ground_.emplace(kCellSize, top + kHeadroom,
                        physics.collisionMatrix().row(gameObject().layer()));
        lowest_ = top + kHeadroom - kFallLimit;
    }
    const Vec3 gravity = physics.gravity();
    next_.resize(awake_.size());
    for (size_t i = 0; i < awake_.size(); ++i) {
        Piece& p = pieces_[awake_[i]];
        if (!p.hasCell) {
            p.cell = ground_->cellAt(p.position.x, p.position.z);
            ground_->want(p.cell);
        }
        p.velocity += gravity * seconds;
        next_[i] = p.position + p.velocity * seconds;
        ground_->want(ground_->cellAt(next_[i].x, next_[i].z));
        const Vec3 lead = leadingEdge(p, next_[i]);
        ground_->want(ground_->cellAt(lead.x, lead.z));
    }
    ground_->fetch(physics);
    const float fall = gravity.length();
    size_t kept = 0;
    for (size_t i = 0; i < awake_.size(); ++i) {
        Piece& p = pieces_[awake_[i]];
        if (!p.hasCell) {
            p.ground = ground_->heightOf(p.cell);
            p.hasCell = true;
        }
        move(p, next_[i], fall, seconds);
        if (p.awake) {
            awake_[kept++] = awake_[i];
        } else if (auto* look = GetComponent<MeshBatch>();
                   look && look->models.size() == pieces_.size()) {
            look->models[awake_[i]] = Mat4::trs(p.position, p.rotation(), pieceSize);
        }
    }
    awake_.resize(kept);
}

void DebrisBatch::move(Piece& p, Vec3 next, float gravity, float seconds) {
    int64_t cell = ground_->cellAt(next.x, next.z);
    float ground = cell == p.cell ? p.ground : ground_->heightOf(cell);
    const float bottom = p.position.y - halfHeight(p);
    const Vec3 lead = leadingEdge(p, next);
    const float ahead = std::max(ground, ground_->heightOf(ground_->cellAt(lead.x, lead.z)));
    if (ahead > bottom + kStepUp && ahead > p.ground + kStepUp) {
        // A wall: the piece stays on its side and comes back a little.
        next.x = p.position.x;
        next.z = p.position.z;
        p.velocity.x *= -kWallBounce;
        p.velocity.z *= -kWallBounce;
        cell = p.cell;
        ground = p.ground;
    }
    const float half = halfHeight(p);
    // Tumbling lifts and lowers a piece's centre: within this of the ground it stays on it.
    const bool grounded =
        next.y - half <= ground + (p.grounded ? kStick : 1e-4f) && p.velocity.y <= 0;
    if (grounded) {
        next.y = ground + half;
        p.velocity.y = std::max(p.velocity.y, 0.0f);
        Vec3 slide{p.velocity.x, 0, p.velocity.z};
        const float speed = slide.length();
        if (!p.grounded && speed > 1e-3f) {
            // It tips over the box edge that leads along its slide.
            const bool alongX = std::abs(slide.x) >= std::abs(slide.z);
            const Vec3 forward = alongX ? Vec3{slide.x > 0 ? 1.f : -1.f, 0, 0}
                                        : Vec3{0, 0, slide.z > 0 ? 1.f : -1.f};
            if (p.roll == 0) p.rollAxis = cross(Vec3::up(), forward);
        }
        const float slower = std::max(0.0f, speed - kFriction * gravity * seconds);
        if (speed > 0) {
            p.velocity.x *= slower / speed;
            p.velocity.z *= slower / speed;
        }
        const Vec3 forward = cross(p.rollAxis, Vec3::up());
        const float edge = std::abs(p.rollAxis.x) > 0.5f ? pieceSize.z : pieceSize.x;
        p.rollSpeed =
            kRollPerSlide * dot(Vec3{p.velocity.x, 0, p.velocity.z}, forward) / edge * kQuarterTurn;
        if (slower == 0) {
            const float face = std::round(p.roll / kQuarterTurn) * kQuarterTurn;
            const float turn = kSettleSpeed * seconds;
            p.rollSpeed = 0;
            p.roll = std::abs(face - p.roll) <= turn ? face
                                                     : p.roll + std::copysign(turn, face - p.roll);
            if (p.roll == face) {
                p.roll = std::fmod(face, 4 * kQuarterTurn);
                p.velocity = {};
                p.awake = false;
            }
            next.y = ground + halfHeight(p);
        }
    }
    p.grounded = grounded;
    p.roll += p.rollSpeed * seconds;
    p.position = next;
    p.cell = cell;
    p.ground = ground;
    if (next.y < lowest_) p.awake = false;
}

void DebrisBatch::drawPieces(bool all) {
    auto* look = GetComponent<MeshBatch>();
    if (!look) return;
    if (all || look->models.size() != pieces_.size()) {
        look->models.clear();
        for (const Piece& p : pieces_)
            look->models.push_back(Mat4::trs(p.position, p.rotation(), pieceSize));
        return;
    }
    for (uint32_t i : awake_) {
        const Piece& p = pieces_[i];
        look->models[i] = Mat4::trs(p.position, p.rotation(), pieceSize);
    }
}

}  // namespace icetag
