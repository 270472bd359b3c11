/*
 * Opens SDL_mixer on top of SDL's audio subsystem and hands back a session whose destructor undoes
 * both. `open` works in stages, and a failure on the way out passes through `SubsystemGuard`,
 * which gives the subsystem back unless `keep` was called. After `keep`, that duty lies with the
 * session's destructor or with the caller's deferred release.
 */
#include "platform/audio/MixerSession.h"

#include <SDL2/SDL.h>
#include <SDL2/SDL_mixer.h>

#include <atomic>
#include <memory>

namespace icetag {

namespace {

// Releases the audio subsystem unless the session took ownership of it.
class SubsystemGuard {
  public:
    SubsystemGuard() : ok_(SDL_InitSubSystem(SDL_INIT_AUDIO) == 0) {}
    ~SubsystemGuard() {
        if (ok_ && !kept_) SDL_QuitSubSystem(SDL_INIT_AUDIO);
    }
    SubsystemGuard(const SubsystemGuard&) = delete;
    SubsystemGuard& operator=(const SubsystemGuard&) = delete;
    bool ok() const { return ok_; }
    void keep() { kept_ = true; }

  private:
    bool ok_;
    bool kept_ = false;
};

}  // namespace

std::unique_ptr<MixerSession> MixerSession::open(const Options& options, std::string& error,
                                                 Release* deferRelease) {
    int frequency = 0;
    Uint16 format = 0;
    int channels = 0;
    // Asked before anything is acquired, so refusing here leaves the running mixer untouched. The
    // result is the number of times the mixer is open, zero when it is closed.
    if (Mix_QuerySpec(&frequency, &format, &channels) != 0) {
        error = "the mixer is already open in this process";
        return nullptr;
    }
    // Quiet from the first probe of the device on; the session keeps it so while it plays.
    auto quiet = std::make_unique<AlsaMessageSilencer>();
    // Declared after `quiet`, so on an early return the subsystem is quit while the silencer still
    // exists.
    SubsystemGuard subsystem;
    if (!subsystem.ok()) {
        error = SDL_GetError();
        return nullptr;
    }
    if (Mix_OpenAudio(options.frequency, MIX_DEFAULT_FORMAT, options.outputChannels,
                      options.chunkSize) != 0) {
        error = Mix_GetError();
        if (deferRelease != nullptr) {
            subsystem.keep();
            // Once only, however often the caller makes it.
            *deferRelease = [held = std::make_shared<std::atomic<bool>>(true)] {
                // Copies of the function share one flag. `exchange` gives true to the first call
                // and false to later ones, so the subsystem's reference count drops by one at
                // most.
                if (held->exchange(false)) SDL_QuitSubSystem(SDL_INIT_AUDIO);
            };
        }
        return nullptr;
    }
    // Read back because the device may have opened with another rate or channel count than the
    // options asked for.
    Mix_QuerySpec(&frequency, &format, &channels);
    Mix_AllocateChannels(options.mixChannels);
    std::unique_ptr<MixerSession> session(new MixerSession());
    session->frequency_ = frequency;
    session->outputChannels_ = channels;
    const char* driver = SDL_GetCurrentAudioDriver();
    session->driver_ = driver ? driver : "";
    session->quiet_ = std::move(quiet);
    subsystem.keep();
    return session;
}

MixerSession::~MixerSession() {
    // The order mirrors `open` backwards: channels, mixer, then subsystem. `quiet_` is a member,
    // so it outlives this body and covers the closing too.
    Mix_HaltChannel(-1);
    Mix_AllocateChannels(0);
    Mix_CloseAudio();
    SDL_QuitSubSystem(SDL_INIT_AUDIO);
}

}  // namespace icetag
