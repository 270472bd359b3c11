#include "platform/audio/ClipLibrary.h"

#include <algorithm>
#include <stdexcept>

#include "platform/audio/ActionEffectSynth.h"
#include "platform/audio/ClipNames.h"
#include "platform/audio/SoundEffectSynth.h"
#include "platform/audio/TuneSynth.h"

namespace icetag {

namespace {

using Recipe = AudioClip (*)(int sampleRate, bool lengthsOnly);

// A plain function pointer is enough for the recipe, since the lambdas below capture nothing and
// take rate and flag as arguments.
struct Entry {
    const char* name;
    Recipe build;
};

const std::vector<Entry>& recipes() {
    static const std::vector<Entry> kRecipes = {
        {clips::kCoin, [](int r, bool l) { return SoundEffectSynth(r, l).coin(); }},
        {clips::kFreeze, [](int r, bool l) { return SoundEffectSynth(r, l).freeze(); }},
        {clips::kVictorySting, [](int r, bool l) { return SoundEffectSynth(r, l).victorySting(); }},
        {clips::kDefeatSting, [](int r, bool l) { return SoundEffectSynth(r, l).defeatSting(); }},
        {clips::kPortal, [](int r, bool l) { return SoundEffectSynth(r, l).portal(); }},
        {clips::kBump, [](int r, bool l) { return SoundEffectSynth(r, l).bump(); }},
        {clips::kRespawn, [](int r, bool l) { return SoundEffectSynth(r, l).respawn(); }},
        {clips::kFall, [](int r, bool l) { return SoundEffectSynth(r, l).fall(); }},
        {clips::kEmpty, [](int r, bool l) { return SoundEffectSynth(r, l).empty(); }},
        {clips::kClick, [](int r, bool l) { return ActionEffectSynth(r, l).click(); }},
        {clips::kCountTick, [](int r, bool l) { return ActionEffectSynth(r, l).countTick(); }},
        {clips::kCountGo, [](int r, bool l) { return ActionEffectSynth(r, l).countGo(); }},
        {clips::kThrow, [](int r, bool l) { return ActionEffectSynth(r, l).throwWhoosh(); }},
        {clips::kBurst, [](int r, bool l) { return ActionEffectSynth(r, l).burst(); }},
        {clips::kThaw, [](int r, bool l) { return ActionEffectSynth(r, l).thaw(); }},
        {clips::kIcePickup, [](int r, bool l) { return ActionEffectSynth(r, l).icePickup(); }},
        {clips::kPurchase, [](int r, bool l) { return ActionEffectSynth(r, l).purchase(); }},
        {clips::kQualified, [](int r, bool l) { return ActionEffectSynth(r, l).qualified(); }},
        {clips::kMenuTune, [](int r, bool l) { return TuneSynth(r, l).menu(); }},
        {clips::kStageSelectTune, [](int r, bool l) { return TuneSynth(r, l).stageSelect(); }},
        {clips::kGameplayBeat, [](int r, bool l) { return TuneSynth(r, l).gameplayBeat(); }},
        {clips::kGameplayLead, [](int r, bool l) { return TuneSynth(r, l).gameplayLead(); }},
        {clips::kVictoryTune, [](int r, bool l) { return TuneSynth(r, l).victory(); }},
        {clips::kDefeatTune, [](int r, bool l) { return TuneSynth(r, l).defeat(); }},
    };
    return kRecipes;
}

const Entry* recipeFor(std::string_view name) {
    const auto& all = recipes();
    // Comparing with a string_view compares the text, not the pointers.
    auto it = std::find_if(all.begin(), all.end(), [&](const Entry& e) { return e.name == name; });
    return it == all.end() ? nullptr : &*it;
}

}  // namespace

ClipLibrary::ClipLibrary(int sampleRate, bool silent) : sampleRate_(sampleRate), silent_(silent) {
    // A rate of exactly 8000 is accepted, and 7999 throws.
    if (sampleRate_ < 8000) throw std::invalid_argument("clip library sample rate too low");
}

std::shared_ptr<const AudioClip> ClipLibrary::find(std::string_view name) {
    if (auto it = built_.find(name); it != built_.end()) return it->second;
    const Entry* recipe = recipeFor(name);
    if (!recipe) return nullptr;
    // The clip is stored after it is built, so a recipe that throws leaves the cache as it was.
    auto clip = std::make_shared<const AudioClip>(recipe->build(sampleRate_, silent_));
    built_.emplace(std::string(name), clip);
    return clip;
}

std::shared_ptr<const AudioClip> ClipLibrary::get(std::string_view name) {
    auto clip = find(name);
    if (!clip) throw std::invalid_argument("unknown audio clip: " + std::string(name));
    return clip;
}

bool ClipLibrary::knows(std::string_view name) { return recipeFor(name) != nullptr; }

std::vector<std::string> ClipLibrary::names() {
    std::vector<std::string> out;
    for (const Entry& e : recipes()) out.emplace_back(e.name);
    return out;
}

}  // namespace icetag
