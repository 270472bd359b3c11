#include "scenes/KnockOutTutorialScene.h"

#include "layouts/HudCoinCounterUi.h"
#include "layouts/UiKit.h"
#include "platform/physics/BoxCollider.h"
#include "platform/physics/SphereCollider.h"
#include "platform/render/MeshRenderer.h"
#include "platform/ui/Canvas.h"
#include "platform/ui/Text.h"
#include "platform/ui/UiFocus.h"
#include "player/PowerUp.h"
#include "scenes/SceneAssets.h"
#include "scenes/SceneKit.h"
#include "scenes/SceneTags.h"
#include "scenes/TutorialSceneKit.h"
#include "scenes/TutorialYards.h"
#include "tutorial/AITutBehaviour.h"
#include "tutorial/FreezeAITut.h"
#include "tutorial/TutIceLaunch.h"
#include "tutorial/TutManagerMultiplayer.h"
#include "tutorial/TutPaths.h"
#include "tutorial/TutPlayerMove.h"

namespace icetag {
namespace {

RectLayout at(float x, float y, float w, float h) {
    return RectLayout::anchored({x, y}, {0, 0}, {w, h});
}

// Panels 3, 8, 10 and 14 belong to steps that hand the player something to do and are never
// on screen; the last one ends the tutorial.
const std::vector<TutorialHint>& knockOutHints() {
    // The list is built on the first call and handed out by reference afterwards. Panels count
    // from 0, so panel 3 is "Crack!" and panel 14 is "Go get the coin!"; adding or removing a line
    // renumbers those after it.
    static const std::vector<TutorialHint> hints = {
        {"Knock-out! Freeze the others with ice balls before they freeze you.", "hint_ball"},
        {"Up here you see how many are frozen.", "hint_counter"},
        {"Your friend is stuck in a block of ice. Let's break it!", "hint_rescue"},
        {"Crack!", "hint_rescue"},
        {"Free again! Ice breaks by itself after a while, too.", "hint_thaw"},
        {"Down here you see how many ice balls you carry.", "hint_ball"},
        {"You have none yet. Ice balls lie around in every arena.", "hint_ball"},
        {"Walk over the glowing ice ball to pick it up.", "hint_stick"},
        {"Go and get it!", "hint_stick"},
        {"Got it! Now tap THROW to hurl it at those two.", "hint_throw"},
        {"Aim and throw!", "hint_throw"},
        {"Two at once! A ball freezes everyone close to where it bursts.", "hint_two"},
        {"Every freeze scores. Score enough and you go through to the next stage.", "hint_crowd"},
        {"Coins lie around too. Follow the line and grab that one!", "hint_coin"},
        {"Go get the coin!", "hint_coin"},
        {"Coins buy hats, gloves and more in the shop.", "hint_coin"},
        {"See the green pad? Jump pads fling you across the arena.", "hint_jump"},
        {"Follow the line to the pad and step on it.", "hint_path"},
        {"Off you go!", "hint_jump"},
        {"ALL DONE! You know every trick now.", "hint_win"},
    };
    return hints;
}

constexpr Vec3 kFirstAIStart{-4, 0, -4};
// The two stands lie 1.8 apart, on either side of x = 0. The pickup has that same x, so a ball
// thrown from there straight along z passes between the two and can burst close to both.
constexpr Vec3 kFirstAIStand{-0.9f, 0, 5};
constexpr Vec3 kSecondAIStand{0.9f, 0, 5};
constexpr Vec3 kPickUp{0, 0.45f, -2};
// Must agree with the blocks shown at the start: the first character's ice is visible, the
// second's is not, which makes one.
constexpr int kFrozenAtStart = 1;
// The ball flies for 0.6 s: from where the player stops at the pickup it bursts by the two.
constexpr float kBallSpeed = 13;
// Shared by the flying ball, the pickup and the counter's icon, so that they read as the same
// thing.
constexpr Color kIceBall{0.7f, 0.92f, 1.0f, 1};

Prefab iceBall(const SceneAssets& assets) {
    // Copied out of the assets because the returned prefab runs later and must not hold a
    // reference to them.
    const Prefab effect = assets.hitEffect;
    return [effect](Engine& engine) -> GameObject& {
        GameObject& ball = engine.CreateObject("tutorial_ice_ball");
        MakeMesh(engine, "ball", &ball, MeshKind::Sphere, kIceBall, {}, {0.45f, 0.45f, 0.45f});
        auto& flight = ball.addComponent<FreezeAITut>();
        flight.speed = kBallSpeed;
        flight.hit_effect = effect;
        // The mask holds just the layer that hittableIce puts the characters' blocks on; the two
        // have to change together.
        flight.layerToHit = layerBit(SceneLayers::TutorialIce);
        return ball;
    };
}

// The block a thrown ball makes visible: solid on the layer the burst looks at.
void hittableIce(CharacterParts& parts, bool visible) {
    GameObject& ice = *parts.iceBox;
    ice.setLayer(SceneLayers::TutorialIce);
    AddBox(ice);
    // Only the renderer is switched. The object itself is made active either way, so the second
    // character's block has its collider in place while it is still unseen.
    ice.getComponent<MeshRenderer>()->setEnabled(visible);
    ice.SetActive(true);
}

}  // namespace

void KnockOutTutorialScene::Build(Engine& engine, std::shared_ptr<const GameContent> content) {
    TutorialSceneKit kit(engine, content);
    GameObject& managerObject = engine.CreateObject("TutManagerMultiplayer");
    auto& manager = managerObject.addComponent<TutManagerMultiplayer>();
    BuiltArena yard = kit.buildYard(TutorialYards::KnockOut());
    CharacterParts player = kit.buildPlayer(TutorialYards::kPlayerStart);

    CharacterParts first = kit.buildActor("AI_Moss", 2, kFirstAIStart);
    CharacterParts second = kit.buildActor("AI_Plum", 3, kSecondAIStand);
    AITutBehaviour& firstAI =
        MakeTutorialActor(first, *player.root, kit.marker("firstAI_startPos", kFirstAIStart));
    firstAI.target = &kit.marker("firstAI_stand", kFirstAIStand);
    MakeTutorialActor(second, *player.root, kit.marker("secondAI_startPos", kSecondAIStand));
    hittableIce(first, true);
    hittableIce(second, false);

    GameObject& pickUp = MakeObject(engine, "ice_pickup", nullptr, {kPickUp});
    pickUp.setTag(SceneTags::PickUp);
    pickUp.addComponent<SphereCollider>().setRadius(0.4f);
    MakeMesh(engine, "ball", &pickUp, MeshKind::Sphere, kIceBall, {}, {0.6f, 0.6f, 0.6f})
        .getComponent<MeshRenderer>()
        ->material.emission = 0.4f;
    GameObject& marker = MakeObject(engine, "indicator", nullptr, {kPickUp + Vec3{0, 1.1f, 0}});
    MakeMesh(engine, "ring", &marker, MeshKind::Torus, UiStyle::Gold, {}, {0.9f, 0.3f, 0.9f})
        .getComponent<MeshRenderer>()
        ->material.emission = 0.7f;
    kit.paths->target = &pickUp;

    kit.buildHints(knockOutHints(), manager, "FROZEN");
    GameObject& hud = kit.overlay->gameObject();
    GameObject& balls =
        MakeImage(engine, "ice_counter", hud, at(0.9f, 0.5f, 260, 100), UiStyle::Panel, "", 40)
            .gameObject();
    MakeImage(engine, "ice_icon", balls, RectLayout::anchored({0, 0.5f}, {24, 0}, {70, 70}),
              kIceBall, "circle");
    auto& launcher = player.root->addComponent<TutIceLaunch>();
    launcher.ice = iceBall(*kit.assets);
    launcher.totalNoOfIceText =
        &MakeText(engine, "totalNoOfIceText", balls,
                  RectLayout::anchored({1, 0.5f}, {-30, 0}, {100, 90}), "0", 60);
    launcher.enemy1 = second.root;
    // The tutorial's coin pays into the balance, shown as in a match; top right, beside SKIP,
    // clear of the counter the hints point at.
    MakeHudCoinCounter(engine, hud, "tutorial", at(0.74f, 0.9f, 270, 90));
    GameObject& aim = MakeGroup(engine, "myArrow", hud);
    MakeImage(engine, "arrow", aim, at(0.9f, 0.33f, 110, 110), UiStyle::Gold, "arrow_down");
    Button& throwBtn =
        Bind(MakeButton(engine, "throw_btn", aim, at(0.9f, 0.2f, 260, 150), "THROW", UiStyle::Hot),
             launcher, "Launch");
    // The throw has its own sound.
    throwBtn.pressSound = false;
    kit.focus->actions.emplace_back(&throwBtn);
    aim.SetActive(false);
    launcher.myArrow = &aim;

    manager.totalFreezedText = kit.totalFreezedText;
    manager.totalFreezed = kFrozenAtStart;
    manager.ShowFreezed();
    manager.tutArrow1 = &kit.counterPointer("tutArrow1");
    manager.tutArrow2 =
        &kit.pointer("tutArrow2", "arrow_down", {0.38f, 0.66f}, "FROZEN FRIEND", {0, 0.09f});
    manager.tutArrow4 = &kit.pointer("tutArrow4", "arrow_right", {0.8f, 0.5f}, "", {});
    manager.tutArrow5 =
        &kit.pointer("tutArrow5", "arrow_down", {0.5f, 0.66f}, "ICE BALL", {0, 0.09f});
    manager.tutBg = kit.tutBg;
    manager.tutPlayerMove = kit.move;
    manager.firstAI = &firstAI;
    manager.loadingStage = kit.loadingStage;
    manager.indicator = &marker;
    if (!yard.coins.empty()) {
        manager.coinTarget = yard.coins.front().object;
        yard.coins.front().object->getComponent<PowerUp>()->isTut = true;
    }
    if (!yard.jumpPads.empty()) manager.jumpTarget = yard.jumpPads.front();
    manager.tutTextsImage = kit.texts;
    manager.tutSprites = kit.pictures;
    manager.winClip = kit.winClip;
    manager.skipBtn = kit.skipBtn;
    manager.skippedText = "SKIPPED! Replay it any time from HELP on the home screen.";
    // The stick comes with the first thing to do; the scene opens on its first panel.
    kit.joyStickCanvas->setEnabled(false);
    manager.OnClickNextTut();
}

}  // namespace icetag
