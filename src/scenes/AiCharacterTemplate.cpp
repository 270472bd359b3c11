/*
 * Makes the recipe from which AI characters are spawned. Make captures the content, the shared
 * assets and a kind index in a function, and each call of that function builds one complete
 * character. The body comes from CharacterBuilder; the outfit, agent, hider, throwing and
 * knock-down components are then added and pointed at one another.
 */
#include "scenes/AiCharacterTemplate.h"

#include <algorithm>
#include <array>

#include "combat/AICollisionTest.h"
#include "combat/EnemyManager.h"
#include "combat/Explode.h"
#include "combat/IceAttack.h"
#include "meta/EnemyParts.h"
#include "meta/StoredProgress.h"
#include "platform/anim/Animator.h"
#include "platform/nav/NavMeshAgent.h"
#include "platform/physics/SphereCollider.h"
#include "player/FootPrintDetector.h"
#include "scenes/CharacterBuilder.h"
#include "scenes/SceneAssets.h"

namespace icetag {
namespace {

// A hider's thaw shatters into fewer pieces than the player's: there are many hiders.
constexpr int kAiShatterPieces = 4;

// Five items of a list of n, spread over it and different for each kind; a character wears
// one of the first four.
std::vector<int> itemsFor(size_t n, int kind) {
    std::vector<int> out;
    // The step is at least 1, so a short list still yields different items. With n = 12 and kind =
    // 1 the step is 2 and the items are 1, 3, 5, 7 and 9.
    const size_t step = std::max<size_t>(1, n / 5);
    for (int j = 0; j < 5 && n > 0; ++j) {
        const int p =
            static_cast<int>((static_cast<size_t>(kind) + step * static_cast<size_t>(j)) % n);
        // Only lists shorter than five wrap onto an item already taken. With n = 3 and kind = 2
        // the positions run 2, 0, 1, 2, 0 and the result is 2, 0, 1. An empty list never enters
        // the loop and gives an empty result.
        if (std::find(out.begin(), out.end(), p) == out.end()) out.push_back(p);
    }
    return out;
}

}  // namespace

const AiCharacterTemplate::Kind& AiCharacterTemplate::kind(int index) {
    static const std::array<Kind, kKinds> kinds{{
        {"Frosty", 2.7f, {0, 2, 4, 1}},
        {"Ember", 2.6f, {1, 4, 3, 5}},
        {"Moss", 2.6f, {3, 2, 5, 0}},
        {"Plum", 2.5f, {5, 0, 1, 2}},
    }};
    // An index out of range takes the nearest kind: -1 gives the first, 9 the last.
    return kinds[static_cast<size_t>(std::clamp(index, 0, kKinds - 1))];
}

Prefab AiCharacterTemplate::Make(std::shared_ptr<const GameContent> content,
                                 const SceneAssets& assets, SceneLinks links, int index) {
    // Copied out of assets because the returned function outlives this call and must not hold a
    // reference to the caller's object. The content is kept alive by its shared pointer.
    const Prefab ball = assets.iceBall;
    const Prefab footprint = assets.footprint;
    const SceneAssets::Controller locomotion = assets.enemyLocomotion;
    return [content, ball, footprint, locomotion, links, index](Engine& engine) -> GameObject& {
        const Kind& k = kind(index);
        CharacterBuilder::Options options;
        options.role = CharacterBuilder::Role::Hider;
        options.name = std::string("AI_") + k.name;
        options.skinChoice = k.skins;
        // Each category is spread by its own list length, so categories of different sizes may be
        // offset by different steps for the same kind.
        for (int c = 0; c < OutfitContent::kCategories; ++c)
            options.itemChoice[c] = itemsFor(content->outfits.items[c].size(), index);
        // Undressed: the outfit is drawn when the character starts.
        options.shownSkin = -1;
        CharacterParts parts = CharacterBuilder::Build(engine, content->outfits, options);
        GameObject& root = *parts.root;
        auto& outfit = root.addComponent<EnemyParts>();
        outfit.skins = parts.skins;
        outfit.gloves = parts.items[ItemCategory::Gloves];
        outfit.bodyParts = parts.items[ItemCategory::BodyParts];
        outfit.hats = parts.items[ItemCategory::Hats];
        outfit.eyes = parts.items[ItemCategory::Eyes];
        parts.animator->runtimeAnimatorController = locomotion;
        parts.animator->locomotionEvents = CharacterBuilder::FootfallEvents();

        auto& agent = root.addComponent<NavMeshAgent>();
        agent.setSpeed(k.speed);
        agent.setAcceleration(16);
        agent.setAngularSpeed(720);
        agent.setStoppingDistance(0.3f);

        // Sits on the ice box rather than the root; the hider and the attack below both point at
        // this one component.
        auto& explode = parts.iceBox->addComponent<Explode>();
        explode.cubesPerAxis = kAiShatterPieces;
        auto& hider = root.addComponent<EnemyManager>();
        // Sized here so that every index below kDirectorRoutes has an entry.
        hider.spawn_points.resize(EnemyManager::kDirectorRoutes);
        hider.ice = parts.iceBox;
        hider.explode = &explode;
        hider.blendlist_camera = links.blendlist_camera;
        hider.camera = links.camera;
        hider.left_foot = &parts.leftFoot->addComponent<FootPrintDetector>();
        hider.right_foot = &parts.rightFoot->addComponent<FootPrintDetector>();
        hider.left_foot->foot_print = footprint;
        hider.right_foot->foot_print = footprint;
        hider.indicator = parts.indicator;
        hider.sphereCollider = parts.rescueZone->getComponent<SphereCollider>();
        auto& attack = root.addComponent<IceAttack>();
        // Marks the thrower as an AI; its ball count and the bounds of its throwing interval come
        // from the stage content.
        attack.isPlayer = false;
        const AiThrowing& throwing = content->stage.aiThrowing;
        attack.iceBallsLeft = throwing.startingBalls;
        attack.aiThrowMinSeconds = throwing.minSeconds;
        attack.aiThrowMaxSeconds = throwing.maxSeconds;
        attack.iceBallPrefab = ball;
        attack.iceBox = parts.iceBox;
        attack.meshAgent = &agent;
        attack.rb = parts.rb;
        attack.animator = parts.animator;
        attack.explode = &explode;
        // Added last because it links to the agent, the hider and the attack, which must exist by
        // then.
        auto& knockDown = root.addComponent<AICollisionTest>();
        knockDown.animator = parts.animator;
        knockDown.navAgent = &agent;
        knockDown.rb = parts.rb;
        knockDown.em = &hider;
        knockDown.iceAttack = &attack;
        return root;
    };
}

}  // namespace icetag
