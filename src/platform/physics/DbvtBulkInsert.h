#pragma once

#include <BulletCollision/BroadphaseCollision/btDbvt.h>

#include <vector>

namespace icetag {

// A leaf to add to a Bullet tree; `node` is filled in.
struct DbvtLeaf {
    btDbvtVolume volume;
    void* data = nullptr;
    btDbvtNode* node = nullptr;
};

// Adds many leaves to a Bullet tree at once. Bullet inserts one leaf at a time by walking down
// from the root, and a grid of pieces inserted in order makes a tree fifty levels deep; a
// large batch is instead built top-down together with the leaves already there, which gives a
// balanced tree in a fraction of the time. Nodes are allocated as Bullet's own, so the tree
// updates, removes and frees them as usual.
void insertLeaves(btDbvt& tree, std::vector<DbvtLeaf>& leaves);

}  // namespace icetag
