#include "platform/render/SceneDrawer.h"

#include <algorithm>
#include <cmath>

#include "platform/core/Engine.h"
#include "platform/render/Camera.h"
#include "platform/render/Decal.h"
#include "platform/render/GlRenderer.h"
#include "platform/render/LineRenderer.h"
#include "platform/render/MeshRenderer.h"
#include "platform/render/ParticleSystem.h"
#include "platform/render/SceneAtmosphere.h"
#include "platform/render/WorldMatrix.h"

namespace icetag {

namespace {

float columnLength(const Mat4& m, int column) {
    return Vec3{m.at(0, column), m.at(1, column), m.at(2, column)}.length();
}

SceneLighting lightingOf(Engine& engine) {
    for (SceneAtmosphere* a : engine.FindObjectsOfType<SceneAtmosphere>()) {
        if (a->enabled()) return a->lighting;
    }
    return {};
}

}  // namespace

std::optional<CameraView> SceneDrawer::draw(Engine& engine, GlRenderer& renderer, int width,
                                            int height) {
    const SceneLighting lighting = lightingOf(engine);
    Camera* camera = Camera::current(engine);
    if (camera == nullptr) {
        renderer.beginFrame(width, height, CameraView{}, lighting);
        return std::nullopt;
    }
    const CameraView view = camera->view();
    renderer.beginFrame(width, height, view, lighting);

    for (MeshRenderer* r : engine.FindObjectsOfType<MeshRenderer>()) {
        if (!r->enabled()) continue;
        const Mat4 m = worldMatrix(r->transform());
        renderer.drawMesh(r->mesh, m, r->material);
        if (!r->castsBlobShadow) continue;
        const Vec3 centre = m.translationPart();
        const float tall = r->mesh == MeshKind::Capsule ? 1.0f : 0.5f;
        const float bottom = centre.y - columnLength(m, 1) * tall;
        const float radius = r->blobShadowRadius > 0
                                 ? r->blobShadowRadius
                                 : 0.75f * std::max(columnLength(m, 0), columnLength(m, 2));
        std::optional<float> ground = probe_ ? probe_(centre) : std::nullopt;
        const float groundY = ground.value_or(bottom);
        // The shadow fades and tightens as its caster rises above the ground.
        const float height = std::max(0.0f, bottom - groundY);
        const float fade = std::clamp(1 - height / 4, 0.25f, 1.0f);
        renderer.drawBlobShadow({centre.x, groundY, centre.z}, radius * (0.6f + 0.4f * fade),
                                0.5f * fade);
    }
    for (Decal* d : engine.FindObjectsOfType<Decal>()) {
        if (!d->enabled()) continue;
        const Mat4 m = worldMatrix(d->transform()) * Mat4::translation({0, 0.02f, 0}) *
                       Mat4::scaling({d->size.x, 1, d->size.y});
        renderer.drawDecal(m, d->colour, d->shape);
    }
    for (LineRenderer* line : engine.FindObjectsOfType<LineRenderer>()) {
        if (!line->enabled() || line->positions.size() < 2) continue;
        if (line->useWorldSpace) {
            renderer.drawLine(line->positions, line->width, line->material);
        } else {
            const Mat4 m = worldMatrix(line->transform());
            std::vector<Vec3> world;
            world.reserve(line->positions.size());
            for (const Vec3& p : line->positions) world.push_back(m.transformPoint(p));
            renderer.drawLine(world, line->width, line->material);
        }
    }
    for (ParticleSystem* p : engine.FindObjectsOfType<ParticleSystem>()) {
        if (!p->enabled() || p->particles().empty()) continue;
        scratch_.clear();
        p->appendInstances(scratch_);
        renderer.drawInstances(p->particleMesh, scratch_);
    }
    renderer.renderScene();
    return view;
}

}  // namespace icetag
