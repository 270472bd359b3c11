#include "meta/SoundEffectClips.h"

#include <utility>

#include "meta/SoundManager.h"
#include "platform/audio/ClipNames.h"

namespace icetag {

std::vector<std::shared_ptr<const AudioClip>> numberedEffectClips(ClipLibrary& library) {
    using Sfx = SoundManager::Sfx;
    static const std::pair<int, const char*> kByNumber[] = {
        {Sfx::Coin, clips::kCoin},           {Sfx::Empty, clips::kEmpty},
        {Sfx::Freeze, clips::kFreeze},       {Sfx::Victory, clips::kVictorySting},
        {Sfx::Defeat, clips::kDefeatSting},  {Sfx::Portal, clips::kPortal},
        {Sfx::Thrown, clips::kBump},         {Sfx::Respawn, clips::kRespawn},
        {Sfx::DropOut, clips::kFall},        {Sfx::Press, clips::kClick},
        {Sfx::CountTick, clips::kCountTick}, {Sfx::CountGo, clips::kCountGo},
        {Sfx::Throw, clips::kThrow},         {Sfx::Burst, clips::kBurst},
        {Sfx::Thaw, clips::kThaw},           {Sfx::IcePickup, clips::kIcePickup},
        {Sfx::Purchase, clips::kPurchase},   {Sfx::Qualified, clips::kQualified},
    };
    std::vector<std::shared_ptr<const AudioClip>> list(Sfx::Last + 1);
    for (const auto& [number, name] : kByNumber) list[number] = library.get(name);
    return list;
}

}  // namespace icetag
