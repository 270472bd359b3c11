#include "platform/render/GlRenderer.h"

#include <algorithm>
#include <cmath>

#include "platform/render/MeshFactory.h"
#include "platform/render/Shaders.h"

namespace icetag {

namespace {

// Lifts ground marks off the surface they lie on; polygon offset does the rest.
constexpr float kDecalLift = 0.02f;

void uniformColour(GLint location, const Color& c) { glUniform3f(location, c.r, c.g, c.b); }

}  // namespace

GlRenderer::GlRenderer()
    : lit_("lit", shaders::kLitVertex, shaders::kLitFragment),
      decal_("decal", shaders::kDecalVertex, shaders::kDecalFragment),
      ui_(std::make_unique<UiPainter>()) {}

GlRenderer::~GlRenderer() = default;

GlMesh& GlRenderer::mesh(MeshKind kind) {
    auto& slot = meshes_[static_cast<std::size_t>(kind)];
    if (!slot) slot = std::make_unique<GlMesh>(MeshFactory::build(kind));
    return *slot;
}

void GlRenderer::beginFrame(int width, int height, const CameraView& camera,
                            const SceneLighting& lighting) {
    width_ = std::max(1, width);
    height_ = std::max(1, height);
    camera_ = camera;
    lighting_ = lighting;
    stats_ = {};
    for (auto& list : opaque_) list.clear();
    decals_.clear();
    translucent_.clear();

    glViewport(0, 0, width_, height_);
    glDisable(GL_SCISSOR_TEST);
    glDepthMask(GL_TRUE);
    glClearColor(lighting.clearColour.r, lighting.clearColour.g, lighting.clearColour.b, 1);
    glClear(GL_COLOR_BUFFER_BIT | GL_DEPTH_BUFFER_BIT);
    ui_->begin(width_, height_, stats_);
}

void GlRenderer::drawMesh(MeshKind kind, const Mat4& model, const Material& material) {
    const MeshInstance instance = MeshInstance::make(model, material);
    if (material.translucent()) {
        const float depth = dot(model.translationPart() - camera_.position, camera_.forward());
        translucent_.push_back({kind, instance, depth});
    } else {
        opaque_[static_cast<std::size_t>(kind)].push_back(instance);
    }
}

void GlRenderer::drawInstances(MeshKind kind, std::span<const MeshInstance> instances) {
    auto& list = opaque_[static_cast<std::size_t>(kind)];
    for (const MeshInstance& instance : instances) {
        if (instance.colour.a < 0.999f) {
            const float depth =
                dot(instance.model.translationPart() - camera_.position, camera_.forward());
            translucent_.push_back({kind, instance, depth});
        } else {
            list.push_back(instance);
        }
    }
}

void GlRenderer::drawDecal(const Mat4& model, Color colour, DecalShape shape) {
    MeshInstance instance{model, colour, {static_cast<float>(shape), 0, 0, 0}};
    decals_.push_back(instance);
}

void GlRenderer::drawBlobShadow(const Vec3& groundPoint, float radius, float opacity) {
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
        if (length < 1e-5f) continue;
        const Quat rotation = Quat::lookRotation(
            along / length, std::fabs(along.y) > 0.99f * length ? Vec3::forward() : Vec3::up());
        drawMesh(MeshKind::Cube, Mat4::trs((a + b) * 0.5f, rotation, {width, width, length}),
                 material);
    }
    for (std::size_t i = 1; i + 1 < points.size(); ++i) {
        drawMesh(MeshKind::Sphere, Mat4::trs(points[i], Quat::identity(), Vec3::one() * width),
                 material);
    }
}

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
    const Mat4 viewProjection =
        camera_.projection(static_cast<float>(width_) / static_cast<float>(height_)) *
        camera_.view();
    // The mirrored view (see Mat4::lookAt) shows outward faces clockwise.
    glFrontFace(GL_CW);
    drawOpaque(viewProjection);
    drawDecals(viewProjection);
    drawTranslucent(viewProjection);
    for (auto& list : opaque_) list.clear();
    decals_.clear();
    translucent_.clear();
    glFrontFace(GL_CCW);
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
        auto& list = opaque_[static_cast<std::size_t>(k)];
        if (list.empty()) continue;
        // Planes are seen from below now and then (a camera dipping under a floor edge).
        const bool twoSided = static_cast<MeshKind>(k) == MeshKind::Plane;
        if (twoSided) glDisable(GL_CULL_FACE);
        stats_.drawCalls += mesh(static_cast<MeshKind>(k)).drawInstanced(list);
        stats_.instances += static_cast<int>(list.size());
        if (twoSided) glEnable(GL_CULL_FACE);
    }
}

void GlRenderer::drawDecals(const Mat4& viewProjection) {
    if (decals_.empty()) return;
    glEnable(GL_DEPTH_TEST);
    glDepthMask(GL_FALSE);
    glDisable(GL_CULL_FACE);
    glEnable(GL_BLEND);
    glBlendFuncSeparate(GL_SRC_ALPHA, GL_ONE_MINUS_SRC_ALPHA, GL_ZERO, GL_ONE);
    glEnable(GL_POLYGON_OFFSET_FILL);
    glPolygonOffset(-1, -2);
    setLitUniforms(decal_, viewProjection);
    stats_.drawCalls += mesh(MeshKind::Plane).drawInstanced(decals_);
    stats_.instances += static_cast<int>(decals_.size());
    glDisable(GL_POLYGON_OFFSET_FILL);
    glDepthMask(GL_TRUE);
}

void GlRenderer::drawTranslucent(const Mat4& viewProjection) {
    if (translucent_.empty()) return;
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
    while (i < translucent_.size()) {
        const MeshKind kind = translucent_[i].kind;
        scratch_.clear();
        while (i < translucent_.size() && translucent_[i].kind == kind) {
            scratch_.push_back(translucent_[i].instance);
            ++i;
        }
        stats_.drawCalls += mesh(kind).drawInstanced(scratch_);
        stats_.instances += static_cast<int>(scratch_.size());
    }
    glDepthMask(GL_TRUE);
    glDisable(GL_BLEND);
}

void GlRenderer::endFrame() {
    ui_->flush();
    lastStats_ = stats_;
    peakDrawCalls_ = std::max(peakDrawCalls_, stats_.drawCalls);
}

}  // namespace icetag
