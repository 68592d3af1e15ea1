#pragma once

#include "engine/Event.h"
#include "game/screens/PopupScaleController.h"

#include <string>

namespace Engine {
class Label;
}

class ButtonExt;

// The testers' menu: switches kept as plain preference entries (they survive
// restarts and are no part of the save), moves between levels, the level in
// progress restarted or completed, hints, and a reset of every save. Nothing
// in the shipped game opens it; the development entries do.
class PopupCheatMenuController : public Engine::ComponentOf<PopupCheatMenuController, PopupScaleController> {
public:
    static constexpr const char* kHudVisibleKey = "hudVisible";
    static constexpr const char* kShowFpsKey = "showFPS";
    static constexpr const char* kVfxDisabledKey = "vfsDisabled";
    // A held level button repeats after this long.
    static constexpr float kAutoPressAfter = 1.0f;
    static constexpr int kHintsAdded = 10;

    static bool adsDisabled();
    static void SetAdsDisabled(bool value);
    static bool hudVisible();
    static void SetHudVisible(bool value);
    static bool showFPS();
    static void SetShowFPS(bool value);
    static bool vfxDisabled();
    static void SetVfxDisabled(bool value);

    static void Register(Engine::ComponentRegistry& registry);

    void InitializeContent(const PopupArgs& args) override;
    // By `value` levels, never below the first; the level in progress is not touched.
    void IncrementLevel(int value);

    void BtnFpsPressed();
    void BtnAdsPressed();
    void BtnVfxPressed();
    void BtnHudPressed();
    void BtnHomePressed();
    void BtnRestartLevelPressed();
    void BtnPrevLevelPressed();
    void BtnNextLevelPressed();
    void BtnResetAllSavesPressed();
    void BtnCompleteLevelPressed();
    void BtnAddHintsPressed();

    // The labels as shown, for the driver.
    std::string fpsText() const;
    std::string adsText() const;
    std::string vfxText() const;
    std::string hudText() const;
    std::string restartLevelText() const;
    bool completeLevelEnabled() const;

    void OnEnable() override;
    void FixedUpdate() override;

private:
    void Relabel();

    Engine::Label* _lblShowFPS = nullptr;
    Engine::Label* _lblDisableAds = nullptr;
    Engine::Label* _lblDisableVfx = nullptr;
    Engine::Label* _lblHideHud = nullptr;
    Engine::Label* _lblRestartLevel = nullptr;
    ButtonExt* _btnFps = nullptr;
    ButtonExt* _btnAds = nullptr;
    ButtonExt* _btnVfx = nullptr;
    ButtonExt* _btnHud = nullptr;
    ButtonExt* _btnHome = nullptr;
    ButtonExt* _btnRestartLevel = nullptr;
    ButtonExt* _btnPrevLevel = nullptr;
    ButtonExt* _btnNextLevel = nullptr;
    ButtonExt* _btnResetAllSaves = nullptr;
    ButtonExt* _btnCompleteLevel = nullptr;
    ButtonExt* _btnAddHints = nullptr;
    float _autoPressDelay = 0.0f;
};
