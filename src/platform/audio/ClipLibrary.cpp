#include "platform/audio/ClipLibrary.h"

#include <algorithm>
#include <stdexcept>

#include "platform/audio/ClipNames.h"
#include "platform/audio/SoundEffectSynth.h"
#include "platform/audio/TuneSynth.h"

namespace icetag {

namespace {

using Recipe = AudioClip (*)(int sampleRate);

struct Entry {
    const char* name;
    Recipe build;
};

const std::vector<Entry>& recipes() {
    static const std::vector<Entry> kRecipes = {
        {clips::kCoin, [](int r) { return SoundEffectSynth(r).coin(); }},
        {clips::kFreeze, [](int r) { return SoundEffectSynth(r).freeze(); }},
        {clips::kVictorySting, [](int r) { return SoundEffectSynth(r).victorySting(); }},
        {clips::kDefeatSting, [](int r) { return SoundEffectSynth(r).defeatSting(); }},
        {clips::kPortal, [](int r) { return SoundEffectSynth(r).portal(); }},
        {clips::kBump, [](int r) { return SoundEffectSynth(r).bump(); }},
        {clips::kRespawn, [](int r) { return SoundEffectSynth(r).respawn(); }},
        {clips::kFall, [](int r) { return SoundEffectSynth(r).fall(); }},
        {clips::kMenuTune, [](int r) { return TuneSynth(r).menu(); }},
        {clips::kStageSelectTune, [](int r) { return TuneSynth(r).stageSelect(); }},
        {clips::kGameplayBeat, [](int r) { return TuneSynth(r).gameplayBeat(); }},
        {clips::kGameplayLead, [](int r) { return TuneSynth(r).gameplayLead(); }},
        {clips::kVictoryTune, [](int r) { return TuneSynth(r).victory(); }},
        {clips::kDefeatTune, [](int r) { return TuneSynth(r).defeat(); }},
    };
    return kRecipes;
}

const Entry* recipeFor(std::string_view name) {
    const auto& all = recipes();
    auto it = std::find_if(all.begin(), all.end(), [&](const Entry& e) { return e.name == name; });
    return it == all.end() ? nullptr : &*it;
}

}  // namespace

ClipLibrary::ClipLibrary(int sampleRate) : sampleRate_(sampleRate) {
    if (sampleRate_ < 8000) throw std::invalid_argument("clip library sample rate too low");
}

std::shared_ptr<const AudioClip> ClipLibrary::find(std::string_view name) {
    if (auto it = built_.find(name); it != built_.end()) return it->second;
    const Entry* recipe = recipeFor(name);
    if (!recipe) return nullptr;
    auto clip = std::make_shared<const AudioClip>(recipe->build(sampleRate_));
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
