#include "scenes/KnockOutGuides.h"

#include "combat/IceAttack.h"
#include "layouts/UiKit.h"
#include "match/EmptyThrowAnswer.h"
#include "match/FallingPlayers.h"
#include "match/GameController.h"
#include "match/PickupGuide.h"
#include "match/TargetMarker.h"
#include "match/YouMarker.h"
#include "platform/render/LineRenderer.h"
#include "platform/render/MeshRenderer.h"
#include "platform/ui/Canvas.h"
#include "scenes/MainSceneBuilder.h"
#include "scenes/SceneKit.h"

namespace icetag {
namespace {

// Gold, brighter than any outfit: it tells the target from the crowd by brightness and hue,
// not by red against green.
constexpr Color kTargetGold = TargetMarker::kGold;

GameObject& glowing(GameObject& mesh, float emission) {
    if (auto* renderer = mesh.getComponent<MeshRenderer>()) renderer->material.emission = emission;
    return mesh;
}

void buildTargetMarker(Engine& engine, MainScene& scene) {
    GameObject& holder = MakeObject(engine, "target_marker", nullptr);
    auto& marker = holder.addComponent<TargetMarker>();
    marker.director = scene.director.get();
    GameObject& ring = MakeObject(engine, "target_ring", nullptr);
    glowing(MakeMesh(engine, "ring", &ring, MeshKind::Torus, kTargetGold, {}, {1.5f, 0.12f, 1.5f}),
            0.8f);
    GameObject& pointer = MakeObject(engine, "target_pointer", nullptr);
    // A cone turned tip down over the head.
    glowing(MakeMesh(engine, "cone", &pointer, MeshKind::Cone, kTargetGold, {}, {0.5f, 0.6f, 0.5f}),
            0.8f);
    ring.SetActive(false);
    pointer.SetActive(false);
    marker.ring = &ring;
    marker.pointer = &pointer;
}

void buildYouMarker(MainScene& scene) {
    MainUi& ui = scene.ui;
    if (!ui.markerCanvas || !ui.youLabel) return;
    auto& you = ui.markerCanvas->gameObject().addComponent<YouMarker>();
    you.director = scene.director.get();
    you.menu = scene.menu;
    you.player = scene.player.parts.root;
    you.label = ui.youLabel.get();
}

void buildPickupGuide(Engine& engine, MainScene& scene) {
    GameObject& holder = MakeObject(engine, "pickup_guide", nullptr);
    auto& guide = holder.addComponent<PickupGuide>();
    guide.director = scene.director.get();
    auto& line = MakeObject(engine, "pickup_line", nullptr).addComponent<LineRenderer>();
    line.width = 0.22f;
    line.material.colour = UiStyle::Gold;
    line.material.emission = 0.6f;
    guide.line = &line;
    guide.hint = scene.ui.outOfIceHint;
}

void buildEmptyThrowAnswer(Engine& engine, MainScene& scene) {
    MainUi& ui = scene.ui;
    if (!ui.ice_attack_btn) return;
    auto& answer =
        MakeObject(engine, "empty_throw_answer", nullptr).addComponent<EmptyThrowAnswer>();
    answer.director = scene.director.get();
    answer.attackButton = &ui.ice_attack_btn->gameObject();
    answer.answer = ui.noIceAnswer;
    Bind(*ui.ice_attack_btn, answer, "OnThrowPressed");
}

}  // namespace

void KnockOutGuides::Build(Engine& engine, MainScene& scene) {
    if (scene.world.fallingPlayers) scene.world.fallingPlayers->caption = scene.ui.fallingCaption;
    buildTargetMarker(engine, scene);
    buildYouMarker(scene);
    buildPickupGuide(engine, scene);
    buildEmptyThrowAnswer(engine, scene);
}

}  // namespace icetag
