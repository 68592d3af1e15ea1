#pragma once

#include "engine/ComponentOf.h"
#include "platform/HouseAdNetworkSettings.h"

#include <functional>
#include <memory>
#include <string>

namespace Engine {
class Button;
class ComponentRegistry;
class Image;
class Label;
class RectTransform;
class SceneObject;
} // namespace Engine

namespace Platform {

// A full-screen house advert on its own canvas above everything: a card for one
// of the game's features, the "Ad" mark, and a close button. An interstitial
// offers the close button after a few seconds; a rewarded video counts down
// with a progress bar and grants its reward only when watched to the end, and
// may be closed at any time (early, without the reward). It takes every key;
// back closes it where the close button shows. Its parts come from
// Templates/HouseAdFullscreen.json.
class HouseAdFullscreenView : public Engine::ComponentOf<HouseAdFullscreenView> {
public:
    enum class Kind { Interstitial, Rewarded };

    struct Parts {
        Engine::RectTransform* safe = nullptr;
        Engine::Image* art = nullptr;
        Engine::Label* title = nullptr;
        Engine::Label* text = nullptr;
        Engine::Label* callToAction = nullptr;
        Engine::Button* card = nullptr;
        Engine::Button* btnCallToAction = nullptr;
        Engine::Button* btnClose = nullptr;
        Engine::Label* closeCountdown = nullptr;
        Engine::SceneObject* progressBar = nullptr;
        Engine::Image* progressFill = nullptr;
        Engine::Label* caption = nullptr;
    };

    // The captions under the card; "{0}" stands for the whole seconds left.
    struct Captions {
        std::string interstitial;
        std::string rewardCountdown;
        std::string rewardEarned;
    };

    struct Handlers {
        std::function<void()> onClicked;
        std::function<void()> onRewarded;
        std::function<void()> onClosed;
    };

    static constexpr const char* kTemplate = "HouseAdFullscreen";

    static void Register(Engine::ComponentRegistry& registry);

    HouseAdFullscreenView() = default;
    ~HouseAdFullscreenView() override { *_alive = false; }
    // Copies carry the parts and captions, not what is being shown.
    HouseAdFullscreenView(const HouseAdFullscreenView& other);

    // `seconds`: until the close button (interstitial) or the reward (rewarded).
    void Show(Kind kind, const HouseAdCard& card, float seconds, Handlers handlers);
    // The player's close (button or back); false while the close button is not offered.
    bool Close();

    Kind kind() const { return _kind; }
    // Seconds until the close button or the reward; 0 once there.
    float secondsLeft() const { return _secondsLeft; }
    bool closeOffered() const;
    bool rewarded() const { return _rewarded; }

    // False once the view is gone.
    std::shared_ptr<const bool> alive() const { return _alive; }

    void Awake() override;
    void OnEnable() override;
    void Update() override;

private:
    std::shared_ptr<bool> _alive = std::make_shared<bool>(true);
    void Refresh();
    void FitSafeArea();

    Parts _parts;
    Captions _captions;
    Kind _kind = Kind::Interstitial;
    float _seconds = 0;
    float _secondsLeft = 0;
    bool _rewarded = false;
    bool _closed = false;
    Handlers _handlers;
};

} // namespace Platform
