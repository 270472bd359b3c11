/*
 * Serialises a clip by writing a 44-byte header and then the samples, in file order, through
 * ByteWriter. The buffer is sized beforehand and the writes are unchecked, so they must add up to
 * exactly that size.
 */
#include "platform/audio/WavEncoder.h"

#include <cstddef>

namespace icetag {

namespace {

// Writes little-endian fields into a buffer sized up front.
class ByteWriter {
  public:
    explicit ByteWriter(std::size_t size) : bytes_(size) {}

    // The array type admits four-character literals; their terminator is not written.
    void tag(const char (&text)[5]) {
        for (int i = 0; i < 4; ++i) bytes_[pos_++] = static_cast<uint8_t>(text[i]);
    }
    void u16(uint16_t v) {
        bytes_[pos_++] = static_cast<uint8_t>(v);
        bytes_[pos_++] = static_cast<uint8_t>(v >> 8);
    }
    // Low half first: 0x00010002 becomes 02 00 01 00.
    void u32(uint32_t v) {
        u16(static_cast<uint16_t>(v));
        u16(static_cast<uint16_t>(v >> 16));
    }
    std::vector<uint8_t> take() { return std::move(bytes_); }

  private:
    std::vector<uint8_t> bytes_;
    std::size_t pos_ = 0;
};

}  // namespace

std::vector<uint8_t> encodeWav(const AudioClip& clip) {
    constexpr uint32_t kHeaderBytes = 44;
    const uint16_t channels = static_cast<uint16_t>(clip.channels());
    const uint32_t rate = static_cast<uint32_t>(clip.sampleRate());
    const uint32_t dataBytes = static_cast<uint32_t>(clip.samples().size() * 2);
    ByteWriter out(kHeaderBytes + dataBytes);
    out.tag("RIFF");
    // The RIFF size leaves out the tag and itself: 100 data bytes give 136.
    out.u32(kHeaderBytes - 8 + dataBytes);
    out.tag("WAVE");
    out.tag("fmt ");
    out.u32(16);
    out.u16(1);  // PCM
    out.u16(channels);
    out.u32(rate);
    // Bytes per second, so 44100 Hz stereo gives 176400.
    out.u32(rate * channels * 2);
    out.u16(static_cast<uint16_t>(channels * 2));
    out.u16(16);
    out.tag("data");
    out.u32(dataBytes);
    for (int16_t s : clip.samples()) out.u16(static_cast<uint16_t>(s));
    return out.take();
}

}  // namespace icetag
