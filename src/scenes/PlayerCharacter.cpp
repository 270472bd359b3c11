#include "scenes/PlayerCharacter.h"

#include "combat/AICollisionTest.h"
#include "combat/Explode.h"
#include "combat/IceAttack.h"
#include "layouts/MainUi.h"
#include "platform/anim/Animator.h"
#include "platform/ui/Button.h"
#include "player/FootPrintDetector.h"
#include "player/PlayerManager.h"
#include "player/PlayerMovement.h"
#include "scenes/SceneAssets.h"

namespace icetag {
namespace {
constexpr int kStartingIceBalls = 3;
constexpr int kPlayerShatterPieces = 6;
}  // namespace

PlayerCharacter PlayerCharacter::Build(Engine& engine, const GameContent& content,
                                       const SceneAssets& assets, const MainUi& ui) {
    PlayerCharacter player;
    CharacterBuilder::Options options;
    options.role = CharacterBuilder::Role::Player;
    options.name = "Player";
    player.parts = CharacterBuilder::Build(engine, content.outfits, options);
    CharacterParts& parts = player.parts;
    GameObject& root = *parts.root;
    root.transform().setPosition(kWaitingPosition);
    root.transform().setEulerAngles(kHomeEuler);
    parts.animator->runtimeAnimatorController = assets.playerLocomotion;
    parts.animator->locomotionEvents = CharacterBuilder::FootfallEvents();

    auto& state = root.addComponent<PlayerManager>();
    state.ice_box = parts.iceBox;
    state.crown = parts.crown;
    // The detectors are added to the feet here, and each needs its print prefab set separately
    // below.
    state.left_foot = &parts.leftFoot->addComponent<FootPrintDetector>();
    state.right_foot = &parts.rightFoot->addComponent<FootPrintDetector>();
    state.left_foot->foot_print = assets.footprint;
    state.right_foot->foot_print = assets.footprint;
    player.state = &state;

    // Explode sits on the ice box, not on the root, and the attack is given a reference to it
    // further down.
    auto& explode = parts.iceBox->addComponent<Explode>();
    explode.cubesPerAxis = kPlayerShatterPieces;
    auto& movement = root.addComponent<PlayerMovement>();
    player.movement = &movement;
    auto& attack = root.addComponent<IceAttack>();
    attack.isPlayer = true;
    attack.iceBallsLeft = kStartingIceBalls;
    attack.iceBallPrefab = assets.iceBall;
    // The attack wants the button's game object, which can only be fetched when the UI has that
    // button; otherwise the field keeps its default.
    if (ui.ice_attack_btn) attack.iceAttackBtn = &ui.ice_attack_btn->gameObject();
    attack.totalBallsLeftText = ui.totalBallsLeftText;
    attack.iceBox = parts.iceBox;
    attack.rb = parts.rb;
    attack.animator = parts.animator;
    attack.explode = &explode;
    attack.pm = &movement;
    player.iceAttack = &attack;
    // Arena obstacles throw the player too, along the same arc as the AIs.
    auto& thrown = root.addComponent<AICollisionTest>();
    thrown.animator = parts.animator;
    thrown.rb = parts.rb;
    // The throw component shares the attack built above, so it has to be set up after it.
    thrown.iceAttack = &attack;
    thrown.force = AICollisionTest::kAgentJumpFactor;

    // The display character gets the locomotion controller but none of the play components, so it
    // only poses.
    CharacterBuilder::Options shown;
    shown.role = CharacterBuilder::Role::Display;
    shown.name = "menu_player";
    player.display = CharacterBuilder::Build(engine, content.outfits, shown);
    player.display.root->transform().setPosition(kHomePosition);
    player.display.root->transform().setEulerAngles(kHomeEuler);
    player.display.animator->runtimeAnimatorController = assets.playerLocomotion;
    return player;
}

}  // namespace icetag
