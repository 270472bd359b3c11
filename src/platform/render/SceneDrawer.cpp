/*
 * Walks the scene once per frame and passes what it finds to the renderer between beginFrame() and
 * renderScene(). The camera and lighting come first, then the sight lines from the eye to the
 * focus points, which fadeOf() tests each candidate mesh against. Meshes are followed by batches,
 * decals, lines and particles; only the meshes fade or cast blob shadows. fades_ carries opacity
 * from one frame to the next, while sights_ is rebuilt for each drawn view and scratch_ is
 * refilled for each batch or particle system.
 */
#include "platform/render/SceneDrawer.h"

#include <algorithm>
#include <cmath>

#include "platform/core/Engine.h"
#include "platform/render/Camera.h"
#include "platform/render/Decal.h"
#include "platform/render/GlRenderer.h"
#include "platform/render/LineRenderer.h"
#include "platform/render/MeshBatch.h"
#include "platform/render/MeshRenderer.h"
#include "platform/render/OcclusionFocus.h"
#include "platform/render/ParticleSystem.h"
#include "platform/render/SceneAtmosphere.h"
#include "platform/render/SightLine.h"
#include "platform/render/WorldMatrix.h"

namespace icetag {

namespace {

// The length of a world matrix column is the scale along that local axis, whatever the rotation.
float columnLength(const Mat4& m, int column) {
    return Vec3{m.at(0, column), m.at(1, column), m.at(2, column)}.length();
}

SceneLighting lightingOf(Engine& engine) {
    for (SceneAtmosphere* a : engine.FindObjectsOfType<SceneAtmosphere>()) {
        if (a->enabled()) return a->lighting;
    }
    return {};
}

// How see-through a mesh in the line of sight gets, and how fast it fades (per second).
constexpr float kSeeThrough = 0.28f;
// Going from opaque to 0.28 takes 0.72 / 5, about 0.14 seconds.
constexpr float kFadeRate = 5;

// Searches upwards through the parents, so meshes on child objects of a focus count as part of it
// and stay opaque.
bool partOfFocus(const GameObject& object) {
    for (const GameObject* o = &object; o != nullptr; o = o->parent())
        if (o->getComponent<OcclusionFocus>() != nullptr) return true;
    return false;
}

// The points the camera must see: those of the primary focuses and of the others near them.
std::vector<Vec3> keptInSight(Engine& engine) {
    // Disabled focuses are dropped before the distance test, so a disabled primary cannot bring
    // its neighbours in.
    std::vector<const OcclusionFocus*> focuses;
    for (const OcclusionFocus* f : engine.FindObjectsOfType<OcclusionFocus>())
        if (f->enabled()) focuses.push_back(f);
    std::vector<Vec3> out;
    for (const OcclusionFocus* f : focuses) {
        const Vec3 at = f->transform().position();
        // A primary qualifies by itself; another needs an enabled primary strictly nearer than
        // kNearby, so 8 units away counts and exactly 9 does not.
        const bool near = f->primary || std::any_of(focuses.begin(), focuses.end(), [&](auto* p) {
                              return p->primary && (p->transform().position() - at).length() <
                                                       OcclusionFocus::kNearby;
                          });
        if (!near) continue;
        out.push_back(at + f->low);
        out.push_back(at + f->high);
    }
    return out;
}

}  // namespace

float SceneDrawer::fadeOf(const MeshRenderer& mesh, const Mat4& model, float delta) {
    bool blocks = false;
    for (const auto& [eye, target] : sights_)
        if (BlocksSight(model, mesh.mesh, eye, target)) {
            blocks = true;
            break;
        }
    auto it = fades_.find(&mesh);
    // fades_ holds only meshes that block or are still recovering, so the usual clear mesh leaves
    // without an entry.
    if (!blocks && it == fades_.end()) return 1;
    float& fade = it != fades_.end() ? it->second : fades_[&mesh];
    if (it == fades_.end()) fade = 1;
    // Steps by time and clamps at both ends, so a long frame cannot overshoot. At 0.02 s a frame
    // the change is 0.1: 1, 0.9, 0.8 and so on down to 0.28.
    fade = blocks ? std::max(kSeeThrough, fade - kFadeRate * delta)
                  : std::min(1.0f, fade + kFadeRate * delta);
    // Copied first because fade refers into the map and the erase below destroys that element.
    const float out = fade;
    if (!blocks && fade >= 1) fades_.erase(&mesh);
    return out;
}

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
    // Must be filled before the mesh loop, since fadeOf() reads it.
    sights_.clear();
    for (const Vec3& point : keptInSight(engine)) sights_.emplace_back(view.position, point);
    // The plain delta rather than the scaled one the particles use, so fading does not follow the
    // game's time scale.
    const float delta = static_cast<float>(engine.time().deltaTime());

    for (MeshRenderer* r : engine.FindObjectsOfType<MeshRenderer>()) {
        if (!r->enabled()) continue;
        const Mat4 m = worldMatrix(r->transform());
        // With nothing to keep in sight every mesh is drawn opaque at once, and the parent search
        // is skipped.
        const bool focus = sights_.empty() || partOfFocus(r->gameObject());
        const float opacity = focus ? 1.0f : fadeOf(*r, m, delta);
        if (opacity < 1) {
            // Works on a copy so the component's own material stays unchanged. Opacity multiplies
            // the existing alpha: 0.5 at full fade becomes 0.14.
            Material seeThrough = r->material;
            seeThrough.colour.a *= opacity;
            renderer.drawMesh(r->mesh, m, seeThrough);
        } else {
            renderer.drawMesh(r->mesh, m, r->material);
        }
        if (!r->castsBlobShadow) continue;
        const Vec3 centre = m.translationPart();
        // Half the mesh's unscaled height: capsules are two units tall, the other kinds are taken
        // as one.
        const float tall = r->mesh == MeshKind::Capsule ? 1.0f : 0.5f;
        const float bottom = centre.y - columnLength(m, 1) * tall;
        const float radius = r->blobShadowRadius > 0
                                 ? r->blobShadowRadius
                                 : 0.75f * std::max(columnLength(m, 0), columnLength(m, 2));
        std::optional<float> ground = probe_ ? probe_(centre) : std::nullopt;
        // Without a probe or an answer the ground is taken to be at the mesh's bottom, which makes
        // the height 0 and the shadow full strength.
        const float groundY = ground.value_or(bottom);
        // The shadow fades and tightens as its caster rises above the ground.
        const float height = std::max(0.0f, bottom - groundY);
        // Two units up gives 0.5, so 80% of the radius and 0.25 opacity. From three units up it
        // stays at 0.25, so a high caster keeps a faint shadow.
        const float fade = std::clamp(1 - height / 4, 0.25f, 1.0f);
        renderer.drawBlobShadow({centre.x, groundY, centre.z}, radius * (0.6f + 0.4f * fade),
                                0.5f * fade);
    }
    for (MeshBatch* batch : engine.FindObjectsOfType<MeshBatch>()) {
        if (!batch->enabled() || batch->models.empty()) continue;
        // Clearing keeps the capacity for the next use. The instances last only until the next
        // refill, so the renderer must not hold on to this vector.
        scratch_.clear();
        for (const Mat4& m : batch->models)
            scratch_.push_back(MeshInstance::make(m, batch->material));
        renderer.drawInstances(batch->mesh, scratch_);
    }
    for (Decal* d : engine.FindObjectsOfType<Decal>()) {
        if (!d->enabled()) continue;
        // Applied right to left: size first, then a small lift, then the object's transform. The
        // lift keeps the mark from sharing the depth of the surface it lies on.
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
            // Only the points go through the object's matrix; the width is passed on unscaled.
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
