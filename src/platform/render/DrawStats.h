#pragma once

namespace icetag {

// What one frame cost the GPU front end.
struct DrawStats {
    int drawCalls = 0;
    int instances = 0;
    int triangles = 0;  // of the 3D meshes
    int uiVertices = 0;
};

}  // namespace icetag
