#pragma once

#include <array>
#include <memory>
#include <span>
#include <vector>

#include "platform/render/CameraView.h"
#include "platform/render/DecalShape.h"
#include "platform/render/DrawStats.h"
#include "platform/render/GlMesh.h"
#include "platform/render/GlShaderProgram.h"
#include "platform/render/MeshFactory.h"
#include "platform/render/MeshInstance.h"
#include "platform/render/MeshKind.h"
#include "platform/render/SceneLighting.h"
#include "platform/render/UiPainter.h"
#include "platform/render/ViewFrustum.h"

namespace icetag {

// Draws one frame on the current OpenGL ES 3.0 context. Scene drawing is queued and then
// issued by renderScene() as one instanced draw per mesh kind and detail level for opaque
// surfaces, one for every ground mark and one per run of equal kinds among the
// back-to-front translucent surfaces, so hundreds of identical pieces cost a single draw
// call. Opaque pieces go front to back with the huge ones (floors, walls) last, so hidden
// pixels are rejected by the depth test before they are shaded; pieces that cover few
// pixels use coarser meshes, and pieces wholly outside the view are left out.
class GlRenderer {
  public:
    GlRenderer();
    ~GlRenderer();
    GlRenderer(const GlRenderer&) = delete;
    GlRenderer& operator=(const GlRenderer&) = delete;

    void beginFrame(int width, int height, const CameraView& camera, const SceneLighting& lighting);
    void drawMesh(MeshKind kind, const Mat4& model, const Material& material);
    void drawInstances(MeshKind kind, std::span<const MeshInstance> instances);
    // A flat mark lying on the ground plane of `model` (a unit square in its XZ).
    void drawDecal(const Mat4& model, Color colour, DecalShape shape);
    void drawBlobShadow(const Vec3& groundPoint, float radius, float opacity = 0.45f);
    // A polyline of rods with round joints, drawn among the lit meshes.
    void drawLine(std::span<const Vec3> points, float width, const Material& material);
    // Issues the queued 3D work; the UI drawn afterwards lies on top of it.
    void renderScene();
    // After a scene drawn smaller than the window was stretched onto it: the UI that follows
    // is drawn at the window's full size.
    void beginOverlay(int width, int height);
    UiPainter& ui() { return *ui_; }
    // Draws the UI and closes the frame's counters.
    void endFrame();

    int width() const { return width_; }
    int height() const { return height_; }
    const CameraView& camera() const { return camera_; }
    const DrawStats& frameStats() const { return stats_; }
    const DrawStats& lastFrameStats() const { return lastStats_; }
    int peakDrawCalls() const { return peakDrawCalls_; }

  private:
    struct Translucent {
        MeshKind kind;
        MeshDetail detail;
        MeshInstance instance;
        float depth;
    };
    struct Opaque {
        float depth;
        MeshInstance instance;
    };
    // One opaque queue per mesh kind and detail, plus one per kind for huge pieces.
    static constexpr int kQueues = kMeshKindCount * (kMeshDetailCount + 1);

    // Whether a piece fitting the unit cube, placed by `model`, can reach the picture.
    bool inView(const Mat4& model) const;
    // Distance along the view direction.
    float depthOf(const MeshInstance& instance) const;
    // The finest mesh that a piece of this size and depth shows any difference for.
    MeshDetail detailFor(MeshKind kind, float radius, float depth) const;
    void queueOpaque(MeshKind kind, const MeshInstance& instance);
    void queueTranslucent(MeshKind kind, const MeshInstance& instance);
    // Draws the instances and adds them to the frame's counters.
    void drawAndCount(GlMesh& mesh, std::span<const MeshInstance> instances);
    void drawQueue(int queue, MeshKind kind, MeshDetail detail);
    void drawOpaque(const Mat4& viewProjection);
    void drawDecals(const Mat4& viewProjection);
    void drawTranslucent(const Mat4& viewProjection);
    void setLitUniforms(GlShaderProgram& program, const Mat4& viewProjection);
    GlMesh& mesh(MeshKind kind, MeshDetail detail = MeshDetail::High);

    std::array<std::unique_ptr<GlMesh>, kMeshKindCount * kMeshDetailCount> meshes_;
    GlShaderProgram lit_;
    GlShaderProgram decal_;
    std::unique_ptr<UiPainter> ui_;
    std::array<std::vector<Opaque>, kQueues> opaque_;
    std::vector<MeshInstance> decals_;
    std::vector<Translucent> translucent_;
    std::vector<MeshInstance> scratch_;
    CameraView camera_;
    Mat4 viewProjection_;
    ViewFrustum frustum_;
    SceneLighting lighting_;
    int width_ = 1, height_ = 1;
    float pixelsPerUnitAtOneMetre_ = 1;
    DrawStats stats_;
    DrawStats lastStats_;
    int peakDrawCalls_ = 0;
};

}  // namespace icetag
