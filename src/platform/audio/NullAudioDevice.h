#pragma once

#include <map>
#include <optional>
#include <vector>

#include "platform/audio/AudioDevice.h"
#include "platform/audio/AudioEvent.h"

namespace icetag {

// The headless device: makes no sound, but keeps time like a real one (a non-looping clip
// stops playing after its duration) and records every play, stop and one-shot in order.
class NullAudioDevice : public AudioDevice {
  public:
    SourceId addSource(std::string_view name) override;
    void removeSource(SourceId id) override;
    void play(SourceId id, std::shared_ptr<const AudioClip> clip, bool loop, float volume) override;
    void stop(SourceId id) override;
    void playOneShot(SourceId id, std::shared_ptr<const AudioClip> clip, float volume,
                     float volumeScale) override;
    void setVolume(SourceId id, float volume) override;
    bool isPlaying(SourceId id) const override;
    void advance(double seconds) override;
    std::string_view kind() const override { return "null"; }

    const std::vector<AudioEvent>& events() const { return events_; }
    void clearEvents() { events_.clear(); }
    // The volume last applied to a source; -1 for an unknown source.
    float volumeOf(SourceId id) const;
    // The same, for the first source of that name.
    float volumeOfSource(std::string_view name) const;
    bool isSourcePlaying(std::string_view name) const;
    // One-shots whose clip has not yet run out, over all sources.
    std::size_t soundingOneShots() const;
    std::size_t sourceCount() const { return sources_.size(); }

  private:
    struct Voice {
        std::shared_ptr<const AudioClip> clip;
        bool loop = false;
        double elapsed = 0.0;
        bool ended() const { return !loop && elapsed >= clip->durationSeconds(); }
    };
    struct Source {
        std::string name;
        float volume = 1.0f;
        std::optional<Voice> main;
        std::vector<Voice> oneShots;
    };

    Source* find(SourceId id);
    const Source* find(SourceId id) const;
    void record(AudioEvent::Kind kind, const Source& s, const AudioClip& clip, float volume,
                bool loop);

    SourceId nextId_ = 1;
    std::map<SourceId, Source> sources_;
    std::vector<AudioEvent> events_;
};

}  // namespace icetag
