#pragma once

#include <string>
#include <vector>

#include "platform/core/Component.h"
#include "platform/core/GameObject.h"
#include "platform/core/Ref.h"
#include "platform/core/Singleton.h"
#include "player/TutorialCoinStep.h"
#include "tutorial/HintSequence.h"

namespace icetag {

class AITutBehaviour;
class AudioSource;
class Image;
class LoadingStage;
class Text;
class TutPlayerMove;

// The knock-out tutorial's hint sequence of twenty panels: a friend freed from its ice, an ice
// ball picked up and thrown to freeze two characters, the coin, and the jump pad, whose launch
// pays the reward and ends the tutorial (the last panel, the win sound, the main scene 2 s
// later). The sequence stops at its last step, which gives the player the stick back.
class TutManagerMultiplayer : public TutorialCoinStep {
  public:
    static constexpr double kIndicatorDelay = 0.1;
    static constexpr double kLeaveDelay = 2;
    static constexpr int kFinalPanel = 19;

    static TutManagerMultiplayer* instance() { return Singleton<TutManagerMultiplayer>::Get(); }

    TutManagerMultiplayer();

    Ref<Text> totalFreezedText;
    int totalFreezed = 0;
    Ref<GameObject> tutArrow1;
    Ref<GameObject> tutArrow2;
    Ref<GameObject> tutArrow4;
    Ref<GameObject> tutArrow5;
    Ref<GameObject> tutBg;
    Ref<TutPlayerMove> tutPlayerMove;
    Ref<AITutBehaviour> firstAI;
    Ref<LoadingStage> loadingStage;
    Ref<GameObject> indicator;
    Ref<GameObject> coinTarget;
    Ref<GameObject> jumpTarget;
    std::vector<Ref<Text>> tutTextsImage;
    std::vector<Ref<Image>> tutSprites;
    int currentTutIndex = 0;
    bool coinCollected = false;
    Ref<AudioSource> winClip;
    // Ends the tutorial at once; it goes with the last panel.
    Ref<GameObject> skipBtn;
    // What the last panel says when SKIP ended the tutorial, instead of its words of praise.
    std::string skippedText;

    void Start() override;
    const OperationTable& operations() const override;

    void TurnOffIndicator();
    // The tutorial coin was taken: the jump pad works from now on, the player stops, the line
    // leads to the pad and the hints move on. A second call changes nothing.
    void OnTutorialCoin() override;
    void OnClickNextTut();
    // SKIP: the last panel says the tutorial was skipped.
    void OnCompleteTutorial();
    Routine CompleteTut();
    void ShowFreezed();
    // One more character frozen, and the label shows it.
    void CountFreeze();
    bool completing() const { return hints_.completing(); }

  private:
    // The calls into actors that steps of the sequence make, by the number in its table.
    void act(int action);
    void shatterTheFriendsIce();
    void armTheLauncher();
    void leadToTheCoin();
    HintSequence hints_;
};

}  // namespace icetag
