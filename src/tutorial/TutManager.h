#pragma once

#include <string>
#include <vector>

#include "platform/core/Component.h"
#include "platform/core/GameObject.h"
#include "platform/core/Ref.h"
#include "platform/core/Singleton.h"
#include "tutorial/HintSequence.h"

namespace icetag {

class AITutBehaviour;
class AudioSource;
class Image;
class LoadingStage;
class Text;
class TutPlayerMove;

// The classic tutorial's hint sequence: ten panels, each a text and a picture, shown one at a
// time by the next button, by the first freeze by touch and by the arrivals of the walking
// tutorial character. Two characters frozen at once finish it: the last panel shows, the win
// sound plays and the main scene is loaded 2 s later.
class TutManager : public Component {
  public:
    static constexpr double kLeaveDelay = 2;
    // The panel the completion shows, after the eight of the steps.
    static constexpr int kFinalPanel = 9;
    // Freezes at once that finish the tutorial.
    static constexpr int kFreezesToWin = 2;
    // The steps the sequence has: later presses of the next button change nothing.
    static constexpr int kLastStep = 10;

    static TutManager* instance() { return Singleton<TutManager>::Get(); }

    TutManager();

    Ref<Text> totalFreezedText;
    int totalFreezed = 0;
    Ref<GameObject> forwardMoveArrow;
    Ref<GameObject> tutArrow1;
    Ref<GameObject> tutArrow2;
    Ref<GameObject> tutBg;
    Ref<TutPlayerMove> tutPlayerMove;
    Ref<AITutBehaviour> firstAI;
    Ref<AITutBehaviour> secondAI;
    Ref<LoadingStage> loadingStage;
    std::vector<Ref<Text>> tutTextsImage;
    std::vector<Ref<Image>> tutSprites;
    int currentTutIndex = 0;
    Ref<AudioSource> winClip;
    // Ends the tutorial at once; it goes with the last panel.
    Ref<GameObject> skipBtn;
    // What the last panel says when SKIP ended the tutorial, instead of its words of praise.
    std::string skippedText;

    void Start() override;
    const OperationTable& operations() const override;

    void OnClickNextTut();
    // SKIP: the last panel says the tutorial was skipped.
    void OnCompleteTutorial();
    Routine CompleteTut();
    // Shows the current count in its label.
    void ShowFreezed();
    // One more character frozen, or one fewer, and the label shows it.
    void CountFreeze();
    void CountRescue();
    bool completing() const { return hints_.completing(); }

  private:
    HintSequence hints_;
};

}  // namespace icetag
