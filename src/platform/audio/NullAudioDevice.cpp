/*
 * Stands in for a sound device by keeping a table of sources and a log of events instead of
 * producing audio. Calls that start or stop sound look the source up with `find`, change its
 * voices and append to the log through `record`. Time moves only in `advance`, so whether a clip
 * is still playing depends on how much time the caller has fed in. Unknown ids are ignored or
 * answered with a fallback value.
 */
#include "platform/audio/NullAudioDevice.h"

#include <algorithm>

namespace icetag {

// Ids count up and are not handed out again after removal, so a stale id finds nothing rather than
// a newer source.
AudioDevice::SourceId NullAudioDevice::addSource(std::string_view name) {
    const SourceId id = nextId_++;
    sources_[id].name = std::string(name);
    return id;
}

void NullAudioDevice::removeSource(SourceId id) {
    if (!find(id)) return;
    // Stopping comes before erasing because the Stop event copies the source's name.
    stop(id);
    sources_.erase(id);
}

NullAudioDevice::Source* NullAudioDevice::find(SourceId id) {
    auto it = sources_.find(id);
    return it == sources_.end() ? nullptr : &it->second;
}

const NullAudioDevice::Source* NullAudioDevice::find(SourceId id) const {
    auto it = sources_.find(id);
    return it == sources_.end() ? nullptr : &it->second;
}

void NullAudioDevice::record(AudioEvent::Kind kind, const Source& s, const AudioClip& clip,
                             float volume, bool loop) {
    events_.push_back({kind, clip.name(), s.name, volume, loop});
}

void NullAudioDevice::play(SourceId id, std::shared_ptr<const AudioClip> clip, bool loop,
                           float volume) {
    Source* s = find(id);
    if (!s || !clip) return;
    s->volume = std::clamp(volume, 0.0f, 1.0f);
    // Recorded before the move below, which empties `clip`. A main clip that was still sounding is
    // replaced without a Stop event of its own.
    record(AudioEvent::Kind::Play, *s, *clip, s->volume, loop);
    s->main = Voice{std::move(clip), loop, 0.0};
}

void NullAudioDevice::stop(SourceId id) {
    Source* s = find(id);
    if (!s) return;
    // One-shots are dropped without an event; only the main voice can log a Stop.
    s->oneShots.clear();
    if (!s->main) return;
    // A clip that ran out by itself logs nothing here, so a Stop event means the sound was cut
    // short.
    if (!s->main->ended()) record(AudioEvent::Kind::Stop, *s, *s->main->clip, s->volume, false);
    s->main.reset();
}

void NullAudioDevice::playOneShot(SourceId id, std::shared_ptr<const AudioClip> clip, float volume,
                                  float volumeScale) {
    Source* s = find(id);
    if (!s || !clip) return;
    s->volume = std::clamp(volume, 0.0f, 1.0f);
    // The scale has no upper limit, so the logged volume may pass 1: volume 0.8 with scale 1.5
    // logs 1.2. The source itself keeps 0.8.
    record(AudioEvent::Kind::OneShot, *s, *clip, s->volume * std::max(0.0f, volumeScale), false);
    s->oneShots.push_back(Voice{std::move(clip), false, 0.0});
}

void NullAudioDevice::setVolume(SourceId id, float volume) {
    if (Source* s = find(id)) s->volume = std::clamp(volume, 0.0f, 1.0f);
}

bool NullAudioDevice::isPlaying(SourceId id) const {
    const Source* s = find(id);
    return s && s->main && !s->main->ended();
}

void NullAudioDevice::advance(double seconds) {
    for (auto& [id, s] : sources_) {
        // A finished main voice stays in place, and `isPlaying` tells it apart through `ended`.
        // With a 1 s clip, two steps of 0.5 reach 1.0 and end it, unless it loops.
        if (s.main) s.main->elapsed += seconds;
        for (Voice& v : s.oneShots) v.elapsed += seconds;
        std::erase_if(s.oneShots, [](const Voice& v) { return v.ended(); });
    }
}

float NullAudioDevice::volumeOf(SourceId id) const {
    const Source* s = find(id);
    return s ? s->volume : -1.0f;
}

float NullAudioDevice::volumeOfSource(std::string_view name) const {
    // The map is ordered by id, so among sources sharing a name the one added earliest answers.
    for (const auto& [id, s] : sources_)
        if (s.name == name) return s.volume;
    return -1.0f;
}

bool NullAudioDevice::isSourcePlaying(std::string_view name) const {
    for (const auto& [id, s] : sources_)
        if (s.name == name) return isPlaying(id);
    return false;
}

std::size_t NullAudioDevice::soundingOneShots() const {
    std::size_t n = 0;
    for (const auto& [id, s] : sources_) n += s.oneShots.size();
    return n;
}

}  // namespace icetag
