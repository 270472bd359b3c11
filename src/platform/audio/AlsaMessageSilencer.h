#pragma once

namespace icetag {

// While it lives, the ALSA library (when SDL's audio uses it) keeps its own error lines off
// stderr: without a sound card it prints a screenful while SDL probes the device, and the
// game says once, in its own words, that it goes on without sound. Nothing happens where the
// library is not installed.
class AlsaMessageSilencer {
  public:
    AlsaMessageSilencer();
    ~AlsaMessageSilencer();
    AlsaMessageSilencer(const AlsaMessageSilencer&) = delete;
    AlsaMessageSilencer& operator=(const AlsaMessageSilencer&) = delete;

  private:
    void* library_ = nullptr;
};

}  // namespace icetag
