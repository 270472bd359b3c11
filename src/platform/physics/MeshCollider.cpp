/*
 * Builds a Bullet triangle shape from a TriangleMesh, with the scale already worked into its
 * vertices. setMesh swaps the mesh and reports the change; makeShape copies the mesh's data into a
 * shape that owns all it points to, so the shape can outlive the mesh.
 */
#include "platform/physics/MeshCollider.h"

#include <BulletCollision/CollisionShapes/btBvhTriangleMeshShape.h>
#include <BulletCollision/CollisionShapes/btTriangleIndexVertexArray.h>

#include <vector>

#include "platform/physics/ShapeCache.h"

namespace icetag {

namespace {

// Vertex and index storage that must outlive the Bullet mesh interface pointing at it;
// constructed first as the first base.
struct MeshStorage {
    MeshStorage(const TriangleMesh& mesh, const Vec3& scale) {
        vertices.reserve(mesh.vertices.size() * 3);
        for (const Vec3& v : mesh.vertices) {
            vertices.push_back(v.x * scale.x);
            vertices.push_back(v.y * scale.y);
            vertices.push_back(v.z * scale.z);
        }
        indices.assign(mesh.indices.begin(), mesh.indices.end());
        // Bullet keeps these raw pointers, so neither vector may grow or be replaced afterwards.
        // Six indices make two triangles, and each triangle or vertex starts 12 bytes after the
        // last.
        btIndexedMesh part;
        part.m_numTriangles = static_cast<int>(indices.size() / 3);
        part.m_triangleIndexBase = reinterpret_cast<const unsigned char*>(indices.data());
        part.m_triangleIndexStride = 3 * sizeof(int);
        part.m_numVertices = static_cast<int>(mesh.vertices.size());
        part.m_vertexBase = reinterpret_cast<const unsigned char*>(vertices.data());
        part.m_vertexStride = 3 * sizeof(float);
        part.m_indexType = PHY_INTEGER;
        part.m_vertexType = PHY_FLOAT;
        array.addIndexedMesh(part, PHY_INTEGER);
    }
    std::vector<float> vertices;
    std::vector<int> indices;
    btTriangleIndexVertexArray array;
};

// MeshStorage must stay ahead of the Bullet shape in the base list: the shape's constructor
// already walks the triangles to build its tree.
class OwnedMeshShape : private MeshStorage, public btBvhTriangleMeshShape {
  public:
    OwnedMeshShape(const TriangleMesh& mesh, const Vec3& scale)
        : MeshStorage(mesh, scale),
          btBvhTriangleMeshShape(&array, true),
          flatEdges_(mesh.flatEdges()) {
        setUserPointer(&flatEdges_);  // read by the box contact test (BoxFaceAlgorithm)
    }

  private:
    std::vector<uint8_t> flatEdges_;
};

}  // namespace

void MeshCollider::setMesh(std::shared_ptr<const TriangleMesh> mesh) {
    mesh_ = std::move(mesh);
    shapeChanged();
}

std::shared_ptr<btCollisionShape> MeshCollider::makeShape(const Vec3& scale,
                                                          ShapeCache& shapes) const {
    // No mesh or no triangles gives the cache's empty shape, so no tree is built over nothing.
    if (!mesh_ || mesh_->triangleCount() == 0) return shapes.empty();
    return std::make_shared<OwnedMeshShape>(*mesh_, scale);
}

}  // namespace icetag
