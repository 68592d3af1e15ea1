#pragma once

#include "game/screens/PopupSlideUpController.h"

#include <string>

class GotHintsStarter;

// The daily free hints: "GET" while the day's gift is there, the time to
// local midnight once it has been taken.
class PopupShopController : public Engine::ComponentOf<PopupShopController, PopupSlideUpController> {
public:
    static constexpr double kCountdownCheckSeconds = 0.25;

    static void Register(Engine::ComponentRegistry& registry);

    void InitializeContent(const PopupArgs& args) override;
    void UpdateFreeHintsButton();
    void BtnFreeHintsPressed();

    // What the button shows, for the driver.
    ButtonExt* btnFreeHints() const { return _btnFreeHints; }
    std::string buttonText() const;
    std::string giftText() const;

    void OnEnable() override;
    void OnDisable() override;
    void Update() override;

private:
    ButtonExt* _btnFreeHints = nullptr;
    // Where the floating got-hints label starts: below the button, on the shop.
    GotHintsStarter* _gotHints = nullptr;
};
