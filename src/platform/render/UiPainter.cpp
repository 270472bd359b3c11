/*
 * Turns rectangles, circles, polygons and text into one triangle list and sends it to OpenGL ES in
 * batches. Fill and text calls append to a shared vertex list; flush uploads and draws it with one
 * program and one atlas texture. Clip and depth apply to a whole batch, so changing either first
 * flushes what was queued. A frame starts with begin, which drops leftovers, and needs a final
 * flush for the last batch to appear.
 */
#include "platform/render/UiPainter.h"

#include <algorithm>
#include <cmath>
#include <cstddef>

#include "platform/render/Shaders.h"

namespace icetag {

namespace {

const void* offset(std::size_t bytes) { return reinterpret_cast<const void*>(bytes); }

// The overlap of {0, 0, 100, 50} and {80, 20, 60, 60} is {80, 20, 20, 30}; rectangles that miss
// each other give zero size, never a negative one.
PixelRect intersect(const PixelRect& a, const PixelRect& b) {
    const float x0 = std::max(a.x, b.x), y0 = std::max(a.y, b.y);
    const float x1 = std::min(a.x + a.width, b.x + b.width);
    const float y1 = std::min(a.y + a.height, b.y + b.height);
    return {x0, y0, std::max(0.0f, x1 - x0), std::max(0.0f, y1 - y0)};
}

}  // namespace

UiPainter::UiPainter()
    : regular_(TrueTypeFont::regularPath()),
      bold_(TrueTypeFont::boldPath()),
      program_("ui", shaders::kUiVertex, shaders::kUiFragment) {
    glGenVertexArrays(1, &vao_);
    glGenBuffers(1, &buffer_);
    glBindVertexArray(vao_);
    glBindBuffer(GL_ARRAY_BUFFER, buffer_);
    glEnableVertexAttribArray(0);
    // The VAO records this layout, so flush only has to bind it. Attributes 3 and 4 read several
    // fields at once, which relies on localX, localY and on halfWidth, halfHeight, radius, border
    // staying adjacent and in order in Vertex.
    glVertexAttribPointer(0, 2, GL_FLOAT, GL_FALSE, sizeof(Vertex), offset(offsetof(Vertex, x)));
    glEnableVertexAttribArray(1);
    glVertexAttribPointer(1, 2, GL_FLOAT, GL_FALSE, sizeof(Vertex), offset(offsetof(Vertex, u)));
    glEnableVertexAttribArray(2);
    glVertexAttribPointer(2, 4, GL_FLOAT, GL_FALSE, sizeof(Vertex),
                          offset(offsetof(Vertex, colour)));
    glEnableVertexAttribArray(3);
    glVertexAttribPointer(3, 2, GL_FLOAT, GL_FALSE, sizeof(Vertex),
                          offset(offsetof(Vertex, localX)));
    glEnableVertexAttribArray(4);
    glVertexAttribPointer(4, 4, GL_FLOAT, GL_FALSE, sizeof(Vertex),
                          offset(offsetof(Vertex, halfWidth)));
    glBindVertexArray(0);
    glBindBuffer(GL_ARRAY_BUFFER, 0);
}

UiPainter::~UiPainter() {
    glDeleteBuffers(1, &buffer_);
    glDeleteVertexArrays(1, &vao_);
}

// stats is kept by pointer and written by later flushes, so it must outlive them.
void UiPainter::begin(int width, int height, DrawStats& stats) {
    width_ = std::max(1, width);
    height_ = std::max(1, height);
    stats_ = &stats;
    vertices_.clear();
    clips_.clear();
    depth_.reset();
}

void UiPainter::flush() {
    if (vertices_.empty()) return;
    if (depth_) {
        glEnable(GL_DEPTH_TEST);
        glDepthFunc(GL_LEQUAL);
    } else {
        glDisable(GL_DEPTH_TEST);
    }
    // UI may test against the scene but writes no depth, so it cannot hide what is drawn later.
    // This, blending and culling are left as set here; later 3D drawing must choose its own state.
    glDepthMask(GL_FALSE);
    glDisable(GL_CULL_FACE);
    glEnable(GL_BLEND);
    // Alpha uses GL_ONE so an opaque target stays opaque: source alpha 0.5 over 1 gives 0.5 + 0.5
    // = 1, where GL_SRC_ALPHA would give 0.25 + 0.5 = 0.75.
    glBlendFuncSeparate(GL_SRC_ALPHA, GL_ONE_MINUS_SRC_ALPHA, GL_ONE, GL_ONE_MINUS_SRC_ALPHA);
    program_.use();
    glUniform2f(program_.uniform("uScreenSize"), static_cast<float>(width_),
                static_cast<float>(height_));
    glActiveTexture(GL_TEXTURE0);
    glBindTexture(GL_TEXTURE_2D, atlas_.texture());
    glUniform1i(program_.uniform("uAtlas"), 0);
    glUniform1f(program_.uniform("uDepth"), depth_.value_or(0.0f));
    applyClip();

    glBindVertexArray(vao_);
    glBindBuffer(GL_ARRAY_BUFFER, buffer_);
    // Doubling leaves headroom: 900 vertices against a capacity of 600 raise it to 1800.
    // Respecifying the storage with no data lets the driver hand out fresh memory instead of
    // waiting for draws still using the old.
    if (vertices_.size() > capacity_) capacity_ = vertices_.size() * 2;
    glBufferData(GL_ARRAY_BUFFER, static_cast<GLsizeiptr>(capacity_ * sizeof(Vertex)), nullptr,
                 GL_STREAM_DRAW);
    glBufferSubData(GL_ARRAY_BUFFER, 0, static_cast<GLsizeiptr>(vertices_.size() * sizeof(Vertex)),
                    vertices_.data());
    glDrawArrays(GL_TRIANGLES, 0, static_cast<GLsizei>(vertices_.size()));
    glBindVertexArray(0);
    if (stats_ != nullptr) {
        ++stats_->drawCalls;
        stats_->uiVertices += static_cast<int>(vertices_.size());
    }
    vertices_.clear();
    glDisable(GL_SCISSOR_TEST);
    glDisable(GL_DEPTH_TEST);
}

void UiPainter::setSceneDepth(std::optional<float> ndcDepth) {
    if (ndcDepth == depth_) return;
    // Depth is one uniform for the whole batch, so queued vertices must be drawn with the old
    // value first.
    flush();
    depth_ = ndcDepth;
}

void UiPainter::applyClip() {
    if (clips_.empty()) {
        glDisable(GL_SCISSOR_TEST);
        return;
    }
    const PixelRect& c = clips_.back();
    glEnable(GL_SCISSOR_TEST);
    // Rounds outward so partly covered pixels survive: x 10.4 and width 20.2 span 10 to 31, a
    // width of 21.
    const int x = static_cast<int>(std::floor(c.x));
    const int y = static_cast<int>(std::floor(c.y));
    const int w = static_cast<int>(std::ceil(c.x + c.width)) - x;
    const int h = static_cast<int>(std::ceil(c.y + c.height)) - y;
    // glScissor counts from the bottom: in a window 720 high, y 100 with height 50 becomes 720 -
    // 150 = 570.
    glScissor(x, height_ - (y + h), std::max(0, w), std::max(0, h));
}

void UiPainter::pushClip(const PixelRect& rect) {
    flush();
    clips_.push_back(clips_.empty() ? rect : intersect(clips_.back(), rect));
}

void UiPainter::popClip() {
    flush();
    if (!clips_.empty()) clips_.pop_back();
}

void UiPainter::shapedQuad(const PixelRect& rect, float radius, float border, Color colour) {
    if (rect.width <= 0 || rect.height <= 0 || colour.a <= 0) return;
    const float halfW = rect.width / 2, halfH = rect.height / 2;
    // Keeps corners from overlapping: a 40 by 20 rectangle asked for radius 16 gets 10.
    radius = std::clamp(radius, 0.0f, std::min(halfW, halfH));
    const Vec2 c = rect.centre();
    // One pixel of margin gives the edge room to fade out smoothly.
    const float ex = halfW + 1, ey = halfH + 1;
    const auto [u, v] = atlas_.whiteUv();
    // Bindings are copied in by name: not every compiler captures them yet.
    auto vertex = [&, u = u, v = v](float dx, float dy) {
        return Vertex{c.x + dx, c.y + dy, u, v, colour, dx, dy, halfW, halfH, radius, border};
    };
    const Vertex a = vertex(-ex, -ey), b = vertex(ex, -ey), d = vertex(ex, ey), e = vertex(-ex, ey);
    vertices_.insert(vertices_.end(), {a, b, d, a, d, e});
}

void UiPainter::fillRect(const PixelRect& rect, Color colour) { shapedQuad(rect, 0, 0, colour); }

void UiPainter::fillRoundedRect(const PixelRect& rect, float radius, Color colour) {
    shapedQuad(rect, radius, 0, colour);
}

void UiPainter::strokeRoundedRect(const PixelRect& rect, float radius, float thickness,
                                  Color colour) {
    // A border of 0 is what the filled shapes pass, so a thin stroke is kept at 0.5 or more.
    shapedQuad(rect, radius, std::max(thickness, 0.5f), colour);
}

void UiPainter::fillCircle(Vec2 centre, float radius, Color colour) {
    shapedQuad({centre.x - radius, centre.y - radius, 2 * radius, 2 * radius}, radius, 0, colour);
}

void UiPainter::fillTriangle(Vec2 a, Vec2 b, Vec2 c, Color colour) {
    if (colour.a <= 0) return;
    const auto [u, v] = atlas_.whiteUv();
    auto vertex = [&, u = u, v = v](Vec2 p) {
        // Radius -1 marks geometry without a rounded-rectangle shape; shapedQuad clamps to 0 or
        // more and so never produces it.
        return Vertex{p.x, p.y, u, v, colour, 0, 0, 0, 0, -1, 0};
    };
    vertices_.insert(vertices_.end(), {vertex(a), vertex(b), vertex(c)});
}

void UiPainter::fillConvex(std::span<const Vec2> corners, Color colour) {
    // A fan from the first corner: five corners give (0,1,2), (0,2,3), (0,3,4). Writing i + 1 <
    // size keeps the unsigned arithmetic from wrapping on an empty span.
    for (std::size_t i = 1; i + 1 < corners.size(); ++i) {
        fillTriangle(corners[0], corners[i], corners[i + 1], colour);
    }
}

void UiPainter::drawSegment(Vec2 a, Vec2 b, float thickness, Color colour) {
    const Vec2 d = b - a;
    const float length = d.length();
    if (length < 1e-4f) return;
    // Half the thickness, at right angles to the bar: from (0, 0) to (10, 0) at thickness 4, n is
    // (0, 2).
    const Vec2 n{-d.y / length * thickness / 2, d.x / length * thickness / 2};
    const Vec2 quad[4] = {a + n, b + n, b - n, a - n};
    fillConvex(quad, colour);
}

Vec2 UiPainter::measureText(std::string_view text, float size, bool bold, float maxWidth) const {
    // Rounds the size as drawText does, so measured and drawn text agree.
    const TextLayout layout =
        TextLayout::build(font(bold), text, std::max(1.0f, std::round(size)), maxWidth);
    return {layout.width(), layout.height()};
}

void UiPainter::drawText(std::string_view text, const PixelRect& box, const TextStyle& style) {
    if (text.empty() || style.colour.a <= 0) return;
    const float size = std::max(1.0f, std::round(style.size));
    const TextLayout layout =
        TextLayout::build(font(style.bold), text, size, style.wrap ? box.width : 0);
    if (style.shadow.a > 0) {
        const float drop = std::max(1.0f, std::round(size * 0.06f));
        drawTextPass(layout, box, style, {drop * 0.5f, drop}, style.shadow);
    }
    drawTextPass(layout, box, style, {0, 0}, style.colour);
}

void UiPainter::drawTextPass(const TextLayout& layout, const PixelRect& box, const TextStyle& style,
                             Vec2 shift, Color colour) {
    const int pixelSize = static_cast<int>(layout.size);
    const int fontIndex = style.bold ? 1 : 0;
    const TrueTypeFont& face = font(style.bold);
    const float lineHeight = layout.metrics.lineHeight();
    float top = box.y;
    if (style.alignY == TextAlignY::Middle) top = box.y + (box.height - layout.height()) / 2;
    if (style.alignY == TextAlignY::Bottom) top = box.y + box.height - layout.height();

    for (const PlacedGlyph& placed : layout.glyphs) {
        const float lineWidth = layout.lines[static_cast<std::size_t>(placed.line)].width;
        float left = box.x;
        if (style.alignX == TextAlignX::Centre) left = box.x + (box.width - lineWidth) / 2;
        if (style.alignX == TextAlignX::Right) left = box.x + box.width - lineWidth;
        const float baseline =
            top + layout.metrics.ascent + lineHeight * static_cast<float>(placed.line);

        std::optional<AtlasGlyph> g = atlas_.glyph(fontIndex, face, pixelSize, placed.codepoint);
        if (!g) {
            // A failed lookup is retried once on an emptied atlas. Queued quads hold texture
            // coordinates into the current contents, so they must be drawn before the clear.
            flush();
            atlas_.clear();
            g = atlas_.glyph(fontIndex, face, pixelSize, placed.codepoint);
        }
        if (!g || g->width == 0) continue;
        // Whole pixels keep the rasterised coverage sharp.
        const float x0 = std::round(left + placed.penX + shift.x) + static_cast<float>(g->offsetX);
        const float y0 = std::round(baseline + shift.y) + static_cast<float>(g->offsetY);
        const float x1 = x0 + static_cast<float>(g->width);
        const float y1 = y0 + static_cast<float>(g->height);
        auto vertex = [&](float x, float y, float u, float v) {
            return Vertex{x, y, u, v, colour, 0, 0, 0, 0, -1, 0};
        };
        const Vertex a = vertex(x0, y0, g->u0, g->v0), b = vertex(x1, y0, g->u1, g->v0);
        const Vertex c = vertex(x1, y1, g->u1, g->v1), d = vertex(x0, y1, g->u0, g->v1);
        vertices_.insert(vertices_.end(), {a, b, c, a, c, d});
    }
}

}  // namespace icetag
