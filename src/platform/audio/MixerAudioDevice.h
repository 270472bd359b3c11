#pragma once

#include <map>
#include <memory>
#include <string>
#include <vector>

#include "platform/audio/AudioDevice.h"
#include "platform/audio/MixerSession.h"

struct Mix_Chunk;

namespace icetag {

// Sound through SDL_mixer. Every source that plays gets a channel of its own for its main
// voice (music loops there); one-shots take any free channel, and when all are busy the
// oldest one-shot gives way.
class MixerAudioDevice : public AudioDevice {
  public:
    // Null, with `error` set, when the device cannot be opened.
    // `deferRelease` as for MixerSession::open.
    static std::unique_ptr<MixerAudioDevice> open(std::string& error,
                                                  const MixerSession::Options& options = {},
                                                  MixerSession::Release* deferRelease = nullptr);
    ~MixerAudioDevice() override;

    SourceId addSource(std::string_view name) override;
    void removeSource(SourceId id) override;
    void play(SourceId id, std::shared_ptr<const AudioClip> clip, bool loop, float volume) override;
    void stop(SourceId id) override;
    void playOneShot(SourceId id, std::shared_ptr<const AudioClip> clip, float volume,
                     float volumeScale) override;
    void setVolume(SourceId id, float volume) override;
    bool isPlaying(SourceId id) const override;
    void advance(double) override {}
    std::string_view kind() const override { return "mixer"; }

    const MixerSession& session() const { return *session_; }
    int channelCount() const { return static_cast<int>(channels_.size()); }
    std::size_t cachedChunks() const { return chunks_.size(); }

  private:
    struct ChunkDeleter {
        void operator()(Mix_Chunk* chunk) const;
    };
    struct CachedChunk {
        std::shared_ptr<const AudioClip> clip;  // keeps the key's address unique
        std::unique_ptr<Mix_Chunk, ChunkDeleter> chunk;
    };
    struct Channel {
        SourceId owner = 0;
        bool dedicated = false;
        float scale = 1.0f;
        uint64_t startedAt = 0;
    };
    struct Source {
        std::string name;
        float volume = 1.0f;
        int channel = -1;
    };

    explicit MixerAudioDevice(std::unique_ptr<MixerSession> session);

    Mix_Chunk* chunkFor(const std::shared_ptr<const AudioClip>& clip);
    int dedicatedChannel(SourceId id, Source& source);
    int freeChannel();
    void grow(int more);
    static void applyVolume(int channel, float volume);

    static constexpr int kMaxOneShotChannels = 32;

    std::unique_ptr<MixerSession> session_;
    SourceId nextId_ = 1;
    uint64_t starts_ = 0;
    std::map<SourceId, Source> sources_;
    std::vector<Channel> channels_;
    // Declared last so chunks are freed while the session is still open.
    std::map<const AudioClip*, CachedChunk> chunks_;
};

}  // namespace icetag
