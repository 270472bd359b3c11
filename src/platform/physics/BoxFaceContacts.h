#pragma once

#include <LinearMath/btTransform.h>

class btBoxShape;

namespace icetag {

// A small box lying on a flat face: a triangle of a mesh or the side of a bigger box. The
// general convex tests Bullet runs for these pairs (GJK against each triangle, the full
// box-box clipper) are the most frequent narrow-phase work when hundreds of shatter pieces
// land, while the answer is simple: the box's corners that reach the face, along the face's
// normal. Anything less simple (the box over the face's edge, behind it or deep inside) is
// left to Bullet's general test.
struct FaceContacts {
    btVector3 normal;  // out of the face, towards the box
    int count = 0;
    btVector3 corners[8];  // the box's corners within reach of the face
    btScalar depths[8];    // each corner's distance from the face; negative inside
};

// `triangle` in world space, counter-clockwise seen from the side the box is meant to lie on;
// `margin` thickens the triangle as Bullet does. Corners further than `reach` are left out.
// Bit e of `flatEdges` says the edge from corner e to e + 1 continues into a triangle in the
// same plane: corners beyond it are that triangle's to answer. False when the simple answer
// does not apply.
bool boxOnTriangle(const btBoxShape& box, const btTransform& boxPose, const btVector3 triangle[3],
                   unsigned flatEdges, btScalar margin, btScalar reach, FaceContacts& out);

// `box` lying on a side of `base`.
bool boxOnBox(const btBoxShape& box, const btTransform& boxPose, const btBoxShape& base,
              const btTransform& basePose, btScalar reach, FaceContacts& out);

}  // namespace icetag
