#include "platform/render/GlRenderer.h"

#include <algorithm>
#include <cmath>

#include "platform/render/MeshFactory.h"
#include "platform/render/Shaders.h"

namespace icetag {

namespace {

// Lifts ground marks off the surface they lie on; polygon offset does the rest.
constexpr float kDecalLift = 0.02f;
// Pieces smaller than these on screen (radius in pixels) take the tiny, coarse or medium
// mesh; below them the finer outline would move no pixel edge by more than about half a
// pixel (the radius measured is that of the bounding sphere, half as large again as a ball's).
constexpr float kTinyDetailPixels = 9;
constexpr float kLowDetailPixels = 18;
constexpr float kMediumDetailPixels = 40;
// Pieces larger than this (radius in world units) are drawn after the rest.
constexpr float kHugeRadius = 6;

// The first three columns hold the scaled axes, so the longest column is the largest scale: a
// uniform scale of 2 gives 1.5. The result only picks the detail level and the huge queue; culling
// uses unitCubeBoundingRadius() instead.
float boundingRadius(const Mat4& m) {
    float longest = 0;
    for (int c = 0; c < 3; ++c) {
        longest = std::max(longest, Vec3{m.at(0, c), m.at(1, c), m.at(2, c)}.sqrLength());
    }
    // Half the longest axis, and a bit for the corners.
    return 0.75f * std::sqrt(longest);
}

// Flat-sided kinds look the same at every detail level, so detailFor() keeps them all at High,
// where they share one queue and one mesh per kind.
bool curved(MeshKind kind) {
    return kind != MeshKind::Cube && kind != MeshKind::Ramp && kind != MeshKind::Plane &&
           kind != MeshKind::Quad;
}

void uniformColour(GLint location, const Color& c) { glUniform3f(location, c.r, c.g, c.b); }

}  // namespace

GlRenderer::GlRenderer()
    : lit_("lit", shaders::kLitVertex, shaders::kLitFragment),
      decal_("decal", shaders::kDecalVertex, shaders::kDecalFragment),
      ui_(std::make_unique<UiPainter>()) {}

GlRenderer::~GlRenderer() = default;

GlMesh& GlRenderer::mesh(MeshKind kind, MeshDetail detail) {
    // Each kind owns kMeshDetailCount neighbouring slots. The opaque queues are numbered the same
    // way, so keep the two in step.
    const std::size_t index =
        static_cast<std::size_t>(kind) * kMeshDetailCount + static_cast<std::size_t>(detail);
    auto& slot = meshes_[index];
    // Built on first request and kept as long as the renderer, so the returned reference stays
    // valid.
    if (!slot) slot = std::make_unique<GlMesh>(MeshFactory::build(kind, detail));
    return *slot;
}

void GlRenderer::beginFrame(int width, int height, const CameraView& camera,
                            const SceneLighting& lighting) {
    // A window reported with zero size counts as one pixel, which keeps zero out of the viewport
    // and projection.
    width_ = std::max(1, width);
    height_ = std::max(1, height);
    camera_ = camera;
    lighting_ = lighting;
    const float seen =
        static_cast<float>(height_) -
        camera.reservedPixels(static_cast<float>(width_), static_cast<float>(height_));
    const float fov = camera.verticalFieldOfView(static_cast<float>(width_) / seen);
    // Pixels covered by one unit at depth 1. The constant turns degrees into radians and halves
    // the angle: 900 visible rows at 90 degrees give 900 / (2 * 1) = 450.
    pixelsPerUnitAtOneMetre_ = seen / (2 * std::tan(fov * 3.14159265f / 360.0f));
    viewProjection_ =
        camera.projection(static_cast<float>(width_), static_cast<float>(height_)) * camera.view();
    frustum_ = ViewFrustum(viewProjection_);
    stats_ = {};
    // Requests queued but not rendered last frame are dropped here; clear() keeps the capacity for
    // reuse.
    for (auto& list : opaque_) list.clear();
    decals_.clear();
    translucent_.clear();

    glViewport(0, 0, width_, height_);
    // glClear obeys the scissor box and the depth mask, so state left over from earlier drawing
    // would keep parts of the old picture or depth.
    glDisable(GL_SCISSOR_TEST);
    glDepthMask(GL_TRUE);
    glClearColor(lighting.clearColour.r, lighting.clearColour.g, lighting.clearColour.b, 1);
    glClear(GL_COLOR_BUFFER_BIT | GL_DEPTH_BUFFER_BIT);
    ui_->begin(width_, height_, stats_);
}

bool GlRenderer::inView(const Mat4& model) const {
    return frustum_.mayShow(model.translationPart(), unitCubeBoundingRadius(model));
}

void GlRenderer::drawMesh(MeshKind kind, const Mat4& model, const Material& material) {
    if (material.colour.a <= 0.001f) return;  // fully transparent: nothing to see
    if (!inView(model)) return;
    const MeshInstance instance = MeshInstance::make(model, material);
    if (material.translucent()) {
        queueTranslucent(kind, instance);
    } else {
        queueOpaque(kind, instance);
    }
}

// Measured to the piece's origin, so it can be negative while part of a large piece is still in
// view.
float GlRenderer::depthOf(const MeshInstance& instance) const {
    return dot(instance.model.translationPart() - camera_.position, camera_.forward());
}

MeshDetail GlRenderer::detailFor(MeshKind kind, float radius, float depth) const {
    if (!curved(kind)) return MeshDetail::High;
    // With 450 pixels per unit, a radius of 0.75 at depth 10 covers 33.75 pixels and takes Medium;
    // at depth 50 it covers 6.75 and takes Tiny. The floor of 0.1 keeps pieces at or behind the
    // camera from dividing by zero or going negative.
    const float pixels = radius * pixelsPerUnitAtOneMetre_ / std::max(depth, 0.1f);
    if (pixels < kTinyDetailPixels) return MeshDetail::Tiny;
    if (pixels < kLowDetailPixels) return MeshDetail::Low;
    return pixels < kMediumDetailPixels ? MeshDetail::Medium : MeshDetail::High;
}

void GlRenderer::queueOpaque(MeshKind kind, const MeshInstance& instance) {
    const float depth = depthOf(instance);
    const float radius = boundingRadius(instance.model);
    // Huge queues follow all the kind and detail queues, one per kind, and need no detail because
    // drawOpaque() gives them High. A radius above 6 means a longest axis above 8 units, as 0.75 *
    // 8 = 6.
    const int queue = radius > kHugeRadius
                          ? kMeshKindCount * kMeshDetailCount + static_cast<int>(kind)
                          : static_cast<int>(kind) * kMeshDetailCount +
                                static_cast<int>(detailFor(kind, radius, depth));
    opaque_[static_cast<std::size_t>(queue)].push_back({depth, instance});
}

void GlRenderer::queueTranslucent(MeshKind kind, const MeshInstance& instance) {
    const float depth = depthOf(instance);
    const MeshDetail detail = detailFor(kind, boundingRadius(instance.model), depth);
    translucent_.push_back({kind, detail, instance, depth});
}

void GlRenderer::drawInstances(MeshKind kind, std::span<const MeshInstance> instances) {
    for (const MeshInstance& instance : instances) {
        if (!inView(instance.model)) continue;
        // Instances carry no Material to ask, so alpha alone decides whether they blend.
        if (instance.colour.a < 0.999f) {
            queueTranslucent(kind, instance);
        } else {
            queueOpaque(kind, instance);
        }
    }
}

void GlRenderer::drawDecal(const Mat4& model, Color colour, DecalShape shape) {
    if (!inView(model)) return;
    // The shape travels with each instance as a float, so marks of different shapes still share
    // one draw.
    MeshInstance instance{model, colour, {static_cast<float>(shape), 0, 0, 0}};
    decals_.push_back(instance);
}

void GlRenderer::drawBlobShadow(const Vec3& groundPoint, float radius, float opacity) {
    // The plane is one unit wide, so scaling by twice the radius gives a disc of that radius.
    const Mat4 model = Mat4::trs(groundPoint + Vec3{0, kDecalLift, 0}, Quat::identity(),
                                 {2 * radius, 1, 2 * radius});
    drawDecal(model, {0.04f, 0.06f, 0.14f, opacity}, DecalShape::SoftDisc);
}

void GlRenderer::drawLine(std::span<const Vec3> points, float width, const Material& material) {
    if (points.size() < 2 || width <= 0) return;
    for (std::size_t i = 0; i + 1 < points.size(); ++i) {
        const Vec3 a = points[i], b = points[i + 1];
        const Vec3 along = b - a;
        const float length = along.length();
        // Coinciding points give no direction to normalise, so their rod is skipped.
        if (length < 1e-5f) continue;
        // Within about 8 degrees of vertical, up is nearly parallel to the rod and fixes no roll,
        // so forward takes its place.
        const Quat rotation = Quat::lookRotation(
            along / length, std::fabs(along.y) > 0.99f * length ? Vec3::forward() : Vec3::up());
        drawMesh(MeshKind::Cube, Mat4::trs((a + b) * 0.5f, rotation, {width, width, length}),
                 material);
    }
    // Only inner points get a joint: three points make two rods and one ball, and the line's ends
    // stay square.
    for (std::size_t i = 1; i + 1 < points.size(); ++i) {
        drawMesh(MeshKind::Sphere, Mat4::trs(points[i], Quat::identity(), Vec3::one() * width),
                 material);
    }
}

// Uniform values belong to one program, so the lit and decal programs each need their own upload,
// and use() must come first because glUniform calls act on the program in use.
void GlRenderer::setLitUniforms(GlShaderProgram& program, const Mat4& viewProjection) {
    program.use();
    glUniformMatrix4fv(program.uniform("uViewProjection"), 1, GL_FALSE, viewProjection.m.data());
    glUniform3f(program.uniform("uCameraPosition"), camera_.position.x, camera_.position.y,
                camera_.position.z);
    const Vec3 sun = lighting_.towardsSun.normalized();
    glUniform3f(program.uniform("uSunDirection"), sun.x, sun.y, sun.z);
    uniformColour(program.uniform("uSunColour"), lighting_.sunColour);
    uniformColour(program.uniform("uSkyColour"), lighting_.skyAmbient);
    uniformColour(program.uniform("uGroundColour"), lighting_.groundAmbient);
    uniformColour(program.uniform("uFogColour"), lighting_.fogColour);
    glUniform2f(program.uniform("uFogRange"), lighting_.fogStart, lighting_.fogEnd);
}

void GlRenderer::renderScene() {
    ui_->flush();
    const Mat4& viewProjection = viewProjection_;
    // Only below the reserved strip: what the banner covers shows nothing of the scene.
    const int reserved = static_cast<int>(
        camera_.reservedPixels(static_cast<float>(width_), static_cast<float>(height_)));
    glEnable(GL_SCISSOR_TEST);
    glScissor(0, 0, width_, height_ - reserved);
    // The mirrored view (see Mat4::lookAt) shows outward faces clockwise.
    glFrontFace(GL_CW);
    drawOpaque(viewProjection);
    drawDecals(viewProjection);
    drawTranslucent(viewProjection);
    glDisable(GL_SCISSOR_TEST);
    for (auto& list : opaque_) list.clear();
    decals_.clear();
    translucent_.clear();
    glFrontFace(GL_CCW);
}

void GlRenderer::drawQueue(int queue, MeshKind kind, MeshDetail detail) {
    auto& list = opaque_[static_cast<std::size_t>(queue)];
    if (list.empty()) return;
    std::sort(list.begin(), list.end(),
              [](const Opaque& a, const Opaque& b) { return a.depth < b.depth; });
    // Queue entries mix depths with instances, while drawInstanced() takes a plain run of
    // instances. The translucent pass reuses this buffer, so its contents last only until the next
    // draw.
    scratch_.clear();
    for (const Opaque& o : list) scratch_.push_back(o.instance);
    // Planes are seen from below now and then (a camera dipping under a floor edge).
    const bool twoSided = kind == MeshKind::Plane;
    if (twoSided) glDisable(GL_CULL_FACE);
    drawAndCount(mesh(kind, detail), scratch_);
    // Later queues rely on the culling that drawOpaque() switched on once for all of them.
    if (twoSided) glEnable(GL_CULL_FACE);
}

void GlRenderer::drawAndCount(GlMesh& mesh, std::span<const MeshInstance> instances) {
    stats_.drawCalls += mesh.drawInstanced(instances);
    const int n = static_cast<int>(instances.size());
    stats_.instances += n;
    stats_.triangles += n * (mesh.indexCount() / 3);
}

void GlRenderer::drawOpaque(const Mat4& viewProjection) {
    glEnable(GL_DEPTH_TEST);
    glDepthFunc(GL_LEQUAL);
    glDepthMask(GL_TRUE);
    glDisable(GL_BLEND);
    glEnable(GL_CULL_FACE);
    glCullFace(GL_BACK);
    setLitUniforms(lit_, viewProjection);
    for (int k = 0; k < kMeshKindCount; ++k) {
        for (int d = 0; d < kMeshDetailCount; ++d)
            drawQueue(k * kMeshDetailCount + d, static_cast<MeshKind>(k),
                      static_cast<MeshDetail>(d));
    }
    for (int k = 0; k < kMeshKindCount; ++k) {
        drawQueue(kMeshKindCount * kMeshDetailCount + k, static_cast<MeshKind>(k),
                  MeshDetail::High);
    }
}

void GlRenderer::drawDecals(const Mat4& viewProjection) {
    if (decals_.empty()) return;
    glEnable(GL_DEPTH_TEST);
    // Marks are tested against the scene's depth but write none, so overlapping marks blend
    // instead of hiding each other.
    glDepthMask(GL_FALSE);
    glDisable(GL_CULL_FACE);
    glEnable(GL_BLEND);
    // The alpha factors zero and one leave the framebuffer's own alpha untouched while the colours
    // blend.
    glBlendFuncSeparate(GL_SRC_ALPHA, GL_ONE_MINUS_SRC_ALPHA, GL_ZERO, GL_ONE);
    glEnable(GL_POLYGON_OFFSET_FILL);
    // Negative offsets pull the marks towards the viewer, so they win the depth test against the
    // surface they lie on.
    glPolygonOffset(-1, -2);
    setLitUniforms(decal_, viewProjection);
    drawAndCount(mesh(MeshKind::Plane), decals_);
    glDisable(GL_POLYGON_OFFSET_FILL);
    glDepthMask(GL_TRUE);
}

void GlRenderer::drawTranslucent(const Mat4& viewProjection) {
    if (translucent_.empty()) return;
    // Stable, so pieces at equal depth keep their request order and do not swap from frame to
    // frame.
    std::stable_sort(translucent_.begin(), translucent_.end(),
                     [](const Translucent& a, const Translucent& b) { return a.depth > b.depth; });
    glEnable(GL_DEPTH_TEST);
    glDepthMask(GL_FALSE);
    glEnable(GL_CULL_FACE);
    glCullFace(GL_BACK);
    glEnable(GL_BLEND);
    glBlendFuncSeparate(GL_SRC_ALPHA, GL_ONE_MINUS_SRC_ALPHA, GL_ZERO, GL_ONE);
    setLitUniforms(lit_, viewProjection);
    std::size_t i = 0;
    // Only neighbours in depth order are merged. Sphere, sphere, cube, sphere makes three draws;
    // joining the last sphere to the first two would break the back-to-front order.
    while (i < translucent_.size()) {
        const MeshKind kind = translucent_[i].kind;
        const MeshDetail detail = translucent_[i].detail;
        scratch_.clear();
        while (i < translucent_.size() && translucent_[i].kind == kind &&
               translucent_[i].detail == detail) {
            scratch_.push_back(translucent_[i].instance);
            ++i;
        }
        drawAndCount(mesh(kind, detail), scratch_);
    }
    glDepthMask(GL_TRUE);
    glDisable(GL_BLEND);
}

void GlRenderer::beginOverlay(int width, int height) {
    ui_->flush();
    glViewport(0, 0, std::max(1, width), std::max(1, height));
    ui_->begin(width, height, stats_);
}

void GlRenderer::endFrame() {
    // Must precede the copy, since the painter was handed stats_ in beginFrame() and its last
    // draws belong to this frame.
    ui_->flush();
    lastStats_ = stats_;
    peakDrawCalls_ = std::max(peakDrawCalls_, stats_.drawCalls);
}

}  // namespace icetag
