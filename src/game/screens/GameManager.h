#pragma once

#include "engine/Subscription.h"
#include "game/ads/AdsType.h"
#include "game/core/Singleton.h"
#include "game/screens/GameState.h"

#include <vector>

// The conductor of a run: it starts the game's services in their order when
// the splash starts, picks the first screen, quiets the game around
// full-screen adverts and answers the ads manager whether an interstitial or
// a banner may show now.
class GameManager : public Singleton<GameManager> {
public:
    static constexpr int kTargetFrameRate = 60;
    static constexpr float kMainThemeFadeTime = 3.0f;

    GameState gameState() const { return _gameState; }
    bool initialized() const { return _initialized; }
    // True while a full-screen advert shows or any popup is open: the level clock stands still.
    static bool gameplayIsBlocked();

    // Both splashes call it; only the first call does anything.
    void Initialize();
    void InitializeGame();
    bool IsInterstitialsEnabled() const;
    bool IsBannersEnabled() const;
    // The splash has finished: the load is reported and the first screen opens.
    void SplashFinished();

    void OnApplicationPause(bool paused) override;

private:
    void FullscreenAdStarted(AdsType type);
    void FullscreenAdFinished(AdsType type);
    // Music, sound and haptics quiet, or back to the player's switches.
    static void ApplyMutes(bool forceMuted);

    bool _initialized = false;
    bool _gameInitialized = false;
    // The banner was up when the full-screen advert on screen started.
    bool _bannerBeforeFullscreenAd = false;
    GameState _gameState = GameState::Undefined;
    // Held for the whole run, not tied to the object's enabled state.
    std::vector<Engine::Subscription> _subscriptions;
};
