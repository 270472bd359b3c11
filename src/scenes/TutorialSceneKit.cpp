#include "scenes/TutorialSceneKit.h"

#include <algorithm>

#include "combat/Explode.h"
#include "layouts/UiKit.h"
#include "match/LoadingStage.h"
#include "meta/Quit.h"
#include "meta/StoredProgress.h"
#include "platform/anim/Animator.h"
#include "platform/audio/AudioService.h"
#include "platform/audio/AudioSource.h"
#include "platform/audio/ClipNames.h"
#include "platform/nav/NavMeshAgent.h"
#include "platform/physics/Rigidbody.h"
#include "platform/physics/SphereCollider.h"
#include "platform/render/Camera.h"
#include "platform/render/LineRenderer.h"
#include "platform/render/MeshRenderer.h"
#include "platform/render/VirtualCamera.h"
#include "platform/ui/Canvas.h"
#include "platform/ui/Joystick.h"
#include "platform/ui/UiFocus.h"
#include "scenes/AiCharacterTemplate.h"
#include "scenes/ArenaBuilder.h"
#include "scenes/SceneAssets.h"
#include "scenes/SceneKit.h"
#include "scenes/SceneTags.h"
#include "scenes/ShopWiring.h"
#include "scenes/SoundRig.h"
#include "tutorial/AITutBehaviour.h"
#include "tutorial/TutPaths.h"
#include "tutorial/TutPlayerMove.h"

namespace icetag {
namespace {

RectLayout at(float x, float y, float w, float h) {
    return RectLayout::anchored({x, y}, {0, 0}, {w, h});
}

constexpr float kPlayerSpeed = 4;
constexpr float kActorSpeed = 2.6f;
// Reaches a character a little before the bodies would meet.
constexpr float kTouchRadius = 0.95f;
constexpr Color kPathColour{1.0f, 0.85f, 0.2f, 1};

// The hint card: a panel low on the screen, clear of the stick on the left and the throw
// button on the right; the picture on its left, the words beside it, the next button below.
constexpr float kCardX = 0.55f, kCardY = 0.19f, kCardWidth = 1040, kCardHeight = 330;
// Across the card's 1040 the picture runs from 40 to 270 and the words from 300 to 1000, leaving
// 30 between them and 40 at the right. Change one of these and the others must follow.
constexpr float kPictureSide = 230, kPictureLeft = 40;
constexpr float kWordsLeft = 300, kWordsWidth = 700;
constexpr float kCounterWidth = 470;
// Top left, where nothing of the yard ahead of the player is hidden by it.
constexpr float kCounterX = 0.16f, kCounterY = 0.9f, kCounterHeight = 100;

Canvas& makeCanvas(Engine& engine, const char* name, int order) {
    auto& canvas = engine.CreateObject(name).addComponent<Canvas>();
    canvas.sortingOrder = order;
    return canvas;
}

}  // namespace

TutorialSceneKit::TutorialSceneKit(Engine& e, std::shared_ptr<const GameContent> c)
    : engine(e), content(std::move(c)), assets(SceneAssets::Make()) {
    engine.screenInsets().topDp = BannerStripDpFor(engine);
    engine.CreateObject("Quit").addComponent<Quit>();
    auto& audio = engine.CreateObject("tutorial_audio").addComponent<AudioSource>();
    audio.clip = engine.service<AudioService>().clips().get(clips::kVictorySting);
    audio.playOnAwake = false;
    audio.traceMusic = true;
    audio.gameObject().setName("winClip");
    // The win is an effect like the others: at the player's effects level.
    if (const StoredProgress progress(engine); progress.has(StoredKeys::SoundVolume))
        audio.volume = std::clamp(static_cast<float>(progress.read(StoredKeys::SoundVolume)) / 100,
                                  0.0f, 1.0f);
    winClip = &audio;
    SoundRig::BuildEffectsOnly(engine);

    Canvas& cover = makeCanvas(engine, "loadingCanvas", 20);
    MakeImage(engine, "loading_bg", cover.gameObject(), RectLayout::stretch(),
              Color{0.09f, 0.17f, 0.38f, 1}, "");
    MakeText(engine, "loading_text", cover.gameObject(), at(0.5f, 0.5f, 900, 100), "LOADING...", 56,
             UiStyle::Ice);
    auto& loading = engine.CreateObject("LoadingStage").addComponent<LoadingStage>();
    loading.loadingCanvas = &cover;
    loadingStage = &loading;

    overlay = &makeCanvas(engine, "tutorialCanvas", 5);
    Canvas& sticks = makeCanvas(engine, "joyStickCanvas", 4);
    auto& stick = engine.CreateObject("joystick", &sticks.gameObject()).addComponent<Joystick>();
    stick.rect = at(0.14f, 0.24f, 330, 330);
    stick.color = Color{1, 1, 1, 0.35f};
    joyStickCanvas = &sticks;
}

BuiltArena TutorialSceneKit::buildYard(const ArenaContent& yard) {
    BuiltArena built = ArenaBuilder::Build(engine, yard, 0);
    built.root->setName("tutorial_yard");
    built.root->SetActive(true);
    return built;
}

GameObject& TutorialSceneKit::marker(const std::string& name, const Vec3& where) {
    return MakeObject(engine, name, nullptr, {where});
}

CharacterParts TutorialSceneKit::buildPlayer(const Vec3& where) {
    CharacterBuilder::Options options;
    options.role = CharacterBuilder::Role::Player;
    options.name = "Player";
    CharacterParts parts = CharacterBuilder::Build(engine, content->outfits, options);
    GameObject& root = *parts.root;
    root.transform().setPosition(where);
    parts.animator->runtimeAnimatorController = assets->playerLocomotion;
    // The player learns in the outfit bought in the shop.
    ShopWiring::Dress(parts);
    // A dynamic body: the yard's walls hold the player in, and the jump pad can throw it.
    parts.rb->setIsKinematic(false);
    auto& touch = root.addComponent<SphereCollider>();
    touch.setRadius(kTouchRadius);
    touch.setCenter({0, 0.9f, 0});
    touch.setIsTrigger(true);

    auto& audio = root.addComponent<AudioSource>();
    audio.playOnAwake = false;
    auto& moving = root.addComponent<TutPlayerMove>();
    moving.speed = kPlayerSpeed;
    moving.rb = parts.rb;
    moving.audioSource = &audio;
    moving.attackClip = engine.service<AudioService>().clips().get(clips::kFreeze);
    moving.joyStickCanvas = joyStickCanvas;
    auto& path = root.addComponent<TutPaths>();
    auto& line = MakeObject(engine, "path_line", nullptr).addComponent<LineRenderer>();
    line.width = 0.22f;
    line.material.colour = kPathColour;
    line.material.emission = 0.6f;
    path.lineRenderer = &line;
    moving.tutPaths = &path;
    move = &moving;
    paths = &path;
    player = &root;

    GameObject& cam = MakeObject(engine, "tutorial_camera", nullptr, {where + Vec3{0, 9, -9}});
    cam.setTag(SceneTags::MainCamera);
    auto& camera = cam.addComponent<Camera>();
    camera.fieldOfView = 55;
    auto& follow =
        MakeObject(engine, "tutorial_virtual_cam", nullptr).addComponent<VirtualCamera>();
    follow.follow = &root;
    follow.lookAt = &root;
    follow.followOffset = {0, 8.5f, -8.0f};
    follow.fieldOfView = 55;
    return parts;
}

// The kind picks both the skins and the outfit. The result is only a dressed body standing in
// place; it walks once MakeTutorialActor has been given it.
CharacterParts TutorialSceneKit::buildActor(const std::string& name, int kind, const Vec3& where) {
    const AiCharacterTemplate::Kind& look = AiCharacterTemplate::kind(kind);
    CharacterBuilder::Options options;
    options.role = CharacterBuilder::Role::Hider;
    options.name = name;
    options.skinChoice = look.skins;
    // Each category gets a list with a single entry, so kind 2 is offered item 2 and nothing else
    // in every category.
    for (int c = 0; c < OutfitContent::kCategories; ++c) options.itemChoice[c] = {kind};
    CharacterParts parts = CharacterBuilder::Build(engine, content->outfits, options);
    parts.root->transform().setPosition(where);
    // The player faces +z, so half a turn about y makes the actor look back along -z.
    parts.root->transform().setEulerAngles({0, 180, 0});
    parts.animator->runtimeAnimatorController = assets->enemyLocomotion;
    // The tutorials have nothing off screen to point at.
    if (parts.indicator) parts.indicator->SetActive(false);
    return parts;
}

// The parts must have a root and an ice box, as both are used without a check. The shatter effect
// goes on the ice box, not the root, so that it belongs to the ice and not to the character.
AITutBehaviour& MakeTutorialActor(CharacterParts& parts, GameObject& player, GameObject& startPos) {
    GameObject& root = *parts.root;
    auto& agent = root.addComponent<NavMeshAgent>();
    agent.setSpeed(kActorSpeed);
    agent.setAcceleration(16);
    agent.setAngularSpeed(720);
    agent.setStoppingDistance(0.3f);
    auto& shatter = parts.iceBox->addComponent<Explode>();
    shatter.cubesPerAxis = 4;
    auto& actor = root.addComponent<AITutBehaviour>();
    actor.nma = &agent;
    actor.animator = parts.animator;
    actor.player = &player;
    actor.startPos = &startPos;
    actor.iceMesh = parts.iceBox->getComponent<MeshRenderer>();
    return actor;
}

// Both positions are shares of the canvas, and the caption's is added to the arrow's: an arrow at
// (0.5, 0.4) with an offset of (0, 0.1) puts the caption at (0.5, 0.5). An empty caption makes no
// text at all.
GameObject& TutorialSceneKit::pointer(const std::string& name, const std::string& sprite,
                                      Vec2 where, const std::string& caption, Vec2 captionOffset) {
    GameObject& group = MakeGroup(engine, name, overlay->gameObject());
    MakeImage(engine, "arrow", group, at(where.x, where.y, 120, 120), UiStyle::Gold, sprite);
    if (!caption.empty())
        MakeText(engine, "caption", group,
                 at(where.x + captionOffset.x, where.y + captionOffset.y, 620, 70), caption, 40,
                 UiStyle::Gold);
    group.SetActive(false);
    return group;
}

// The arrow uses the counter's own anchor constants, so moving the counter moves it too. Its
// offset is -100 / 2 - 75 = -125 reference pixels.
GameObject& TutorialSceneKit::counterPointer(const std::string& name) {
    GameObject& group = MakeGroup(engine, name, overlay->gameObject());
    // Under the counter's bottom edge by a fixed gap: a share of the screen's height would
    // leave it far below the counter in a tall window.
    MakeImage(
        engine, "arrow", group,
        RectLayout::anchored({kCounterX, kCounterY}, {0, -kCounterHeight / 2 - 75}, {120, 120}),
        UiStyle::Gold, "arrow_up");
    group.SetActive(false);
    return group;
}

// Panel i has its words in texts[i] and its picture in pictures[i], so the two lists must grow
// together. The handlers are bound by name, so the manager has to offer both of them.
void TutorialSceneKit::buildHints(const std::vector<TutorialHint>& hints, Component& manager,
                                  const std::string& counterCaption) {
    GameObject& ui = overlay->gameObject();
    GameObject& counter =
        MakeImage(engine, "freeze_counter", ui,
                  at(kCounterX, kCounterY, kCounterWidth, kCounterHeight), UiStyle::Panel, "", 40)
            .gameObject();
    // Icon, caption and number side by side, each clear of the next.
    MakeImage(engine, "freeze_icon", counter, RectLayout::anchored({0, 0.5f}, {26, 0}, {70, 70}),
              UiStyle::Ice, "snowflake");
    MakeText(engine, "freeze_caption", counter,
             RectLayout::anchored({0, 0.5f}, {110, 0}, {220, 80}), counterCaption, 38,
             UiStyle::Ice);
    totalFreezedText = &MakeText(engine, "totalFreezedText", counter,
                                 RectLayout::anchored({1, 0.5f}, {-30, 0}, {100, 90}), "0", 60);

    Button& skip = Bind(MakeButton(engine, "skip_btn", ui, at(0.92f, 0.9f, 220, 96), "SKIP",
                                   Shade(UiStyle::Deep, 0.9f)),
                        manager, "OnCompleteTutorial");
    skipBtn = &skip.gameObject();

    GameObject& card = MakeImage(engine, "tutBg", ui, at(kCardX, kCardY, kCardWidth, kCardHeight),
                                 UiStyle::Panel, "", 44)
                           .gameObject();
    tutBg = &card;
    // The focus goes on the overlay itself, which stays active while the card is hidden. The stick
    // is looked up on the other canvas, where the constructor put it.
    auto& padFocus = ui.addComponent<UiFocus>();
    padFocus.stick = joyStickCanvas->gameObject().getComponentInChildren<Joystick>();
    focus = &padFocus;
    // For an empty list this wraps round to the largest size_t, which does no harm because the
    // loop then never runs.
    const size_t last = hints.size() - 1;
    for (size_t i = 0; i < hints.size(); ++i) {
        Image& picture = MakeImage(
            engine, "tutSprite_" + std::to_string(i), card,
            RectLayout::anchored({0, 0.5f}, {kPictureLeft, 0}, {kPictureSide, kPictureSide}),
            UiStyle::Paper, hints[i].picture);
        // A picture has no children, so disabling the image is enough; the words are hidden as a
        // whole object because they carry the button.
        picture.setEnabled(false);
        pictures.emplace_back(&picture);
        // The words fill the card beside the picture; the last panel has no button, the
        // tutorial ends by itself.
        const bool final = i == last;
        // The last panel's words are centred in a box 260 high; the others get 190 and sit higher,
        // which leaves room for the button below.
        const RectLayout place =
            RectLayout::anchored({0, final ? 0.5f : 0.62f}, {kWordsLeft, 0},
                                 {kWordsWidth, final ? kCardHeight - 70 : kCardHeight - 140});
        Text& words = MakeText(engine, "tutText_" + std::to_string(i), card, place, hints[i].text,
                               final ? 54 : 40);
        // As a child of the words the button shows and hides with its panel. Three hints give two
        // entries in the focus list, for panels 0 and 1.
        if (!final)
            padFocus.first.emplace_back(
                &Bind(MakeButton(engine, "next_btn", words.gameObject(),
                                 RectLayout::anchored({0.5f, 0}, {0, -78}, {300, 92}), "NEXT",
                                 UiStyle::Go),
                      manager, "OnClickNextTut"));
        words.gameObject().SetActive(false);
        texts.emplace_back(&words);
    }
    // The card and each panel in it are hidden separately, so showing a hint takes the card, the
    // words and the picture.
    card.SetActive(false);
}

}  // namespace icetag
