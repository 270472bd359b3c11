/*
 * Uploads a mesh once and draws many copies of it with one call. The constructor records the
 * layout of a static vertex buffer, an index buffer and a per-instance buffer in one vertex array;
 * drawInstanced refills the instance buffer and draws through that array. Construction, drawing
 * and destruction all need the GL context that holds these objects to be current.
 */
#include "platform/render/GlMesh.h"

#include <cstddef>

namespace icetag {

namespace {

// Attribute locations shared by every 3D shader.
constexpr GLuint kPosition = 0, kNormal = 1, kModel = 2, kColour = 6, kParams = 7;

// While a buffer is bound, glVertexAttribPointer takes its pointer argument as a byte offset into
// that buffer, hence the cast.
const void* offset(std::size_t bytes) { return reinterpret_cast<const void*>(bytes); }

}  // namespace

GlMesh::GlMesh(const MeshData& data) : indexCount_(static_cast<GLsizei>(data.indices.size())) {
    glGenVertexArrays(1, &vao_);
    glGenBuffers(1, &vertexBuffer_);
    glGenBuffers(1, &indexBuffer_);
    glGenBuffers(1, &instanceBuffer_);
    glBindVertexArray(vao_);

    glBindBuffer(GL_ARRAY_BUFFER, vertexBuffer_);
    glBufferData(GL_ARRAY_BUFFER,
                 static_cast<GLsizeiptr>(data.vertices.size() * sizeof(MeshVertex)),
                 data.vertices.data(), GL_STATIC_DRAW);
    glEnableVertexAttribArray(kPosition);
    // This call captures the buffer bound to GL_ARRAY_BUFFER at this moment, so binding
    // instanceBuffer_ later leaves the vertex attributes on vertexBuffer_.
    glVertexAttribPointer(kPosition, 3, GL_FLOAT, GL_FALSE, sizeof(MeshVertex),
                          offset(offsetof(MeshVertex, position)));
    glEnableVertexAttribArray(kNormal);
    glVertexAttribPointer(kNormal, 3, GL_FLOAT, GL_FALSE, sizeof(MeshVertex),
                          offset(offsetof(MeshVertex, normal)));

    // The index buffer binding is stored in the vertex array, so it must be made while vao_ is
    // bound; drawing then needs no bind of its own.
    glBindBuffer(GL_ELEMENT_ARRAY_BUFFER, indexBuffer_);
    glBufferData(GL_ELEMENT_ARRAY_BUFFER,
                 static_cast<GLsizeiptr>(data.indices.size() * sizeof(std::uint32_t)),
                 data.indices.data(), GL_STATIC_DRAW);

    glBindBuffer(GL_ARRAY_BUFFER, instanceBuffer_);
    // A matrix attribute fills four consecutive locations, one per column: here 2 to 5, which is
    // why colour starts at 6. Column 3 begins 48 bytes into the model.
    for (GLuint column = 0; column < 4; ++column) {
        glEnableVertexAttribArray(kModel + column);
        glVertexAttribPointer(kModel + column, 4, GL_FLOAT, GL_FALSE, sizeof(MeshInstance),
                              offset(offsetof(MeshInstance, model) + column * 4 * sizeof(float)));
        // A divisor of 1 advances the attribute once per instance instead of once per vertex.
        glVertexAttribDivisor(kModel + column, 1);
    }
    glEnableVertexAttribArray(kColour);
    glVertexAttribPointer(kColour, 4, GL_FLOAT, GL_FALSE, sizeof(MeshInstance),
                          offset(offsetof(MeshInstance, colour)));
    glVertexAttribDivisor(kColour, 1);
    glEnableVertexAttribArray(kParams);
    glVertexAttribPointer(kParams, 4, GL_FLOAT, GL_FALSE, sizeof(MeshInstance),
                          offset(offsetof(MeshInstance, params)));
    glVertexAttribDivisor(kParams, 1);

    // The vertex array is released first, so that later index buffer binds cannot alter it.
    glBindVertexArray(0);
    glBindBuffer(GL_ARRAY_BUFFER, 0);
}

GlMesh::~GlMesh() {
    glDeleteBuffers(1, &instanceBuffer_);
    glDeleteBuffers(1, &indexBuffer_);
    glDeleteBuffers(1, &vertexBuffer_);
    glDeleteVertexArrays(1, &vao_);
}

// Returns the number of draw calls issued, 0 or 1; an empty span or a mesh without indices touches
// no GL state.
int GlMesh::drawInstanced(std::span<const MeshInstance> instances) {
    if (instances.empty() || indexCount_ == 0) return 0;
    glBindBuffer(GL_ARRAY_BUFFER, instanceBuffer_);
    const auto bytes = static_cast<GLsizeiptr>(instances.size_bytes());
    // Room is doubled on growth and never shrinks: 100 instances reserve 200, and the size then
    // holds until a call brings more than 200.
    if (instances.size() > instanceCapacity_) instanceCapacity_ = instances.size() * 2;
    // Orphan last frame's storage so the driver need not wait for its draws to finish.
    glBufferData(GL_ARRAY_BUFFER, static_cast<GLsizeiptr>(instanceCapacity_ * sizeof(MeshInstance)),
                 nullptr, GL_STREAM_DRAW);
    // Only the used front part is written; the capacity step above guarantees that it fits.
    glBufferSubData(GL_ARRAY_BUFFER, 0, bytes, instances.data());
    glBindVertexArray(vao_);
    glDrawElementsInstanced(GL_TRIANGLES, indexCount_, GL_UNSIGNED_INT, nullptr,
                            static_cast<GLsizei>(instances.size()));
    glBindVertexArray(0);
    return 1;
}

}  // namespace icetag
