/*
 * Adds leaves to a Bullet tree either one by one or by rebuilding it. A rebuild takes the old tree
 * apart, keeps its leaf nodes, joins them with the new ones and builds fresh inner nodes above
 * them all by median splits.
 */
#include "platform/physics/DbvtBulkInsert.h"

#include <LinearMath/btAlignedAllocator.h>

#include <algorithm>
#include <new>

namespace icetag {

namespace {

// As btDbvt allocates and frees its nodes.
btDbvtNode* newNode() { return new (btAlignedAlloc(sizeof(btDbvtNode), 16)) btDbvtNode(); }

// Frees the inner nodes but keeps the leaves themselves, so pointers held to them stay valid. The
// explicit stack avoids deep recursion on an unbalanced tree.
void collectLeaves(btDbvtNode* node, std::vector<btDbvtNode*>& leaves) {
    std::vector<btDbvtNode*> stack{node};
    while (!stack.empty()) {
        btDbvtNode* n = stack.back();
        stack.pop_back();
        if (n->isleaf()) {
            leaves.push_back(n);
            continue;
        }
        // The children must be read before their parent is freed.
        stack.push_back(n->childs[0]);
        stack.push_back(n->childs[1]);
        btAlignedFree(n);
    }
}

struct Placed {
    btVector3 center;
    btDbvtNode* node;
};

// Splits at the median centre along the axis where the centres spread most.
btDbvtNode* buildTopDown(std::vector<Placed>& leaves, size_t begin, size_t end) {
    if (end - begin == 1) return leaves[begin].node;
    btVector3 lo = leaves[begin].center;
    btVector3 hi = lo;
    for (size_t i = begin + 1; i < end; ++i) {
        lo.setMin(leaves[i].center);
        hi.setMax(leaves[i].center);
    }
    const int axis = (hi - lo).maxAxis();
    // Halving by count leaves neither side empty, even when all centres coincide: 5 leaves split
    // into 2 and 3. The range itself must hold at least one leaf.
    const size_t mid = begin + (end - begin) / 2;
    std::nth_element(
        leaves.begin() + begin, leaves.begin() + mid, leaves.begin() + end,
        [axis](const Placed& a, const Placed& b) { return a.center[axis] < b.center[axis]; });
    btDbvtNode* node = newNode();
    node->childs[0] = buildTopDown(leaves, begin, mid);
    node->childs[1] = buildTopDown(leaves, mid, end);
    node->childs[0]->parent = node;
    node->childs[1]->parent = node;
    Merge(node->childs[0]->volume, node->childs[1]->volume, node->volume);
    return node;
}

}  // namespace

void insertLeaves(btDbvt& tree, std::vector<DbvtLeaf>& leaves) {
    if (leaves.empty()) return;
    // A few new leaves go in Bullet's way; many rebuild the tree.
    if (leaves.size() * 4 < static_cast<size_t>(tree.m_leaves)) {
        for (DbvtLeaf& leaf : leaves) leaf.node = tree.insert(leaf.volume, leaf.data);
        return;
    }
    std::vector<btDbvtNode*> old;
    if (tree.m_root) collectLeaves(tree.m_root, old);
    std::vector<Placed> all;
    all.reserve(old.size() + leaves.size());
    for (btDbvtNode* node : old) all.push_back({node->volume.Center(), node});
    for (DbvtLeaf& leaf : leaves) {
        btDbvtNode* node = newNode();
        node->volume = leaf.volume;
        node->childs[1] = nullptr;  // marks a leaf; `data` shares storage with childs[0]
        node->data = leaf.data;
        leaf.node = node;
        all.push_back({leaf.volume.Center(), node});
    }
    tree.m_root = buildTopDown(all, 0, all.size());
    // buildTopDown sets the parent of children only, so the root's is cleared here.
    tree.m_root->parent = nullptr;
    tree.m_leaves = static_cast<int>(all.size());
}

}  // namespace icetag
