#pragma once

#include <functional>
#include <memory>
#include <string>

#include "platform/audio/AlsaMessageSilencer.h"

namespace icetag {

// The process's open sound device: SDL's audio subsystem plus SDL_mixer opened on it.
// Closing halts every channel. Only one may be open at a time, since the mixer's channels
// are shared by the whole process.
class MixerSession {
  public:
    struct Options {
        int frequency = 44100;
        int outputChannels = 2;
        int chunkSize = 1024;
        int mixChannels = 24;
    };

    // Lets go of SDL's audio subsystem. With no sound device SDL takes up to a tenth of a
    // second over it (its device watch wakes that rarely).
    using Release = std::function<void()>;

    // Null, with `error` set, when the device cannot be opened. Then, given `deferRelease`,
    // the subsystem is still held and the call that lets it go is put there, to be made when
    // it suits the caller (beside other work); without it the subsystem is let go at once.
    static std::unique_ptr<MixerSession> open(const Options& options, std::string& error,
                                              Release* deferRelease = nullptr);
    ~MixerSession();
    MixerSession(const MixerSession&) = delete;
    MixerSession& operator=(const MixerSession&) = delete;

    int frequency() const { return frequency_; }
    int outputChannels() const { return outputChannels_; }
    const std::string& driver() const { return driver_; }

  private:
    MixerSession() = default;

    std::unique_ptr<AlsaMessageSilencer> quiet_;
    int frequency_ = 0;
    int outputChannels_ = 0;
    std::string driver_;
};

}  // namespace icetag
