/*
 * Plays clips on SDL_mixer channels, keeping a table whose index is the mixer's channel number and
 * whose entries name the source that owns the channel. A play request finds the source, turns the
 * clip into a cached chunk, picks a channel, sets its volume and starts it. Stops and volume
 * changes then reach a source's sounds by scanning the table for its id. Ids start at 1, so the
 * owner 0 of an unused channel matches no source.
 */
#include "platform/audio/MixerAudioDevice.h"

#include <SDL2/SDL.h>
#include <SDL2/SDL_mixer.h>

#include <algorithm>
#include <cmath>

#include "platform/audio/WavEncoder.h"

namespace icetag {

void MixerAudioDevice::ChunkDeleter::operator()(Mix_Chunk* chunk) const { Mix_FreeChunk(chunk); }

std::unique_ptr<MixerAudioDevice> MixerAudioDevice::open(std::string& error,
                                                         const MixerSession::Options& options,
                                                         MixerSession::Release* deferRelease) {
    auto session = MixerSession::open(options, error, deferRelease);
    if (!session) return nullptr;
    return std::unique_ptr<MixerAudioDevice>(new MixerAudioDevice(std::move(session)));
}

MixerAudioDevice::MixerAudioDevice(std::unique_ptr<MixerSession> session)
    : session_(std::move(session)) {
    // An argument of -1 asks for the current channel count without changing it.
    channels_.resize(static_cast<std::size_t>(std::max(0, Mix_AllocateChannels(-1))));
}

MixerAudioDevice::~MixerAudioDevice() {
    // Channels are halted before the chunks they may be playing are freed.
    Mix_HaltChannel(-1);
    chunks_.clear();
}

AudioDevice::SourceId MixerAudioDevice::addSource(std::string_view name) {
    const SourceId id = nextId_++;
    sources_[id].name = std::string(name);
    return id;
}

void MixerAudioDevice::removeSource(SourceId id) {
    auto it = sources_.find(id);
    if (it == sources_.end()) return;
    stop(id);
    // Clearing the entry hands the dedicated channel back for others to use.
    if (it->second.channel >= 0) channels_[it->second.channel] = Channel{};
    sources_.erase(it);
}

Mix_Chunk* MixerAudioDevice::chunkFor(const std::shared_ptr<const AudioClip>& clip) {
    if (auto it = chunks_.find(clip.get()); it != chunks_.end()) return it->second.chunk.get();
    // Loading through a WAV image lets the mixer convert rate and channel count for us.
    const std::vector<uint8_t> wav = encodeWav(*clip);
    // The mixer makes its own converted copy, so the WAV bytes may go when this function returns.
    // A failed load is not cached and is tried again on the next request.
    Mix_Chunk* loaded =
        Mix_LoadWAV_RW(SDL_RWFromConstMem(wav.data(), static_cast<int>(wav.size())), 1);
    if (!loaded) return nullptr;
    auto& entry = chunks_[clip.get()];
    entry.clip = clip;
    entry.chunk.reset(loaded);
    return loaded;
}

void MixerAudioDevice::grow(int more) {
    const int total = Mix_AllocateChannels(static_cast<int>(channels_.size()) + more);
    channels_.resize(static_cast<std::size_t>(std::max(0, total)));
}

// Takes an idle shared channel, else adds eight, else halts the oldest one-shot. The limit is
// tested before growing, so it can be passed: 30 shared channels become 38. Gives -1 when there is
// no shared channel and none can be added.
int MixerAudioDevice::freeChannel() {
    for (std::size_t i = 0; i < channels_.size(); ++i)
        if (!channels_[i].dedicated && !Mix_Playing(static_cast<int>(i)))
            return static_cast<int>(i);
    const auto oneShots = std::count_if(channels_.begin(), channels_.end(),
                                        [](const Channel& c) { return !c.dedicated; });
    if (oneShots < kMaxOneShotChannels) {
        const std::size_t first = channels_.size();
        grow(8);
        if (channels_.size() > first) return static_cast<int>(first);
    }
    int oldest = -1;
    for (std::size_t i = 0; i < channels_.size(); ++i)
        if (!channels_[i].dedicated &&
            (oldest < 0 || channels_[i].startedAt < channels_[oldest].startedAt))
            oldest = static_cast<int>(i);
    if (oldest >= 0) Mix_HaltChannel(oldest);
    return oldest;
}

// Unlike freeChannel, this does not cut off a one-shot: if nothing is idle it grows, and gives -1
// if that fails. The channel then stays with the source until removeSource, even while silent.
int MixerAudioDevice::dedicatedChannel(SourceId id, Source& source) {
    if (source.channel >= 0) return source.channel;
    int channel = -1;
    for (std::size_t i = 0; i < channels_.size() && channel < 0; ++i)
        if (!channels_[i].dedicated && !Mix_Playing(static_cast<int>(i)))
            channel = static_cast<int>(i);
    if (channel < 0) {
        const std::size_t first = channels_.size();
        grow(8);
        if (channels_.size() <= first) return -1;
        channel = static_cast<int>(first);
    }
    channels_[channel] = Channel{id, true, 1.0f, 0};
    source.channel = channel;
    return channel;
}

// A one-shot's scale can push the product past full volume, hence the clamp: 0.5 * 3 becomes 1,
// while 0.5 alone gives 64 of 128.
void MixerAudioDevice::applyVolume(int channel, float volume) {
    Mix_Volume(channel,
               static_cast<int>(std::lround(std::clamp(volume, 0.0f, 1.0f) * MIX_MAX_VOLUME)));
}

void MixerAudioDevice::play(SourceId id, std::shared_ptr<const AudioClip> clip, bool loop,
                            float volume) {
    auto it = sources_.find(id);
    if (it == sources_.end() || !clip) return;
    Source& source = it->second;
    source.volume = std::clamp(volume, 0.0f, 1.0f);
    Mix_Chunk* chunk = chunkFor(clip);
    const int channel = dedicatedChannel(id, source);
    if (!chunk || channel < 0) return;
    Mix_HaltChannel(channel);
    // Set before starting, so the clip does not begin at the level left by the channel's last use.
    applyVolume(channel, source.volume);
    Mix_PlayChannel(channel, chunk, loop ? -1 : 0);
}

void MixerAudioDevice::stop(SourceId id) {
    auto it = sources_.find(id);
    if (it == sources_.end()) return;
    for (std::size_t i = 0; i < channels_.size(); ++i)
        if (channels_[i].owner == id) Mix_HaltChannel(static_cast<int>(i));
}

void MixerAudioDevice::playOneShot(SourceId id, std::shared_ptr<const AudioClip> clip, float volume,
                                   float volumeScale) {
    auto it = sources_.find(id);
    if (it == sources_.end() || !clip) return;
    it->second.volume = std::clamp(volume, 0.0f, 1.0f);
    Mix_Chunk* chunk = chunkFor(clip);
    if (!chunk) return;
    // Chosen after the chunk has loaded, so a failed load does not cost an older one-shot its
    // channel.
    const int channel = freeChannel();
    if (channel < 0) return;
    channels_[channel] = Channel{id, false, std::max(0.0f, volumeScale), ++starts_};
    applyVolume(channel, it->second.volume * channels_[channel].scale);
    Mix_PlayChannel(channel, chunk, 0);
}

void MixerAudioDevice::setVolume(SourceId id, float volume) {
    auto it = sources_.find(id);
    if (it == sources_.end()) return;
    it->second.volume = std::clamp(volume, 0.0f, 1.0f);
    for (std::size_t i = 0; i < channels_.size(); ++i)
        if (channels_[i].owner == id)
            applyVolume(static_cast<int>(i), it->second.volume * channels_[i].scale);
}

bool MixerAudioDevice::isPlaying(SourceId id) const {
    auto it = sources_.find(id);
    // One-shots do not count here; a channel of -1 means the source has had no main voice yet.
    return it != sources_.end() && it->second.channel >= 0 && Mix_Playing(it->second.channel) != 0;
}

}  // namespace icetag
