#pragma once

#include "engine/ComponentOf.h"
#include "engine/Event.h"
#include "engine/Rect.h"
#include "engine/Vector2.h"

#include <vector>

namespace Engine {
class CanvasScaler;
class ComponentRegistry;
class RectTransform;
} // namespace Engine

// Insets a canvas's content by the screen's safe area (notches, rounded
// corners, system bars) and keeps room for the advert banner at the edge it takes:
// with `ignoreBanner`, a fixed reserve at the bottom; without, the banner's own
// height at its edge whenever the banner can show this run (none when adverts are
// off). It follows the screen: a new size or safe area is applied on the next frame,
// and `onContentLayoutChanged` tells the views inside that lay themselves out. The
// transforms it is given to cover the screen (dimmings, blockers inside the content)
// reach past the insets to the screen's edges.
class CanvasLayoutController : public Engine::ComponentOf<CanvasLayoutController> {
public:
    // The bottom reserve when the banner's own height is not used.
    static constexpr float kIgnoredBannerReserve = 150.0f;

    struct SafeArea {
        float left = 0.0f;
        float right = 0.0f;
        float top = 0.0f;
        float bottom = 0.0f;
    };

    static void Register(Engine::ComponentRegistry& registry);

    void SetContentTransform(Engine::RectTransform* content) { _contentTransform = content; }
    Engine::RectTransform* content() const { return _contentTransform; }
    bool ignoreBanner() const { return _ignoreBanner; }
    void SetIgnoreBanner(bool value);
    const SafeArea& safeArea() const { return _safeArea; }

    void UpdateContentLayout();
    // Raised after every UpdateContentLayout, the content's rectangle set.
    Engine::Event<> onContentLayoutChanged;

    void Awake() override;
    void OnEnable() override;
    void Update() override;

private:
    Engine::Vector2 CanvasSize() const;

    void CoverScreen(Engine::RectTransform& cover) const;

    Engine::RectTransform* _contentTransform = nullptr;
    std::vector<Engine::RectTransform*> _coverScreen;
    bool _ignoreBanner = true;
    Engine::RectTransform* _rectTransform = nullptr;
    Engine::CanvasScaler* _canvasScaler = nullptr;
    Engine::Rect _screenSafeRect;
    Engine::Vector2 _screenSize;
    SafeArea _safeArea;
};
