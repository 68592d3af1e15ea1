#include "game/screens/HouseAdLinks.h"

#include "engine/Logger.h"
#include "game/ads/AdsManager.h"
#include "game/screens/ScreenGameController.h"
#include "game/screens/ScreenMainController.h"
#include "game/screens/ScreenManager.h"
#include "game/ui/ButtonExt.h"

namespace {

// The button is there for the player to press now.
bool Pressable(const ButtonExt* button)
{
    return button && button->gameObject().activeInHierarchy() && button->state() != ButtonExtState::Disabled;
}

} // namespace

void HouseAdLinks::Open(const std::string& link)
{
    if (link != kHint && link != kAvatars && link != kPlay) {
        Engine::Logger::Warning("[HouseAdLinks] an advert leads to '" + link + "', a place the game does not have");
        return;
    }
    ScreenManager* screens = ScreenManager::Instance();
    const AdsManager* ads = AdsManager::Instance();
    // Whatever covers the screen is answered first.
    if (!screens || screens->hasPopupOnScreen() || (ads && ads->isFullScreenAdsShowing()))
        return;
    if (link == kAvatars) {
        screens->ShowUserProfile();
        return;
    }
    auto* level = dynamic_cast<ScreenGameController*>(screens->activeScreen());
    auto* main = dynamic_cast<ScreenMainController*>(screens->activeScreen());
    // Outside a level, the hint tool is in the next one.
    if (main && Pressable(main->btnStart()))
        main->BtnStartPressed();
    else if (level && link == kHint && !level->inputBlocked() && !level->tutorialOverlayVisible() && Pressable(level->btnUseHint()))
        level->BtnUseHintPressed();
}
