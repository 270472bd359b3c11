#include "platform/physics/BoxFaceContacts.h"

#include <BulletCollision/CollisionShapes/btBoxShape.h>

#include <algorithm>

namespace icetag {

namespace {

void cornersOf(const btBoxShape& box, const btTransform& pose, btVector3 corners[8]) {
    const btVector3 h = box.getHalfExtentsWithMargin();
    const btMatrix3x3& r = pose.getBasis();
    const btVector3 x = r.getColumn(0) * h.x(), y = r.getColumn(1) * h.y(),
                    z = r.getColumn(2) * h.z();
    const btVector3& c = pose.getOrigin();
    for (int i = 0; i < 8; ++i)
        corners[i] = c + ((i & 1) ? x : -x) + ((i & 2) ? y : -y) + ((i & 4) ? z : -z);
}

btScalar smallestHalfExtent(const btBoxShape& box) {
    const btVector3 h = box.getHalfExtentsWithMargin();
    return std::min({h.x(), h.y(), h.z()});
}

}  // namespace

bool boxOnTriangle(const btBoxShape& box, const btTransform& boxPose, const btVector3 triangle[3],
                   unsigned flatEdges, btScalar margin, btScalar reach, FaceContacts& out) {
    btVector3 n = (triangle[1] - triangle[0]).cross(triangle[2] - triangle[0]);
    const btScalar area2 = n.length();
    if (!(area2 > btScalar(1e-8))) return false;
    n /= area2;
    btVector3 corners[8];
    btScalar depths[8];
    cornersOf(box, boxPose, corners);
    btScalar deepest = reach, highest = -BT_LARGE_FLOAT;
    for (int i = 0; i < 8; ++i) {
        depths[i] = n.dot(corners[i] - triangle[0]) - margin;
        deepest = std::min(deepest, depths[i]);
        highest = std::max(highest, depths[i]);
    }
    out.normal = n;
    out.count = 0;
    // The whole box out of reach of the triangle's thickened plane, on either side (a box by
    // a wall is near that wall's far faces too).
    if (deepest >= reach || highest < -2 * margin - reach) return true;
    if (n.dot(boxPose.getOrigin() - triangle[0]) - margin <= 0) return false;
    if (deepest < -smallestHalfExtent(box)) return false;
    btScalar across[3][8];  // each corner's distance inside each edge, times the edge's length
    for (int e = 0; e < 3; ++e) {
        const btVector3& a = triangle[e];
        const btVector3 edge = triangle[(e + 1) % 3] - a;
        bool allBeyond = true;
        for (int i = 0; i < 8; ++i) {
            across[e][i] = edge.cross(corners[i] - a).dot(n);
            allBeyond = allBeyond && across[e][i] < -margin * edge.length();
        }
        // The whole box beyond one edge, past the thickened rim, cannot touch the triangle:
        // the mesh's neighbouring triangle, which shares the box's bounds, answers instead.
        if (allBeyond) return true;
    }
    for (int i = 0; i < 8; ++i) {
        if (depths[i] >= reach) continue;
        bool neighbours = false;  // beyond a flat edge only
        for (int e = 0; e < 3; ++e) {
            if (across[e][i] >= -btScalar(1e-6) * area2) continue;  // on the edge is inside
            if (!(flatEdges & (1u << e))) return false;
            neighbours = true;
        }
        if (neighbours) continue;
        out.corners[out.count] = corners[i];
        out.depths[out.count] = depths[i];
        ++out.count;
    }
    return true;
}

bool boxOnBox(const btBoxShape& box, const btTransform& boxPose, const btBoxShape& base,
              const btTransform& basePose, btScalar reach, FaceContacts& out) {
    const btVector3 h = base.getHalfExtentsWithMargin();
    const btTransform toBase = basePose.inverse();
    // The side the box's centre is beyond, and the only one.
    const btVector3 c = toBase(boxPose.getOrigin());
    int axis = -1;
    for (int i = 0; i < 3; ++i) {
        if (btFabs(c[i]) <= h[i]) continue;
        if (axis >= 0) return false;  // over an edge or a corner
        axis = i;
    }
    if (axis < 0) return false;  // inside
    const btScalar side = c[axis] > 0 ? 1 : -1;
    const btScalar depthLimit = -smallestHalfExtent(box);
    btVector3 corners[8];
    cornersOf(box, boxPose, corners);
    out.normal = basePose.getBasis().getColumn(axis) * side;
    out.count = 0;
    for (const btVector3& v : corners) {
        const btVector3 local = toBase(v);
        const btScalar d = local[axis] * side - h[axis];
        if (d >= reach) continue;
        if (d < depthLimit) return false;
        for (int i = 0; i < 3; ++i)
            if (i != axis && btFabs(local[i]) > h[i]) return false;
        out.corners[out.count] = v;
        out.depths[out.count] = d;
        ++out.count;
    }
    return true;
}

}  // namespace icetag
