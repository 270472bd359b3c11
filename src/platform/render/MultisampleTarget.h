#pragma once

#include <GLES3/gl3.h>

namespace icetag {

// An offscreen multisampled colour and depth buffer the frame is drawn into and then resolved
// onto the window's own framebuffer. The window's context is made without multisampling, so
// finding out that the renderer is a software rasteriser (where every sample costs CPU) never
// means opening a second context; on hardware this buffer gives the same smoothing.
class MultisampleTarget {
  public:
    // Asks for `samples` (clamped to what the context offers); usable() tells whether any.
    explicit MultisampleTarget(int samples);
    ~MultisampleTarget();
    MultisampleTarget(const MultisampleTarget&) = delete;
    MultisampleTarget& operator=(const MultisampleTarget&) = delete;

    bool usable() const { return samples_ > 0; }
    int samples() const { return samples_; }
    // Makes the buffer, sized to the drawable, the target of the coming draws; false (and the
    // window's framebuffer bound) when none can be had at this size.
    bool bind(int width, int height);
    // Copies the drawn frame onto the window's framebuffer, which is left bound.
    void resolve();

  private:
    void release();
    void blitTo(GLuint target) const;
    void makeResolveBuffer();

    int samples_ = 0;
    int width_ = 0, height_ = 0;
    GLuint framebuffer_ = 0;
    GLuint colour_ = 0;
    GLuint depth_ = 0;
    bool bound_ = false;
    // Single-sampled, for windows whose format the multisampled buffer cannot resolve onto.
    // A page's canvas is one of them (WebGL resolves only onto an identical format), and a
    // failed try there is logged to the browser's console on every load: it goes this way
    // from the start.
#ifdef __EMSCRIPTEN__
    bool viaSingleSample_ = true;
#else
    bool viaSingleSample_ = false;
#endif
    GLuint resolved_ = 0;
    GLuint resolvedColour_ = 0;
};

}  // namespace icetag
