#include "platform/render/MultisampleTarget.h"

#include <algorithm>

namespace icetag {

MultisampleTarget::MultisampleTarget(int samples, bool evenSingleSampled) {
    GLint most = 0;
    glGetIntegerv(GL_MAX_SAMPLES, &most);
    samples_ = std::clamp(samples, 0, static_cast<int>(most));
    if (samples_ == 1) samples_ = 0;  // one sample smooths nothing
    singleSampled_ = samples_ == 0 && evenSingleSampled;
}

MultisampleTarget::~MultisampleTarget() { release(); }

void MultisampleTarget::release() {
    if (framebuffer_ != 0) glDeleteFramebuffers(1, &framebuffer_);
    if (colour_ != 0) glDeleteRenderbuffers(1, &colour_);
    if (depth_ != 0) glDeleteRenderbuffers(1, &depth_);
    if (resolved_ != 0) glDeleteFramebuffers(1, &resolved_);
    if (resolvedColour_ != 0) glDeleteRenderbuffers(1, &resolvedColour_);
    framebuffer_ = colour_ = depth_ = resolved_ = resolvedColour_ = 0;
    // Clearing the size makes the next bind allocate again.
    width_ = height_ = 0;
}

bool MultisampleTarget::bind(int width, int height) {
    bound_ = false;
    if (!usable() || width <= 0 || height <= 0) return false;
    if (width != width_ || height != height_) {
        release();
        glGenFramebuffers(1, &framebuffer_);
        glGenRenderbuffers(1, &colour_);
        glGenRenderbuffers(1, &depth_);
        glBindRenderbuffer(GL_RENDERBUFFER, colour_);
        glRenderbufferStorageMultisample(GL_RENDERBUFFER, samples_, GL_RGBA8, width, height);
        glBindRenderbuffer(GL_RENDERBUFFER, depth_);
        glRenderbufferStorageMultisample(GL_RENDERBUFFER, samples_, GL_DEPTH_COMPONENT24, width,
                                         height);
        glBindRenderbuffer(GL_RENDERBUFFER, 0);
        glBindFramebuffer(GL_FRAMEBUFFER, framebuffer_);
        glFramebufferRenderbuffer(GL_FRAMEBUFFER, GL_COLOR_ATTACHMENT0, GL_RENDERBUFFER, colour_);
        glFramebufferRenderbuffer(GL_FRAMEBUFFER, GL_DEPTH_ATTACHMENT, GL_RENDERBUFFER, depth_);
        const bool complete = glCheckFramebufferStatus(GL_FRAMEBUFFER) == GL_FRAMEBUFFER_COMPLETE;
        glBindFramebuffer(GL_FRAMEBUFFER, 0);
        if (!complete) {
            // Not at this size or format: draw straight to the window from now on.
            release();
            samples_ = 0;
            singleSampled_ = false;
            return false;
        }
        width_ = width;
        height_ = height;
    }
    glBindFramebuffer(GL_FRAMEBUFFER, framebuffer_);
    bound_ = true;
    return true;
}

void MultisampleTarget::resolve() { resolve(width_, height_); }

void MultisampleTarget::resolve(int windowWidth, int windowHeight) {
    if (!bound_) return;
    bound_ = false;
    glDisable(GL_SCISSOR_TEST);
    glBindFramebuffer(GL_READ_FRAMEBUFFER, framebuffer_);
    if (windowWidth != width_ || windowHeight != height_) {
        // A multisampled buffer cannot be stretched: resolved at its own size first.
        if (samples_ > 0) {
            if (resolved_ == 0) makeResolveBuffer();
            blitTo(resolved_);
            glBindFramebuffer(GL_READ_FRAMEBUFFER, resolved_);
        }
        stretchTo(windowWidth, windowHeight);
        glBindFramebuffer(GL_FRAMEBUFFER, 0);
        return;
    }
    if (!viaSingleSample_) {
        while (glGetError() != GL_NO_ERROR) {
        }
        blitTo(0);
        // A multisampled buffer resolves only onto one of its own format, which the window's
        // need not be (no alpha, other channel order): then through a plain buffer of ours.
        viaSingleSample_ = glGetError() == GL_INVALID_OPERATION;
    }
    if (viaSingleSample_) {
        if (resolved_ == 0) makeResolveBuffer();
        blitTo(resolved_);
        glBindFramebuffer(GL_READ_FRAMEBUFFER, resolved_);
        blitTo(0);
    }
    glBindFramebuffer(GL_FRAMEBUFFER, 0);
}

// Copies colour from whichever framebuffer is bound for reading. Both rectangles are identical, as
// a multisample resolve requires.
void MultisampleTarget::blitTo(GLuint target) const {
    glBindFramebuffer(GL_DRAW_FRAMEBUFFER, target);
    glBlitFramebuffer(0, 0, width_, height_, 0, 0, width_, height_, GL_COLOR_BUFFER_BIT,
                      GL_NEAREST);
}

void MultisampleTarget::stretchTo(int windowWidth, int windowHeight) const {
    glBindFramebuffer(GL_DRAW_FRAMEBUFFER, 0);
    glBlitFramebuffer(0, 0, width_, height_, 0, 0, windowWidth, windowHeight, GL_COLOR_BUFFER_BIT,
                      GL_LINEAR);
}

void MultisampleTarget::makeResolveBuffer() {
    glGenFramebuffers(1, &resolved_);
    glGenRenderbuffers(1, &resolvedColour_);
    glBindRenderbuffer(GL_RENDERBUFFER, resolvedColour_);
    // Uses the same format and size as the multisampled colour buffer so that it can be resolved
    // here; release drops it on a resize.
    glRenderbufferStorage(GL_RENDERBUFFER, GL_RGBA8, width_, height_);
    glBindRenderbuffer(GL_RENDERBUFFER, 0);
    glBindFramebuffer(GL_DRAW_FRAMEBUFFER, resolved_);
    glFramebufferRenderbuffer(GL_DRAW_FRAMEBUFFER, GL_COLOR_ATTACHMENT0, GL_RENDERBUFFER,
                              resolvedColour_);
}

}  // namespace icetag
