/*
 * Builds the splash of both scenes and runs it as one tween sequence. RegisterScenes sets the
 * scene flag right after making the splash, because Start reads it to choose the sequence. In the
 * start scene the sequence only raises _loadMainScene and Update changes the scene; in the main
 * scene the sequence itself calls the game manager and ends by destroying the splash.
 */
#include "game/screens/SplashScreenController.h"

#include "engine/Runtime.h"
#include "engine/Logger.h"
#include "engine/templates/ComponentRegistry.h"
#include "engine/templates/TemplateLibrary.h"
#include "engine/tween/Tweens.h"
#include "engine/ui/Image.h"
#include "game/ads/AdsManager.h"
#include "game/screens/GameManager.h"

using Engine::Tweens;

void SplashScreenController::Register(Engine::ComponentRegistry& registry)
{
    registry.Add<SplashScreenController>("SplashScreenController")
        .Field("startScene", &SplashScreenController::_startScene)
        .Reference("background", &SplashScreenController::_background)
        .Reference("content", &SplashScreenController::_content)
        .Reference("mask", &SplashScreenController::_mask)
        .Reference("progressBar", &SplashScreenController::_progressBar);
}

void SplashScreenController::RegisterScenes(Engine::Runtime& runtime, std::function<void()> onStartScene, std::function<void()> onCannotStart)
{
    auto build = [onCannotStart](Engine::Runtime& into, bool startScene) {
        auto* splash = Engine::TemplateLibrary::Of(into).Instantiate<SplashScreenController>(kTemplate, nullptr);
        if (splash) {
            splash->SetStartScene(startScene);
            return true;
        }
        Engine::Logger::Error("The splash cannot be shown; the game cannot start");
        if (onCannotStart)
            onCannotStart();
        return false;
    };
    // When the splash fails, onStartScene is skipped; build has then already called onCannotStart,
    // if there is one.
    runtime.scenes().RegisterScene(kStartScene, "Start", [build, onStartScene](Engine::Runtime& into) {
        if (build(into, true) && onStartScene)
            onStartScene();
    });
    runtime.scenes().RegisterScene(kMainScene, "Main", [build](Engine::Runtime& into) {
        Engine::TemplateLibrary::Of(into).Instantiate(kCameraTemplate, nullptr);
        build(into, false);
    });
}

float SplashScreenController::progress() const { return _progressBar ? _progressBar->fillAmount() : 0.0f; }

void SplashScreenController::SetProgress(float value)
{
    if (_progressBar)
        _progressBar->SetFillAmount(value);
}

Engine::Tween SplashScreenController::FillTo(float value, float duration)
{
    return Tweens::To([this] { return progress(); }, [this](float fill) { SetProgress(fill); }, value, duration)
        .SetEase(Engine::Ease::Linear)
        .SetTarget(this);
}

void SplashScreenController::Start()
{
    if (GameManager* game = GameManager::Instance())
        game->Initialize();
    Engine::Sequence sequence = Tweens::CreateSequence();
    sequence.SetTarget(this);
    // With a mask this takes 0.2 s of uncovering and 0.6 s of filling, 0.8 s in all, before the
    // main scene may load.
    if (_startScene) {
        SetProgress(0.0f);
        if (_mask) {
            _mask->gameObject().SetActive(true);
            _mask->SetAlpha(1.0f);
            sequence.Append(Tweens::Fade(*_mask, 0.0f, kMaskFadeTime));
        }
        sequence.Append(FillTo(0.3f, 0.6f)).AppendCallback([this] { _loadMainScene = true; });
        return;
    }
    // Picks up at the 0.3 where the start scene's bar stopped, so the fill seems to run on across
    // the scene change.
    SetProgress(0.3f);
    if (_mask)
        _mask->SetAlpha(0.0f);
    sequence.Append(FillTo(0.6f, 0.6f))
        .AppendCallback([] {
            if (GameManager* game = GameManager::Instance())
                game->InitializeGame();
        })
        .Append(FillTo(1.0f, 0.8f));
    if (_mask)
        sequence.AppendCallback([this] { _mask->gameObject().SetActive(true); })
            .Append(Tweens::Fade(*_mask, 1.0f, kMaskFadeTime));
    // The game manager is told first, then the splash's object goes and this controller with it,
    // so no later step may use `this`.
    sequence.AppendCallback([this] {
        if (GameManager* game = GameManager::Instance())
            game->SplashFinished();
        Engine::Runtime::Current().Destroy(gameObject());
    });
}

void SplashScreenController::Update()
{
    if (!_startScene || !_loadMainScene) {
        Sleep();
        return;
    }
    // Without an ads manager there is nothing to wait for. While it initialises, Update returns
    // without sleeping and asks again on its next call.
    const AdsManager* ads = AdsManager::Instance();
    if (ads && ads->isInitializationInProgress())
        return;
    // Cleared first, so that a further Update does not ask for the same load twice.
    _loadMainScene = false;
    Engine::Runtime::Current().scenes().LoadScene(kMainScene);
}
