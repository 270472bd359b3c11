/*
 * Builds an object's world matrix by starting from its local matrix and multiplying each
 * ancestor's on the left, nearest parent first.
 */
#include "platform/render/WorldMatrix.h"

#include "platform/core/Transform.h"

namespace icetag {

Mat4 worldMatrix(const Transform& transform) {
    Mat4 m =
        Mat4::trs(transform.localPosition(), transform.localRotation(), transform.localScale());
    for (const Transform* p = transform.parent(); p != nullptr; p = p->parent()) {
        m = Mat4::trs(p->localPosition(), p->localRotation(), p->localScale()) * m;
    }
    return m;
}

}  // namespace icetag
