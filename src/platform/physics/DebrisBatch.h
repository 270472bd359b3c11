#pragma once

#include <cstdint>
#include <optional>
#include <vector>

#include "platform/core/Component.h"
#include "platform/math/Quat.h"
#include "platform/math/Vec3.h"
#include "platform/physics/GroundCells.h"

namespace icetag {

class PhysicsWorld;

// Hundreds of small boxes of one size held by one object instead of one body each: flung
// ones fly under the world's gravity, land on the fixed ground, slide to a stop while they
// tumble over their edges and settle flat; the others stay where they were put. They step in
// the physics' fixed steps of scaled time and meet only static colliders on the layers the
// object's layer collides with: the ground under each small cell is asked for once by a ray
// (GroundCells), and a cell rising well above a box's bottom stops it like a wall. No bodies,
// no contact events, and no query finds them. A MeshBatch on the same object draws them.
class DebrisBatch : public Component {
  public:
    struct Piece {
        Vec3 position;
        Vec3 velocity;
        // The tumble: an angle about a horizontal box axis.
        Vec3 rollAxis{1, 0, 0};
        float roll = 0;
        float rollSpeed = 0;
        int64_t cell = 0;  // the ground cell under it, once it has moved
        float ground = GroundCells::kNoGround;
        bool hasCell = false;
        bool flung = false;  // given a velocity: it moves until it comes to rest
        bool awake = false;
        bool grounded = false;

        Quat rotation() const;
    };

    // Every piece's size; set before adding pieces.
    Vec3 pieceSize{1, 1, 1};

    // A piece that stays where it is put.
    void addResting(const Vec3& position);
    void addFlung(const Vec3& position, const Vec3& velocity);
    const std::vector<Piece>& pieces() const { return pieces_; }
    size_t awakeCount() const { return awake_.size(); }

    void Update() override;

  private:
    void add(Piece piece);
    void step(PhysicsWorld& physics, float seconds);
    void move(Piece& piece, Vec3 next, float gravity, float seconds);
    float halfHeight(const Piece& piece) const;
    // The corner of the piece's footprint at `next` that leads along its motion.
    Vec3 leadingEdge(const Piece& piece, const Vec3& next) const;
    void drawPieces(bool all);

    std::vector<Piece> pieces_;
    std::vector<uint32_t> awake_;  // indices of the pieces still moving
    std::vector<Vec3> next_;       // scratch: where each awake piece heads this step
    std::optional<GroundCells> ground_;
    float lowest_ = 0;  // below this a piece has fallen out of the world
    double accumulator_ = 0;
};

}  // namespace icetag
