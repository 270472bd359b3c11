#pragma once

#include <GLES3/gl3.h>

#include <span>

#include "platform/render/MeshData.h"
#include "platform/render/MeshInstance.h"

namespace icetag {

// A mesh on the GPU with its own per-instance buffer: every draw is one
// glDrawElementsInstanced over however many instances are handed in.
class GlMesh {
  public:
    explicit GlMesh(const MeshData& data);
    ~GlMesh();
    GlMesh(const GlMesh&) = delete;
    GlMesh& operator=(const GlMesh&) = delete;

    // Uploads the instances and draws them; returns the number of draw calls issued (0 or 1).
    int drawInstanced(std::span<const MeshInstance> instances);
    GLsizei indexCount() const { return indexCount_; }

  private:
    GLuint vao_ = 0;
    GLuint vertexBuffer_ = 0;
    GLuint indexBuffer_ = 0;
    GLuint instanceBuffer_ = 0;
    GLsizei indexCount_ = 0;
    std::size_t instanceCapacity_ = 0;
};

}  // namespace icetag
