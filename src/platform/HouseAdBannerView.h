#pragma once

#include "engine/Color.h"
#include "engine/ComponentOf.h"
#include "platform/HouseAdNetworkSettings.h"

#include <functional>
#include <memory>

namespace Engine {
class Button;
class ComponentRegistry;
class Image;
class Label;
class RectTransform;
} // namespace Engine

namespace Platform {

// A house banner: a strip across the top or the bottom of the screen, on its
// own canvas above the game, as tall as the space the game reserves for it
// (kept right when the screen changes). Its parts come from
// Templates/HouseAdBanner.json.
class HouseAdBannerView : public Engine::ComponentOf<HouseAdBannerView> {
public:
    struct Parts {
        Engine::RectTransform* strip = nullptr;
        Engine::Image* background = nullptr;
        Engine::Image* art = nullptr;
        Engine::Label* title = nullptr;
        Engine::Label* callToAction = nullptr;
        Engine::Button* button = nullptr;
    };

    static constexpr const char* kTemplate = "HouseAdBanner";

    static void Register(Engine::ComponentRegistry& registry);

    HouseAdBannerView() = default;
    ~HouseAdBannerView() override { *_alive = false; }
    // Copies carry the parts, not the advert.
    HouseAdBannerView(const HouseAdBannerView& other);

    // `heightPixels` is asked again every frame.
    void Show(const HouseAdCard& card, bool top, std::function<float()> heightPixels, std::function<void()> onClicked);
    void SetBackgroundColor(Engine::Color color);

    // False once the view is gone.
    std::shared_ptr<const bool> alive() const { return _alive; }

    void OnEnable() override;
    void Update() override;

private:
    std::shared_ptr<bool> _alive = std::make_shared<bool>(true);
    void Place();

    Parts _parts;
    bool _top = false;
    std::function<float()> _heightPixels;
    std::function<void()> _onClicked;
};

} // namespace Platform
