#pragma once

#include <functional>
#include <vector>

#include "platform/core/GameObject.h"
#include "platform/core/Ref.h"
#include "platform/core/Routine.h"
#include "tutorial/HintScript.h"

namespace icetag {

class AITutBehaviour;
class AudioSource;
class Image;
class LoadingStage;
class Text;
class TutPlayerMove;

// What a hint sequence works on: fields of the manager that owns it. The scene fills them in
// after the manager is made, so the sequence reads them afresh at every press.
struct HintWiring {
    const std::vector<Ref<Text>>& texts;
    const std::vector<Ref<Image>>& pictures;
    const Ref<GameObject>& backdrop;
    // The next step to perform.
    int& index;
    const Ref<TutPlayerMove>& player;
    // By bit of HintStep::Set.
    std::vector<const Ref<GameObject>*> pointers;
    std::vector<const Ref<AITutBehaviour>*> actors;
    const Ref<GameObject>& skipButton;
    const Ref<AudioSource>& winSound;
    const Ref<LoadingStage>& loadingStage;
    // Runs a step's named action.
    std::function<void(int action)> act = {};
};

// Runs a tutorial's hint panels from its script: the next button performs the step at the
// index, and the completion leaves the last panel up and the scene after a while.
class HintSequence {
  public:
    HintSequence(const HintScript& script, HintWiring wiring);
    HintSequence(const HintSequence&) = delete;
    HintSequence& operator=(const HintSequence&) = delete;

    // Hides the panel left up and performs the step at the index. Past the last step, and
    // once completing, a press changes nothing.
    void next();
    // Puts the last panel up for good and stops the presses; false when already completing.
    bool finish();
    // The wait on the last panel, then the loading cover and the main scene.
    Routine leave() const;
    bool completing() const { return completing_; }

  private:
    void showPanel(int index, bool shown) const;
    void showPointers(HintStep::Set set, bool shown) const;
    void handOver(const HintStep& step) const;

    HintScript script_;
    HintWiring wiring_;
    bool completing_ = false;
};

}  // namespace icetag
