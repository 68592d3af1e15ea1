/*
 * Offers a daily gift of free hints behind one button, which reads GET until it is pressed and
 * then counts down to midnight. The claimed flag and day number in the game saves decide what it
 * shows, and UpdateFreeHintsButton redraws it from them on opening, on a change of daily progress,
 * after a claim and at each countdown check.
 */
#include "game/screens/PopupShopController.h"

#include "game/analytics/AnalyticsManager.h"
#include "game/progress/GameConstants.h"
#include "game/progress/SavesManager.h"
#include "game/progress/TimeManager.h"
#include "game/screens/GotHintsStarter.h"
#include "game/ui/ButtonExt.h"
#include "game/ui/TextLocalizable.h"

void PopupShopController::Register(Engine::ComponentRegistry& registry)
{
    using Self = PopupShopController;
    auto type = registry.Add<PopupShopController>("PopupShopController");
    BaseProperties(type)
        .Reference("btnFreeHints", &Self::_btnFreeHints)
        .Reference("gotHints", &Self::_gotHints);
}

namespace {
// Null for a missing button or an index past its labels, so callers need only test the result.
// Index 0 holds the GET or countdown text, index 1 the size of the gift.
TextLocalizable* Label(const ButtonExt* button, std::size_t index)
{
    return button && index < button->labels().size() ? button->labels()[index] : nullptr;
}
} // namespace

void PopupShopController::OnEnable()
{
    PopupSlideUpController::OnEnable();
    OnClick(_btnFreeHints, &PopupShopController::BtnFreeHintsPressed);
    // The day rolls over wherever midnight finds the game, and the gift comes back with it.
    GameSaves::OnDailyProgressChanged.Subscribe(*this, [this] { UpdateFreeHintsButton(); });
    if (AnalyticsManager* analytics = AnalyticsManager::Instance())
        analytics->LogGameOpenShop();
}

void PopupShopController::OnDisable()
{
    if (AnalyticsManager* analytics = AnalyticsManager::Instance())
        analytics->LogGameCloseShop();
    PopupSlideUpController::OnDisable();
}

void PopupShopController::InitializeContent(const PopupArgs& args)
{
    PopupSlideUpController::InitializeContent(args);
    UpdateFreeHintsButton();
    if (TextLocalizable* gift = Label(_btnFreeHints, 1))
        gift->SetText(giftText());
}

std::string PopupShopController::giftText() const
{
    const int hints = GameConstants::Instance().freeHintsValue();
    // 1 reads "1 Free Hint"; 0 and 3 both take the plural.
    return std::to_string(hints) + (hints == 1 ? " Free Hint" : " Free Hints");
}

std::string PopupShopController::buttonText() const
{
    const TextLocalizable* label = Label(_btnFreeHints, 0);
    return label ? label->text() : std::string();
}

void PopupShopController::Update()
{
    const GameSaves* game = SavesManager::gameSaves();
    // Nothing counts down before a claim, so the component sleeps and relies on
    // BtnFreeHintsPressed to wake it.
    if (!game || !game->freeHintsClaimed) {
        Sleep();
        return;
    }
    UpdateFreeHintsButton();
    // The countdown shows whole seconds; looking a few times a second keeps it on time.
    SleepFor(kCountdownCheckSeconds);
}

void PopupShopController::UpdateFreeHintsButton()
{
    GameSaves* game = SavesManager::gameSaves();
    if (!game)
        return;
    // Past midnight the day rolls over, and the gift is there again.
    if (game->dayTimestamp < TimeManager::Days())
        game->Validate();
    if (_btnFreeHints)
        _btnFreeHints->UpdateState(game->freeHintsClaimed ? ButtonExtState::Disabled : ButtonExtState::Normal);
    TextLocalizable* label = Label(_btnFreeHints, 0);
    if (!label)
        return;
    if (!game->freeHintsClaimed) {
        label->SetText("GET");
        return;
    }
    // The end of the saved day, in local seconds: day 20000 starts at 1728000000 and ends at
    // 1728086400, so at 1728082800 the label gets 3600 seconds. Widening comes before the
    // multiplication because the end of day 24855 no longer fits 32 bits.
    const std::int64_t midnight = std::int64_t(game->dayTimestamp) * 86400 + 86400;
    label->SetText(TimeManager::TimeToStringShort(static_cast<std::int32_t>(midnight - TimeManager::UnixLocalNow())));
}

void PopupShopController::BtnFreeHintsPressed()
{
    GameSaves* game = SavesManager::gameSaves();
    if (!game || game->freeHintsClaimed)
        return;
    const int hints = GameConstants::Instance().freeHintsValue();
    // Set before the hints are added, so whatever reacts to the new count already finds the gift
    // taken, and a second press stops at the check above.
    game->freeHintsClaimed = true;
    game->IncrementHints(hints);
    if (_gotHints)
        _gotHints->ShowGotHints(hints);
    if (AnalyticsManager* analytics = AnalyticsManager::Instance())
        analytics->LogGotItem(ItemType::hint, hints, ItemGetReason::free);
    UpdateFreeHintsButton();
    WakeUp();
}
