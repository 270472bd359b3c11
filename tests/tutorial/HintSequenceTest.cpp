#include <gtest/gtest.h>

#include <array>
#include <span>
#include <string>
#include <vector>

#include "match/LoadingStage.h"
#include "platform/audio/AudioSource.h"
#include "platform/core/Engine.h"
#include "platform/ui/Canvas.h"
#include "platform/ui/Image.h"
#include "platform/ui/Text.h"
#include "tutorial/AITutBehaviour.h"
#include "tutorial/HintSequence.h"
#include "tutorial/TutPlayerMove.h"

namespace icetag {
namespace {

enum Pointer : HintStep::Set { A = 1, B = 2, C = 4 };
constexpr HintStep::Set kActor = 1;
constexpr int kPanels = 5;

// A sequence over five panels, three pointers, one actor and the player, wired the way a
// manager wires its own fields.
struct SequenceRig {
    explicit SequenceRig(std::span<const HintStep> steps, HintStep::Set pointersAtEnd = 0)
        : hints({.steps = steps, .finalPanel = kPanels - 1, .pointersAtEnd = pointersAtEnd},
                {.texts = texts,
                 .pictures = pictures,
                 .backdrop = backdrop,
                 .index = index,
                 .player = player,
                 .pointers = {&pointers[0], &pointers[1], &pointers[2]},
                 .actors = {&actor},
                 .skipButton = skip,
                 .winSound = winSound,
                 .loadingStage = loadingStage,
                 .act = [this](int action) { actions.push_back(action); }}) {
        for (int i = 0; i < kPanels; ++i) {
            texts.emplace_back(&hidden("text").addComponent<Text>());
            pictures.emplace_back(&engine.CreateObject("picture").addComponent<Image>());
            pictures.back()->setEnabled(false);
        }
        backdrop = &hidden("backdrop");
        for (Ref<GameObject>& p : pointers) p = &hidden("pointer");
        skip = &engine.CreateObject("skip");
        actor = &engine.CreateObject("actor").addComponent<AITutBehaviour>();
        GameObject& body = engine.CreateObject("player");
        player = &body.addComponent<TutPlayerMove>();
        player->joyStickCanvas = &body.addComponent<Canvas>();
        player->joyStickCanvas->setEnabled(false);
    }

    GameObject& hidden(const std::string& name) {
        GameObject& o = engine.CreateObject(name);
        o.SetActive(false);
        return o;
    }

    // Index, backdrop, panels up, pointers up, then who may move.
    std::string state() const {
        std::string out = std::to_string(index) + (backdrop->activeSelf() ? " bg " : " -- ");
        std::string panels;
        for (int i = 0; i < kPanels; ++i)
            if (texts[i]->gameObject().activeSelf() && pictures[i]->enabled())
                panels += std::to_string(i);
        out += (panels.empty() ? "-" : panels) + " ";
        for (size_t i = 0; i < pointers.size(); ++i)
            out += pointers[i]->activeSelf() ? char('A' + i) : '.';
        out += actor->canMove ? " walks" : " stands";
        out += player->canMove ? " runs" : " held";
        out += player->joyStickCanvas->enabled() ? " stick" : "";
        return out;
    }

    Engine engine;
    std::vector<Ref<Text>> texts;
    std::vector<Ref<Image>> pictures;
    Ref<GameObject> backdrop;
    int index = 0;
    Ref<TutPlayerMove> player;
    std::array<Ref<GameObject>, 3> pointers;
    Ref<AITutBehaviour> actor;
    Ref<GameObject> skip;
    // Left empty: the wiring holds references, so they must outlive the sequence too.
    Ref<AudioSource> winSound;
    Ref<LoadingStage> loadingStage;
    std::vector<int> actions;
    HintSequence hints;
};

TEST(HintSequence, ASmallTableRunsStepByStepAndItsLastStepRepeats) {
    constexpr HintStep steps[] = {
        {.panel = true, .show = A},
        {.hide = A, .show = B, .frees = kActor, .stick = HintStep::Stick::Given, .action = 7},
        {.panel = true, .hide = B},
        {.stick = HintStep::Stick::GivenToRun, .stays = true},
    };
    SequenceRig rig(steps);
    const char* const afterEachPress[] = {
        "1 bg 0 A.. stands held",
        // A hand-over takes the panel and the backdrop down; the stick alone lets no one run.
        "2 -- - .B. walks held stick",
        "3 bg 2 ... walks held stick",
        "3 -- - ... walks runs stick",
        "3 -- - ... walks runs stick",
    };
    for (const char* want : afterEachPress) {
        rig.hints.next();
        EXPECT_EQ(rig.state(), want);
    }
    EXPECT_EQ(rig.actions, std::vector<int>{7}) << "an action runs on its own step only";
}

TEST(HintSequence, APressPastTheTableLeavesEverythingAsItIs) {
    constexpr HintStep steps[] = {{.panel = true, .show = A}};
    SequenceRig rig(steps);
    rig.hints.next();
    const std::string before = rig.state();
    rig.hints.next();
    rig.hints.next();
    EXPECT_EQ(rig.state(), before);
}

TEST(HintSequence, TheFinishLeavesOnlyTheLastPanelAndTheRestOfTheTableIsNeverReached) {
    constexpr HintStep steps[] = {
        {.panel = true, .show = A | C},
        {.panel = true, .show = B},
    };
    // Pointer C is not among those the end takes down.
    SequenceRig rig(steps, A | B);
    rig.hints.next();
    ASSERT_TRUE(rig.hints.finish());
    EXPECT_TRUE(rig.hints.completing());
    EXPECT_EQ(rig.state(), "1 bg 4 ..C stands held");
    EXPECT_FALSE(rig.skip->activeSelf());
    rig.hints.next();
    EXPECT_FALSE(rig.hints.finish()) << "a second finish does nothing";
    EXPECT_EQ(rig.state(), "1 bg 4 ..C stands held");
}

}  // namespace
}  // namespace icetag
