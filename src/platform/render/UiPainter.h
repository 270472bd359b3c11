#pragma once

#include <GLES3/gl3.h>

#include <optional>
#include <span>
#include <string_view>
#include <vector>

#include "platform/math/Vec3.h"
#include "platform/render/DrawStats.h"
#include "platform/render/GlShaderProgram.h"
#include "platform/render/GlyphAtlas.h"
#include "platform/render/TextLayout.h"
#include "platform/render/TrueTypeFont.h"

namespace icetag {

// A rectangle in window pixels, origin top-left, y down.
struct PixelRect {
    float x = 0, y = 0, width = 0, height = 0;
    bool contains(Vec2 p) const {
        return p.x >= x && p.y >= y && p.x < x + width && p.y < y + height;
    }
    Vec2 centre() const { return {x + width / 2, y + height / 2}; }
};

enum class TextAlignX { Left, Centre, Right };
enum class TextAlignY { Top, Middle, Bottom };

struct TextStyle {
    float size = 24;  // em size in pixels
    Color colour = Color::white();
    bool bold = false;
    TextAlignX alignX = TextAlignX::Centre;
    TextAlignY alignY = TextAlignY::Middle;
    bool wrap = false;
    // A soft drop shadow keeps light text readable over a bright 3D scene.
    Color shadow{0, 0, 0, 0};
};

// Immediate-mode 2D drawing in window pixels, batched into as few draw calls as the clip
// rectangles allow. Shapes are anti-aliased through a signed-distance rounded rectangle.
class UiPainter {
  public:
    UiPainter();
    ~UiPainter();
    UiPainter(const UiPainter&) = delete;
    UiPainter& operator=(const UiPainter&) = delete;

    void begin(int width, int height, DrawStats& stats);
    // Draws what is batched; called before 3D state changes and at the end of the frame.
    void flush();

    void fillRect(const PixelRect& rect, Color colour);
    void fillRoundedRect(const PixelRect& rect, float radius, Color colour);
    void strokeRoundedRect(const PixelRect& rect, float radius, float thickness, Color colour);
    void fillCircle(Vec2 centre, float radius, Color colour);
    void fillTriangle(Vec2 a, Vec2 b, Vec2 c, Color colour);
    // A convex polygon, corners in order.
    void fillConvex(std::span<const Vec2> corners, Color colour);
    // A straight bar of the given thickness from a to b.
    void drawSegment(Vec2 a, Vec2 b, float thickness, Color colour);
    void drawText(std::string_view text, const PixelRect& box, const TextStyle& style);
    Vec2 measureText(std::string_view text, float size, bool bold, float maxWidth = 0) const;

    // Clips later drawing to the intersection with the current clip; pops restore.
    void pushClip(const PixelRect& rect);
    void popClip();
    // Depth-tests later drawing against the 3D scene at this normalised device depth (UI of a
    // camera-mode canvas lying on a plane in front of the camera); nullopt draws on top.
    void setSceneDepth(std::optional<float> ndcDepth);

    const TrueTypeFont& font(bool bold) const { return bold ? bold_ : regular_; }
    const GlyphAtlas& atlas() const { return atlas_; }

  private:
    struct Vertex {
        float x, y, u, v;
        Color colour;
        float localX, localY;
        float halfWidth, halfHeight, radius, border;
    };

    void shapedQuad(const PixelRect& rect, float radius, float border, Color colour);
    void drawTextPass(const TextLayout& layout, const PixelRect& box, const TextStyle& style,
                      Vec2 offset, Color colour);
    void applyClip();

    TrueTypeFont regular_;
    TrueTypeFont bold_;
    GlyphAtlas atlas_;
    GlShaderProgram program_;
    GLuint vao_ = 0, buffer_ = 0;
    std::size_t capacity_ = 0;
    std::vector<Vertex> vertices_;
    std::vector<PixelRect> clips_;
    int width_ = 1, height_ = 1;
    std::optional<float> depth_;
    DrawStats* stats_ = nullptr;
};

}  // namespace icetag
