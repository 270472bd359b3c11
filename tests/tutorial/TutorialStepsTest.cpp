#include <gtest/gtest.h>

#include <optional>
#include <set>
#include <string>
#include <vector>

#include "combat/Explode.h"
#include "combat/IceAttack.h"
#include "platform/core/Engine.h"
#include "platform/input/Input.h"
#include "platform/physics/BoxCollider.h"
#include "platform/physics/Collision.h"
#include "platform/render/LineRenderer.h"
#include "platform/render/MeshRenderer.h"
#include "platform/storage/StoredSettingsService.h"
#include "platform/ui/Canvas.h"
#include "platform/ui/Image.h"
#include "platform/ui/Text.h"
#include "support/FrameRun.h"
#include "tutorial/AITutBehaviour.h"
#include "tutorial/FreezeAITut.h"
#include "tutorial/TutIceLaunch.h"
#include "tutorial/TutManager.h"
#include "tutorial/TutManagerMultiplayer.h"
#include "tutorial/TutPaths.h"
#include "tutorial/TutPlayerMove.h"

namespace icetag {
namespace {

using testing::kFrame;
using testing::RunFrames;

// A tutorial's hint panels, arrows and background, with the player and two characters, as the
// scenes wire them; `Manager` is TutManager or TutManagerMultiplayer.
template <class Manager>
struct HintRig {
    // Wires the references first and runs one frame last, so whatever the components do on that
    // first frame finds them in place, and a test's own settings come after it.
    explicit HintRig(int panels) {
        // stored() reads its values back out of the trace, so the events have to be kept in
        // memory.
        engine.trace().keepInMemory(true);
        manager = &engine.CreateObject("manager").addComponent<Manager>();
        manager->tutBg = &engine.CreateObject("tutBg");
        manager->tutBg->SetActive(false);
        for (int i = 0; i < panels; ++i) {
            auto& text = engine.CreateObject("text_" + std::to_string(i)).addComponent<Text>();
            // A text is hidden by deactivating its object, while a picture below is hidden by
            // disabling its component. panelsShown() looks at the text objects, so the two ways
            // are not interchangeable here.
            text.gameObject().SetActive(false);
            manager->tutTextsImage.emplace_back(&text);
            auto& picture =
                engine.CreateObject("picture_" + std::to_string(i)).addComponent<Image>();
            picture.setEnabled(false);
            manager->tutSprites.emplace_back(&picture);
        }
        manager->tutArrow1 = arrow("tutArrow1");
        manager->tutArrow2 = arrow("tutArrow2");
        stick = &engine.CreateObject("joyStickCanvas").addComponent<Canvas>();
        stick->setEnabled(false);
        GameObject& playerObject = engine.CreateObject("Player");
        player = &playerObject.addComponent<TutPlayerMove>();
        player->joyStickCanvas = stick;
        paths = &playerObject.addComponent<TutPaths>();
        player->tutPaths = paths;
        manager->tutPlayerMove = player;
        first = &actor("firstAI", {-5, 0, 6});
        second = &actor("secondAI", {0, 0, -3});
        RunFrames(engine, 1);
    }

    Ref<GameObject> arrow(const char* name) {
        GameObject& o = engine.CreateObject(name);
        o.SetActive(false);
        return &o;
    }
    // An "AI" body whose last child is its block of ice, hidden.
    AITutBehaviour& actor(const std::string& name, const Vec3& at) {
        GameObject& root = engine.CreateObject(name);
        root.setTag("AI");
        root.transform().setPosition(at);
        root.addComponent<BoxCollider>();
        GameObject& ice = engine.CreateObject("ice", &root);
        ice.addComponent<MeshRenderer>();
        ice.SetActive(false);
        auto& ai = root.addComponent<AITutBehaviour>();
        // The start is a separate object, not a child: it stays put while the character walks, and
        // the ice remains child 0, which is where ice() looks for it.
        ai.startPos = &engine.CreateObject(name + "_start");
        return ai;
    }
    GameObject& ice(AITutBehaviour& ai) { return ai.gameObject().child(0); }

    // Judges a panel by its text object's own active flag. The result is a set of indices, so one
    // comparison catches both a panel that is missing and one left up by mistake.
    std::set<int> panelsShown() const {
        std::set<int> out;
        for (size_t i = 0; i < manager->tutTextsImage.size(); ++i)
            if (manager->tutTextsImage[i]->gameObject().activeSelf())
                out.insert(static_cast<int>(i));
        return out;
    }
    // Puts the sequence at step i with panel i - 1 up, as the steps before would leave it.
    void atStep(int i) {
        // With i = 3 the index becomes 3 and panel 2 and the background come up. With i = 0, or an
        // i beyond the last panel, only the index is set.
        manager->currentTutIndex = i;
        if (i >= 1 && i - 1 < static_cast<int>(manager->tutTextsImage.size())) {
            manager->tutTextsImage[static_cast<size_t>(i - 1)]->gameObject().SetActive(true);
            manager->tutBg->SetActive(true);
        }
    }
    // Returns the values written under `key` in the order they were written, so comparing with a
    // one-element list also proves there was a single write.
    std::vector<int> stored(const char* key) {
        std::vector<int> out;
        for (const auto& e : engine.trace().eventsOfKind("store"))
            if (e["key"] == key) out.push_back(e["value"]);
        return out;
    }

    // Declared before the references and pointers into it, so it is built first and destroyed
    // last. The raw pointers below only borrow components of its objects, and the rig never
    // deletes them.
    Engine engine;
    Manager* manager = nullptr;
    Ref<Canvas> stick;
    TutPlayerMove* player = nullptr;
    TutPaths* paths = nullptr;
    AITutBehaviour* first = nullptr;
    AITutBehaviour* second = nullptr;
};

// One press of the next button: `step` is the index before it, and the other fields are what must
// hold after it. An empty `panel` means that no panel may be up.
struct StepCase {
    int step;
    int indexAfter;
    bool background;
    std::optional<int> panel;  // the one panel up afterwards
};

// Three of these steps hand over: 2 sets the first character walking, 9 gives the player control
// and the stick, and 10 sets the second character walking. None of them leaves a panel or the
// background up.
TEST(ClassicTutorialSteps, EachStepShowsItsPanelOrHandsOverWithoutOne) {
    const StepCase cases[] = {
        {0, 1, true, 0},
        {1, 2, true, 1},
        {2, 3, false, {}},
        {3, 4, true, 3},
        {6, 7, true, 6},
        {8, 9, true, 8},
        {9, 10, false, {}},
        {10, 11, false, {}},
        // Past the last step nothing is left to show: the press changes nothing.
        {11, 11, false, {}},
        {12, 12, false, {}},
    };
    for (const StepCase& c : cases) {
        // Panels are numbered from 0, so kFinalPanel + 1 of them are needed for the final one to
        // exist.
        HintRig<TutManager> rig(TutManager::kFinalPanel + 1);
        rig.manager->firstAI = rig.first;
        rig.manager->secondAI = rig.second;
        rig.manager->forwardMoveArrow = rig.arrow("forwardMoveArrow");
        // Cleared first, so that a true value after the press can only come from the step itself.
        rig.player->canMove = false;
        rig.atStep(c.step);
        rig.manager->OnClickNextTut();
        EXPECT_EQ(rig.manager->currentTutIndex, c.indexAfter) << c.step;
        EXPECT_EQ(rig.manager->tutBg->activeSelf(), c.background) << c.step;
        std::set<int> want;
        if (c.panel) want.insert(*c.panel);
        EXPECT_EQ(rig.panelsShown(), want) << c.step;
        EXPECT_EQ(rig.manager->tutArrow1->activeSelf(), c.step == 1) << c.step;
        EXPECT_EQ(rig.manager->tutArrow2->activeSelf(), c.step == 6) << c.step;
        EXPECT_EQ(rig.first->canMove, c.step == 2) << c.step;
        EXPECT_EQ(rig.second->canMove, c.step == 10) << c.step;
        EXPECT_EQ(rig.player->canMove, c.step == 9) << c.step;
        EXPECT_EQ(rig.stick->enabled(), c.step == 9) << c.step;
    }
}

// The ice appears and the player stops at the touch itself, while the count and the hint follow
// after kFreezeDelay. `callTut` is left as created here; the tests of later freezes set it to
// true.
TEST(ClassicTutorialTouch, TheFirstFreezeStopsThePlayerAndMovesOnOneStep) {
    for (int before : {0, 1, 3}) {
        HintRig<TutManager> rig(TutManager::kFinalPanel + 1);
        rig.manager->firstAI = rig.first;
        rig.manager->secondAI = rig.second;
        rig.manager->totalFreezed = before;
        // The handler is called directly with the second character's collider, so the two bodies
        // need not overlap.
        rig.player->OnTriggerEnter(*rig.second->GetComponent<BoxCollider>());
        EXPECT_TRUE(rig.ice(*rig.second).activeSelf());
        EXPECT_FALSE(rig.player->canMove);
        // The cast drops any fraction of a frame, and the two extra frames make sure the delay has
        // run out before the count is read.
        RunFrames(rig.engine, static_cast<int>(TutPlayerMove::kFreezeDelay / kFrame) + 2);
        EXPECT_EQ(rig.manager->totalFreezed, before + 1) << before;
        EXPECT_EQ(rig.manager->currentTutIndex, 1) << before;
        EXPECT_EQ(rig.panelsShown(), std::set<int>{0}) << before;
        EXPECT_EQ(rig.paths->target.get(), &rig.first->gameObject()) << before;
        EXPECT_FALSE(rig.manager->completing()) << "the first freeze never completes";
    }
}

TEST(ClassicTutorialTouch, TouchingACharacterAlreadyFrozenDoesNothing) {
    HintRig<TutManager> rig(TutManager::kFinalPanel + 1);
    // Showing the ice is enough to make a character count as frozen for the touch.
    rig.ice(*rig.second).SetActive(true);
    rig.player->canMove = true;
    rig.player->OnTriggerEnter(*rig.second->GetComponent<BoxCollider>());
    EXPECT_TRUE(rig.player->canMove);
    // The delayed freeze is scheduled by name, so with none pending the count cannot rise later on
    // from this touch.
    EXPECT_FALSE(rig.player->IsInvoking("Freeze"));
}

// The new freeze is counted before the check: 1 before makes 2 and finishes, while 0 makes 1 and 2
// makes 3, and the tutorial goes on.
TEST(ClassicTutorialTouch, OnlyALaterFreezeLeavingTwoFrozenFinishes) {
    struct Case {
        int before;
        bool finishes;
    };
    // One after a rescue, three, or two.
    for (const Case c : {Case{0, false}, Case{2, false}, Case{1, true}}) {
        HintRig<TutManager> rig(TutManager::kFinalPanel + 1);
        // Scene 1 is registered empty, so loading it would bring nothing into the test.
        rig.engine.registerScene(1, [](Engine&) {});
        rig.manager->secondAI = rig.second;
        rig.player->callTut = true;
        rig.player->canMove = true;
        rig.manager->totalFreezed = c.before;
        // Called directly, without the touch that stops the player first. `canMove` is therefore
        // still true going in, and only the finishing case may clear it.
        rig.player->Freeze();
        EXPECT_EQ(rig.manager->completing(), c.finishes) << c.before;
        EXPECT_EQ(rig.player->canMove, !c.finishes) << c.before;
        EXPECT_TRUE(rig.second->canMove) << "the other one runs";
        if (!c.finishes) continue;
        EXPECT_EQ(rig.panelsShown(), std::set<int>{TutManager::kFinalPanel});
        EXPECT_EQ(rig.stored("Classic Tut Played"), std::vector<int>{1});
    }
}

TEST(ClassicTutorialTouch, AfterALaterFreezeTheLineLeadsToTheOneStillFree) {
    for (bool secondCaught : {false, true}) {
        HintRig<TutManager> rig(TutManager::kFinalPanel + 1);
        rig.manager->firstAI = rig.first;
        rig.manager->secondAI = rig.second;
        rig.player->callTut = true;
        // The analyzer cannot see that the rig's actors are never null.
        // NOLINTNEXTLINE(clang-analyzer-core.NonNullParamChecker)
        rig.ice(secondCaught ? *rig.second : *rig.first).SetActive(true);
        rig.player->Freeze();
        const AITutBehaviour* free = secondCaught ? rig.first : rig.second;
        EXPECT_EQ(rig.paths->target.get(), &free->gameObject()) << secondCaught;
    }
}

// A walker with `shouldMove` set goes from hint 0 to 1 at its goal and to 2 back at its start.
// Without it the target still changes to the start, but the character stops and the hints stay at
// 0.
TEST(TutorialActors, OnlyAWalkerWithHintsToGiveGoesBackToItsStart) {
    for (bool shouldMove : {false, true}) {
        HintRig<TutManager> rig(TutManager::kFinalPanel + 1);
        AITutBehaviour& ai = *rig.first;
        ai.shouldMove = shouldMove;
        // Over 14 units from where the character stands, so it cannot be back within the two
        // frames run after it reaches the goal.
        ai.startPos->transform().setPosition({9, 0, 9});
        GameObject& goal = rig.engine.CreateObject("goal");
        // Half a unit to the side and one unit up, which must count as arrived within two frames.
        goal.transform().setPosition(ai.transform().position() + Vec3{0.5f, 1, 0});
        ai.target = &goal;
        ai.canMove = true;
        RunFrames(rig.engine, 2);
        EXPECT_EQ(ai.target.get(), ai.startPos.get()) << shouldMove;
        EXPECT_EQ(ai.canMove, shouldMove) << shouldMove;
        EXPECT_EQ(rig.manager->currentTutIndex, shouldMove ? 1 : 0) << shouldMove;
        // Back at its start, a walker moves the hints on once more and then stays.
        ai.transform().setPosition({9, 0, 9});
        RunFrames(rig.engine, 2);
        EXPECT_FALSE(ai.canMove) << shouldMove;
        EXPECT_EQ(rig.manager->currentTutIndex, shouldMove ? 2 : 0) << shouldMove;
        EXPECT_EQ(ai.moveValue, 1) << shouldMove;
    }
}

TEST(TutorialActors, AFriendSentToTheIceBreaksItAndTheCountDrops) {
    HintRig<TutManager> rig(TutManager::kFinalPanel + 1);
    rig.manager->secondAI = rig.second;
    rig.manager->totalFreezed = 1;
    GameObject& ice = rig.ice(*rig.second);
    ice.SetActive(true);
    ice.addComponent<Explode>();
    // The target is the ice block itself, not the character inside it. Reaching it hides the
    // block, takes the count from 1 to 0 and sets the freed character moving.
    rig.first->target = &ice;
    rig.first->canMove = true;
    rig.first->transform().setPosition(rig.second->transform().position() + Vec3{0.6f, 0, 0});
    RunFrames(rig.engine, 2);
    EXPECT_FALSE(ice.activeSelf());
    EXPECT_EQ(rig.manager->totalFreezed, 0);
    EXPECT_TRUE(rig.second->canMove);
    EXPECT_EQ(rig.manager->currentTutIndex, 0) << "a rescue gives no hint of its own";
}

TEST(TutorialPaths, WithoutATargetTheLineIsLeftAsItIs) {
    HintRig<TutManager> rig(TutManager::kFinalPanel + 1);
    auto& line = rig.engine.CreateObject("line").addComponent<LineRenderer>();
    line.positions = {{1, 0, 1}, {2, 0, 2}};
    rig.paths->lineRenderer = &line;
    // The path's target is never set, and ninety frames give the component plenty of chances to
    // overwrite the two points.
    RunFrames(rig.engine, 90);
    EXPECT_EQ(line.positions, (std::vector<Vec3>{{1, 0, 1}, {2, 0, 2}}));
}

// Step 3 starts the first character and clears the freeze count. Step 8 brings up the stick but
// leaves the player held, while 14 and 19 give both stick and movement.
TEST(KnockOutTutorialSteps, HandOverStepsShowNoPanelAndTheLastOneRepeats) {
    const StepCase cases[] = {
        {0, 1, true, 0},    {3, 4, false, {}},   {8, 9, false, {}},  {10, 11, false, {}},
        {11, 12, true, 11}, {14, 15, false, {}}, {18, 19, true, 18}, {19, 19, false, {}},
    };
    for (const StepCase& c : cases) {
        HintRig<TutManagerMultiplayer> rig(TutManagerMultiplayer::kFinalPanel + 1);
        rig.manager->firstAI = rig.first;
        rig.player->GetComponent<TutPaths>();
        rig.player->gameObject().addComponent<TutIceLaunch>();
        // Starts at 1 so that the reset to 0 on step 3 can be told from a count that was never
        // touched.
        rig.manager->totalFreezed = 1;
        rig.player->canMove = false;
        rig.atStep(c.step);
        // Step 11 brings the background back after the hand-over before it.
        if (c.step == 11) rig.manager->tutBg->SetActive(false);
        rig.manager->OnClickNextTut();
        // A second press on the last step must leave the index at 19 and the same controls on.
        if (c.step == 19) rig.manager->OnClickNextTut();
        EXPECT_EQ(rig.manager->currentTutIndex, c.indexAfter) << c.step;
        EXPECT_EQ(rig.manager->tutBg->activeSelf(), c.background) << c.step;
        std::set<int> want;
        if (c.panel) want.insert(*c.panel);
        EXPECT_EQ(rig.panelsShown(), want) << c.step;
        EXPECT_EQ(rig.manager->totalFreezed, c.step == 3 ? 0 : 1) << c.step;
        EXPECT_EQ(rig.first->canMove, c.step == 3) << c.step;
        EXPECT_EQ(rig.stick->enabled(), c.step == 8 || c.step == 14 || c.step == 19) << c.step;
        EXPECT_EQ(rig.player->canMove, c.step == 14 || c.step == 19) << c.step;
    }
}

// The ice ball, thrown by a player armed to face `enemy1`.
struct ThrowRig : HintRig<TutManagerMultiplayer> {
    ThrowRig() : HintRig(TutManagerMultiplayer::kFinalPanel + 1) {
        launcher = &player->gameObject().addComponent<TutIceLaunch>();
        GameObject& aim = engine.CreateObject("enemy1");
        aim.transform().setPosition({0, 0, 10});
        launcher->enemy1 = &aim;
        // A factory rather than a ready object: the launcher calls it for a throw, so the number
        // of balls in the scene tells how many throws took place.
        launcher->ice = [](Engine& e) -> GameObject& {
            GameObject& ball = e.CreateObject("ball");
            auto& flight = ball.addComponent<FreezeAITut>();
            flight.speed = 10;
            // Has to match the layer that block() puts its objects on, or the burst would find
            // none of them.
            flight.layerToHit = layerBit(11);
            return ball;
        };
        counter = &engine.CreateObject("totalNoOfIceText").addComponent<Text>();
        launcher->totalNoOfIceText = counter;
        // Starts the sequence at 11, so a throw that moves the hints on shows as 12.
        manager->currentTutIndex = 11;
    }
    // A hidden block of ice the burst can find, `ahead` units in front of the player.
    GameObject& block(float ahead) {
        GameObject& ice = engine.CreateObject("block");
        ice.setLayer(11);
        ice.transform().setPosition({0, 1, ahead});
        ice.addComponent<BoxCollider>();
        // Only the renderer is off. The object and its collider stay active for the burst to find,
        // and freezing shows as the renderer coming on.
        ice.addComponent<MeshRenderer>().setEnabled(false);
        return ice;
    }
    // Passing true includes inactive objects. A spent ball is deactivated, not removed, and would
    // otherwise drop out of the count.
    int balls() { return static_cast<int>(engine.FindObjectsOfType<FreezeAITut>(true).size()); }

    TutIceLaunch* launcher = nullptr;
    Text* counter = nullptr;
};

// Two balls in stock and three calls: the first is not armed, the second throws and leaves 1, the
// third needs a new arming. It is the arming that stops it, since a ball is still left.
TEST(KnockOutTutorialThrow, OneArmingThrowsOneBall) {
    ThrowRig rig;
    rig.launcher->totalNoOfIce = 2;
    rig.launcher->Launch();
    EXPECT_EQ(rig.balls(), 0) << "not armed yet";
    rig.launcher->ActivateAttack();
    rig.launcher->Launch();
    rig.launcher->Launch();
    EXPECT_EQ(rig.balls(), 1);
    EXPECT_EQ(rig.launcher->totalNoOfIce, 1);
    EXPECT_TRUE(rig.launcher->canAttack);
}

TEST(KnockOutTutorialThrow, TheLabelShowsTheBallsHeldBeforeAndAfterTheThrow) {
    ThrowRig rig;
    GameObject& pickUp = rig.engine.CreateObject("pickup");
    pickUp.setTag("PickUp");
    auto& collider = pickUp.addComponent<BoxCollider>();
    rig.launcher->OnTriggerEnter(collider);
    EXPECT_FALSE(pickUp.activeSelf());
    EXPECT_EQ(rig.launcher->totalNoOfIce, 1);
    EXPECT_EQ(rig.counter->text(), "1");
    rig.launcher->ActivateAttack();
    rig.launcher->Launch();
    EXPECT_EQ(rig.launcher->totalNoOfIce, 0);
    EXPECT_EQ(rig.counter->text(), "0");
}

// The match's throw key and mouse button throw in the tutorial too, once it is armed.
TEST(KnockOutTutorialThrow, SpaceAndTheRightMouseButtonThrowOnceArmed) {
    for (const bool mouse : {false, true}) {
        ThrowRig rig;
        rig.launcher->totalNoOfIce = 1;
        bool press = false;
        rig.engine.setInputFeeder([mouse, &press](Input& input) {
            input.releaseKey(IceAttack::kThrowKey);
            input.releaseSecondaryMouse();
            if (!press) return;
            if (mouse)
                input.pressSecondaryMouse();
            else
                input.pressKey(IceAttack::kThrowKey);
        });
        const auto pressOnce = [&] {
            press = true;
            rig.engine.runFrame(kFrame);
            press = false;
            rig.engine.runFrame(kFrame);
        };
        pressOnce();
        EXPECT_EQ(rig.balls(), 0) << "not armed yet; mouse " << mouse;
        rig.launcher->ActivateAttack();
        pressOnce();
        pressOnce();
        EXPECT_EQ(rig.balls(), 1) << "one throw per arming; mouse " << mouse;
        EXPECT_EQ(rig.counter->text(), "0") << "mouse " << mouse;
    }
}

// Two blocks at 6 and 6.5 units take the count from 0 to 2, and the hints move on. One block on
// top of 2 makes 3, which is past the limit, so the index stays at 11. A burst that reaches
// nothing leaves the count at 0 and still moves on.
TEST(KnockOutTutorialThrow, TheBurstFreezesWhatIsNearAndMovesOnOnlyUpToTwoFrozen) {
    struct Case {
        int frozenBefore;
        std::vector<float> blocks;  // how far ahead each hidden block stands
        int frozenAfter;
        bool movesOn;
    };
    const Case cases[] = {
        {0, {6, 6.5f}, 2, true},
        {0, {}, 0, true},    // a miss still ends the ball
        {0, {20}, 0, true},  // too far to be reached
        {2, {6}, 3, false},
    };
    for (const Case& c : cases) {
        ThrowRig rig;
        rig.manager->totalFreezed = c.frozenBefore;
        std::vector<GameObject*> blocks;
        for (float ahead : c.blocks) blocks.push_back(&rig.block(ahead));
        rig.launcher->ActivateAttack();
        rig.launcher->Launch();
        // The whole flight plus 1.2 s, which leaves time for the burst and for the ball to be put
        // away.
        RunFrames(rig.engine, static_cast<int>((FreezeAITut::kFlightSeconds + 1.2) / kFrame));
        EXPECT_EQ(rig.manager->totalFreezed, c.frozenAfter) << c.blocks.size();
        // In each row the blocks are either all reached or all missed, so comparing the counts is
        // enough to know whether they should be visible.
        for (GameObject* b : blocks)
            EXPECT_EQ(b->getComponent<MeshRenderer>()->enabled(), c.frozenAfter > c.frozenBefore);
        EXPECT_EQ(rig.manager->currentTutIndex, c.movesOn ? 12 : 11) << c.frozenBefore;
        for (FreezeAITut* ball : rig.engine.FindObjectsOfType<FreezeAITut>(true))
            EXPECT_FALSE(ball->gameObject().activeSelf());
    }
}

// Both conditions must hold together: the coin with one frozen does nothing, and neither do two
// frozen without the coin.
TEST(KnockOutTutorialJump, ThePadWorksOnlyAfterTheCoinWithTwoFrozenAndPaysOnce) {
    struct Case {
        bool coin;
        int frozen;
        bool launches;
    };
    for (const Case c : {Case{false, 2, false}, Case{true, 1, false}, Case{true, 2, true}}) {
        HintRig<TutManagerMultiplayer> rig(TutManagerMultiplayer::kFinalPanel + 1);
        rig.engine.registerScene(1, [](Engine&) {});
        rig.manager->coinCollected = c.coin;
        rig.manager->totalFreezed = c.frozen;
        rig.player->canMove = true;
        GameObject& pad = rig.engine.CreateObject("jump_pad");
        pad.setTag("Physics Jump");
        // The landing point is a child of the pad, two units up and three forward in the pad's own
        // space.
        rig.engine.CreateObject("landing", &pad).transform().setLocalPosition({0, 2, 3});
        Collision touch;
        touch.collider = &pad.addComponent<BoxCollider>();
        rig.player->OnCollisionEnter(touch);
        // The same touch again, as when a body bounces on the pad. It must not start a second jump
        // or a second payment.
        rig.player->OnCollisionEnter(touch);
        EXPECT_EQ(rig.player->canMove, !c.launches);
        // Long enough for the jump to end and the payment to be stored.
        RunFrames(rig.engine, static_cast<int>(3.2 / kFrame));
        // A single 5000 shows that two touches paid once, and an empty list that a refused jump
        // wrote nothing at all.
        EXPECT_EQ(rig.stored("Total Coins"),
                  c.launches ? std::vector<int>{5000} : std::vector<int>{});
        EXPECT_EQ(rig.manager->completing(), c.launches);
    }
}

}  // namespace
}  // namespace icetag
