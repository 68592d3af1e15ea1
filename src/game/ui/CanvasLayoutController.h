#pragma once

#include "engine/ComponentOf.h"
#include "engine/Rect.h"
#include "engine/Vector2.h"

namespace Engine {
class CanvasScaler;
class ComponentRegistry;
class RectTransform;
} // namespace Engine

// Insets a canvas's content by the screen's safe area (notches, rounded
// corners, system bars) and keeps room for the advert banner at the edge it takes.
// It follows the screen: a new size or safe area is applied on the next frame.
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
    bool ignoreBanner() const { return _ignoreBanner; }
    void SetIgnoreBanner(bool value);
    const SafeArea& safeArea() const { return _safeArea; }

    void UpdateContentLayout();

    void Awake() override;
    void OnEnable() override;
    void Update() override;

private:
    Engine::Vector2 CanvasSize() const;

    Engine::RectTransform* _contentTransform = nullptr;
    bool _ignoreBanner = true;
    Engine::RectTransform* _rectTransform = nullptr;
    Engine::CanvasScaler* _canvasScaler = nullptr;
    Engine::Rect _screenSafeRect;
    Engine::Vector2 _screenSize;
    SafeArea _safeArea;
};
