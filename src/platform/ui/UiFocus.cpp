#include "platform/ui/UiFocus.h"

#include <algorithm>
#include <cmath>
#include <optional>

#include "platform/core/Engine.h"
#include "platform/ui/Button.h"
#include "platform/ui/Canvas.h"
#include "platform/ui/Joystick.h"
#include "platform/ui/ScrollView.h"
#include "platform/ui/Slider.h"
#include "platform/ui/UiLayout.h"
#include "platform/ui/UiScreenGeometry.h"

namespace icetag {

namespace {

bool contains(const std::vector<Ref<Button>>& list, const UiElement& element) {
    return std::any_of(list.begin(), list.end(),
                       [&](const Ref<Button>& b) { return b.get() == &element; });
}

bool reachable(const UiElement& element) {
    if (const auto* button = dynamic_cast<const Button*>(&element)) return button->reachable();
    if (!element.visible()) return false;
    const Canvas* c = element.canvas();
    return c && c->raycasterEnabled;
}

}  // namespace

bool UiFocus::pressable(const UiElement& button) const {
    if (!reachable(button)) return false;
    const Vec2 screen = engine().input().screenSize();
    const ScreenRect r = UiScreenGeometry::rect(button, screen);
    if (r.w <= 0 || r.h <= 0) return false;
    const Vec2 centre = r.center();
    if (ScrollView* view = UiScreenGeometry::enclosingScrollView(button)) {
        // Anywhere along its list, which scrolls to it; but the list itself must show.
        if (!view->visible()) return false;
        const ScreenRect viewport = UiScreenGeometry::rect(*view, screen);
        if (centre.y < viewport.y || centre.y > viewport.y + viewport.h) return false;
    } else if (centre.x < 0 || centre.y < 0 || centre.x > screen.x || centre.y > screen.y) {
        return false;
    }
    return !UiScreenGeometry::covered(engine(), button, centre, screen);
}

bool UiFocus::playing() const {
    if (!stick || !stick->visible()) return false;
    const Canvas* canvas = stick->canvas();
    if (canvas == nullptr || !canvas->raycasterEnabled) return false;
    const Vec2 screen = engine().input().screenSize();
    const Vec2 centre = UiScreenGeometry::rect(*stick, screen).center();
    return !UiScreenGeometry::covered(engine(), *stick, centre, screen);
}

bool UiFocus::canTake(const UiElement& button, bool whilePlaying) const {
    if (dynamic_cast<const Slider*>(&button) != nullptr) return !whilePlaying && pressable(button);
    if (!contains(first, button) &&
        (whilePlaying || contains(pause, button) || contains(actions, button)))
        return false;
    return pressable(button);
}

std::vector<UiElement*> UiFocus::candidates() const {
    const bool whilePlaying = playing();
    std::vector<UiElement*> out;
    for (Button* b : engine().FindObjectsOfType<Button>())
        if (canTake(*b, whilePlaying)) out.push_back(b);
    for (Slider* s : engine().FindObjectsOfType<Slider>())
        if (canTake(*s, whilePlaying)) out.push_back(s);
    return out;
}

UiElement* UiFocus::firstCandidate(const std::vector<UiElement*>& all) const {
    for (const Ref<Button>& b : first)
        if (b && std::find(all.begin(), all.end(), b.get()) != all.end()) return b.get();
    // Reading order: the highest row first (rows a tenth of the screen apart), then leftmost.
    const Vec2 screen = engine().input().screenSize();
    UiElement* best = nullptr;
    float bestRow = 0, bestX = 0;
    for (UiElement* b : all) {
        const Vec2 c = UiScreenGeometry::rect(*b, screen).center();
        const float row = std::floor((screen.y - c.y) / std::max(1.0f, screen.y * 0.1f));
        if (best == nullptr || row < bestRow || (row == bestRow && c.x < bestX)) {
            best = b;
            bestRow = row;
            bestX = c.x;
        }
    }
    return best;
}

// The next row that way, then the nearest in it: buttons whose centres lie about as far that
// way as the nearest one's form a row, and of those the one least off to the side wins. The
// sideways offset is the gap between the two rectangles, so that a narrow button beside a wide
// one is not passed over for one far beyond it.
UiElement* UiFocus::nextTowards(const std::vector<UiElement*>& all, Vec2 direction) const {
    const Vec2 screen = engine().input().screenSize();
    const ScreenRect here = UiScreenGeometry::rect(*current_, screen);
    const Vec2 from = here.center();
    const Vec2 side{std::fabs(direction.y), std::fabs(direction.x)};
    // Half the rectangle's extent along `axis` (a unit axis vector).
    const auto half = [](const ScreenRect& r, Vec2 axis) {
        return (r.w * axis.x + r.h * axis.y) / 2;
    };
    struct Option {
        UiElement* element;
        float along, gap, depth;
    };
    std::vector<Option> options;
    for (UiElement* b : all) {
        if (b == current_.get()) continue;
        const ScreenRect r = UiScreenGeometry::rect(*b, screen);
        const Vec2 d = r.center() - from;
        const float along = d.x * direction.x + d.y * direction.y;
        const float across = std::fabs(d.x * side.x + d.y * side.y);
        const float gap = std::max(0.0f, across - half(r, side) - half(here, side));
        if (along <= 1 || gap > along * 2.5f) continue;
        options.push_back({b, along, gap, half(r, direction)});
    }
    if (options.empty()) return nullptr;
    const Option& nearest =
        *std::min_element(options.begin(), options.end(),
                          [](const Option& a, const Option& b) { return a.along < b.along; });
    const float rowEnd = nearest.along + std::max(8.0f, nearest.depth);
    const Option* best = nullptr;
    for (const Option& o : options)
        if (o.along <= rowEnd &&
            (best == nullptr || o.gap < best->gap || (o.gap == best->gap && o.along < best->along)))
            best = &o;
    return best->element;
}

bool UiFocus::pressFirst(const std::vector<Ref<Button>>& buttons) const {
    for (const Ref<Button>& b : buttons) {
        if (!b || !pressable(*b)) continue;
        b->Press();
        return true;
    }
    return false;
}

void UiFocus::settle(bool fresh) {
    const std::vector<UiElement*> all = candidates();
    auto available = [&](const UiElement* b) {
        return b != nullptr && std::find(all.begin(), all.end(), b) != all.end();
    };
    // A button of `first` that has just come up (a panel opened, the results' next step) is
    // where the player is headed.
    UiElement* arrived = nullptr;
    std::vector<Ref<Button>> firstsNow;
    for (const Ref<Button>& b : first) {
        if (!available(b.get())) continue;
        firstsNow.push_back(b);
        if (arrived == nullptr && !contains(firstsBefore_, *b)) arrived = b.get();
    }
    firstsBefore_ = std::move(firstsNow);
    if (fresh) {
        current_ = firstCandidate(all);
    } else if (available(current_.get())) {
        if (arrived != nullptr) current_ = arrived;
    } else {
        // Back from a screen, the focus returns to the button that opened it.
        auto opener = std::find_if(pressed_.rbegin(), pressed_.rend(),
                                   [&](const Ref<Button>& b) { return available(b.get()); });
        current_ = opener != pressed_.rend() ? opener->get()
                   : arrived != nullptr      ? arrived
                                             : firstCandidate(all);
    }
}

bool UiFocus::slide(Vec2 direction) const {
    auto* slider = dynamic_cast<Slider*>(current_.get());
    if (slider == nullptr || direction.x == 0) return false;
    const float before = slider->value();
    // Rounded to whole steps, so that a level set by the mouse still reaches either end.
    const float steps = std::round(before / kSlideStep) + (direction.x > 0 ? 1.0f : -1.0f);
    slider->setValue(steps * kSlideStep);
    return slider->value() != before;
}

void UiFocus::scrollIntoView(UiElement& button) const {
    ScrollView* view = UiScreenGeometry::enclosingScrollView(button);
    if (view == nullptr) return;
    const Vec2 screen = engine().input().screenSize();
    const ScreenRect viewport = UiScreenGeometry::rect(*view, screen);
    const Canvas* canvas = view->canvas();
    const float k = canvas != nullptr ? UiLayout::scaleFactor(*canvas, screen) : 1.0f;
    const float overflow = view->contentWidth * k - viewport.w;
    if (overflow <= 0) return;
    const ScreenRect r = UiScreenGeometry::rect(button, screen);
    float shift = 0;
    if (r.x < viewport.x) shift = r.x - viewport.x;
    if (r.x + r.w > viewport.x + viewport.w) shift = r.x + r.w - (viewport.x + viewport.w);
    view->horizontalNormalizedPosition =
        std::clamp(view->horizontalNormalizedPosition + shift / overflow, 0.0f, 1.0f);
}

void UiFocus::Update() {
    const Input& input = engine().input();
    const bool wasShown = shown_;
    shown_ = input.padInUse();
    // Nothing to keep track of for mouse and touch players.
    if (!shown_) return;
    settle(!wasShown);
    if (input.GetKeyDown(Input::kPadStart)) {
        pressFirst(pause);
        return;
    }
    if (input.GetKeyDown(Input::kPadEast)) {
        pressFirst(back);
        return;
    }
    if (input.GetKeyDown(Input::kPadSouth)) {
        if (playing() && pressFirst(actions)) return;
        // A player coming from the mouse first sees where the focus is.
        if (auto* b = dynamic_cast<Button*>(current_.get()); b != nullptr && wasShown) {
            std::erase_if(pressed_, [&](const Ref<Button>& p) { return !p || p.get() == b; });
            pressed_.emplace_back(b);
            b->Press();
        }
        return;
    }
    static constexpr struct {
        const char* key;
        Vec2 direction;
    } kMoves[] = {{Input::kPadUp, {0, 1}},
                  {Input::kPadDown, {0, -1}},
                  {Input::kPadLeft, {-1, 0}},
                  {Input::kPadRight, {1, 0}}};
    std::optional<Vec2> towards;
    for (const auto& move : kMoves)
        if (input.GetKeyDown(move.key)) towards = move.direction;
    // Out of a match the left stick steps the focus too: one step a push, the stick back near
    // the middle before the next.
    const Vec2 stick = input.padStick();
    const float push = stick.length();
    if (playing() || push < kStickRelease) {
        stickArmed_ = true;
    } else if (push > kStickPush && stickArmed_) {
        stickArmed_ = false;
        towards = std::fabs(stick.x) > std::fabs(stick.y) ? Vec2{stick.x > 0 ? 1.0f : -1.0f, 0}
                                                          : Vec2{0, stick.y > 0 ? 1.0f : -1.0f};
    }
    if (towards && current_ && wasShown && !slide(*towards))
        if (UiElement* next = nextTowards(candidates(), *towards)) current_ = next;
    if (UiElement* b = current_.get()) scrollIntoView(*b);
}

UiElement* UiFocus::focusedElement() const {
    if (!engine().input().padInUse() || !current_) return nullptr;
    return canTake(*current_, playing()) ? current_.get() : nullptr;
}

Button* UiFocus::focused() const { return dynamic_cast<Button*>(focusedElement()); }

}  // namespace icetag
