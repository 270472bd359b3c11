#include "layouts/UiKit.h"

#include "platform/core/Engine.h"
#include "platform/device/DeviceService.h"
#include "platform/ui/IndicatorCover.h"
#include "services/AdsManager.h"

namespace icetag {

float BannerStripDpFor(Engine& engine) {
    return AdsManager::DeviceTakesAds(engine.service<DeviceService>()) ? kBannerStripDp : 0.0f;
}

RectLayout CentredAbove(float bottom, float width, float height) {
    return RectLayout::anchored({0.5f, 0}, {0, bottom}, {width, height});
}

GameObject& MakeGroup(Engine& engine, std::string name, GameObject& parent) {
    return engine.CreateObject(std::move(name), &parent);
}

Text& MakeText(Engine& engine, std::string name, GameObject& parent, const RectLayout& rect,
               std::string text, float fontSize, Color colour, bool bold) {
    auto& label = engine.CreateObject(std::move(name), &parent).addComponent<Text>();
    label.rect = rect;
    label.color = colour;
    label.fontSize = fontSize;
    label.bold = bold;
    label.setText(std::move(text));
    return label;
}

Image& MakeImage(Engine& engine, std::string name, GameObject& parent, const RectLayout& rect,
                 Color colour, std::string sprite, float cornerRadius) {
    auto& image = engine.CreateObject(std::move(name), &parent).addComponent<Image>();
    image.rect = rect;
    image.color = colour;
    image.sprite = std::move(sprite);
    image.cornerRadius = cornerRadius;
    return image;
}

GameObject& MakeBackdrop(Engine& engine, std::string name, GameObject& parent) {
    Image& shade =
        MakeImage(engine, std::move(name), parent, RectLayout::stretch(), UiStyle::Shade);
    shade.blocksPresses = true;
    shade.gameObject().addComponent<IndicatorCover>();
    return shade.gameObject();
}

Button& MakeButton(Engine& engine, std::string name, GameObject& parent, const RectLayout& rect,
                   std::string label, Color colour) {
    auto& button = engine.CreateObject(std::move(name), &parent).addComponent<Button>();
    button.rect = rect;
    button.color = colour;
    button.label = std::move(label);
    return button;
}

Button& Bind(Button& button, Component& target, const std::string& operation, OpArg argument) {
    button.bind(target, operation, std::move(argument));
    return button;
}

Image& AddIcon(Engine& engine, GameObject& parent, const std::string& sprite, Color colour,
               float share) {
    RectLayout rect{{0.5f - share / 2, 0.5f - share / 2},
                    {0.5f + share / 2, 0.5f + share / 2},
                    {0.5f, 0.5f},
                    {0, 0},
                    {0, 0}};
    return MakeImage(engine, "icon", parent, rect, colour, sprite);
}

}  // namespace icetag
