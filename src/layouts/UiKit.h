#pragma once

#include <string>

#include "platform/core/Engine.h"
#include "platform/core/GameObject.h"
#include "platform/core/Operation.h"
#include "platform/sdk/AdTypes.h"
#include "platform/ui/Button.h"
#include "platform/ui/Image.h"
#include "platform/ui/RectLayout.h"
#include "platform/ui/Text.h"

namespace icetag {

// The menu's look: one palette and a few makers for labels, panels and buttons.
struct UiStyle {
    static constexpr Color Ink{0.12f, 0.14f, 0.24f, 1};
    static constexpr Color Paper{1, 1, 1, 1};
    static constexpr Color Ice{0.55f, 0.85f, 1.0f, 1};
    static constexpr Color Deep{0.16f, 0.36f, 0.72f, 1};
    static constexpr Color Panel{0.1f, 0.16f, 0.32f, 0.82f};
    static constexpr Color PanelSolid{0.1f, 0.16f, 0.32f, 1};
    static constexpr Color Shade{0.05f, 0.08f, 0.18f, 0.55f};
    static constexpr Color Go{0.3f, 0.8f, 0.35f, 1};
    static constexpr Color Warm{1.0f, 0.62f, 0.2f, 1};
    static constexpr Color Hot{0.95f, 0.3f, 0.4f, 1};
    static constexpr Color Gold{1.0f, 0.8f, 0.2f, 1};
};

// The banner's strip across the top of the main scene's screens, kept clear by the canvases
// and framed around by the cameras.
inline constexpr float kBannerStripDp = static_cast<float>(AdSize::Banner().height);
// The strip this device keeps clear: none where no banner can ever come.
float BannerStripDpFor(Engine& engine);

// Centred across its parent with its lower edge `bottom` reference pixels above the parent's:
// for panels laid out from the bottom up, each piece clear of the next.
RectLayout CentredAbove(float bottom, float width, float height);

// A plain group: no rectangle of its own, so its children are laid out on the whole screen.
GameObject& MakeGroup(Engine& engine, std::string name, GameObject& parent);

Text& MakeText(Engine& engine, std::string name, GameObject& parent, const RectLayout& rect,
               std::string text, float fontSize, Color colour = UiStyle::Paper, bool bold = true);

Image& MakeImage(Engine& engine, std::string name, GameObject& parent, const RectLayout& rect,
                 Color colour, std::string sprite = "", float cornerRadius = 0);

// A button with its own caption, bound to `operation` of `target` (with `argument`).
// A screen-wide dimmed backdrop for a panel in front: it takes the presses meant for what is
// behind it, and no marker is drawn over it. The panel is made its child.
GameObject& MakeBackdrop(Engine& engine, std::string name, GameObject& parent);

Button& MakeButton(Engine& engine, std::string name, GameObject& parent, const RectLayout& rect,
                   std::string label, Color colour);
Button& Bind(Button& button, Component& target, const std::string& operation, OpArg argument = {});

// An icon centred on a button or panel, sized as a share of it.
Image& AddIcon(Engine& engine, GameObject& parent, const std::string& sprite, Color colour,
               float share = 0.6f);

}  // namespace icetag
