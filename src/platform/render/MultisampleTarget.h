#pragma once

#include <GLES3/gl3.h>

namespace icetag {

// An offscreen multisampled colour and depth buffer the frame is drawn into and then resolved
// onto the window's own framebuffer. The window's context is made without multisampling, so
// finding out that the renderer is a software rasteriser (where every sample costs CPU) never
// means opening a second context; on hardware this buffer gives the same smoothing. It may
// be smaller than the window (the 3D view at a lower density): then it is stretched onto it.
class MultisampleTarget {
  public:
    // Asks for `samples` (clamped to what the context offers); usable() tells whether any.
    // With `evenSingleSampled` a context with none still gets a plain buffer, to be drawn
    // small and stretched.
    explicit MultisampleTarget(int samples, bool evenSingleSampled = false);
    ~MultisampleTarget();
    MultisampleTarget(const MultisampleTarget&) = delete;
    MultisampleTarget& operator=(const MultisampleTarget&) = delete;

    bool usable() const { return samples_ > 0 || singleSampled_; }
    int samples() const { return samples_; }
    // Makes the buffer, sized to the drawable, the target of the coming draws; false (and the
    // window's framebuffer bound) when none can be had at this size.
    bool bind(int width, int height);
    // Copies the drawn frame onto the window's framebuffer, which is left bound, filling
    // `windowWidth` x `windowHeight` (the buffer's own size when not given).
    void resolve();
    void resolve(int windowWidth, int windowHeight);
    int width() const { return width_; }
    int height() const { return height_; }

  private:
    void release();
    void blitTo(GLuint target) const;
    void stretchTo(int windowWidth, int windowHeight) const;
    void makeResolveBuffer();

    int samples_ = 0;
    bool singleSampled_ = false;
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
