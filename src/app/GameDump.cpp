#include "app/GameDump.h"

#include "app/BoardPreview.h"

#include "engine/Runtime.h"
#include "engine/ui/Label.h"
#include "game/device/HapticController.h"
#include "game/device/MusicController.h"
#include "game/device/SoundController.h"
#include "game/progress/SavesManager.h"
#include "game/puzzle/HintOverlay.h"
#include "game/puzzle/Playfield.h"
#include "game/screens/AvatarController.h"
#include "game/screens/BlockMistakesController.h"
#include "game/screens/PopupAlertMessageController.h"
#include "game/screens/PopupLevelCompletedController.h"
#include "game/screens/PopupReviveController.h"
#include "game/screens/PopupCheatMenuController.h"
#include "game/screens/PopupSettingsController.h"
#include "game/screens/PopupShopController.h"
#include "game/screens/PopupStatisticsBlock.h"
#include "game/screens/PopupStatisticsCell.h"
#include "game/screens/PopupStatisticsController.h"
#include "game/screens/PopupUserProfileCell.h"
#include "game/screens/PopupUserProfileController.h"
#include "game/screens/ScreenGameController.h"
#include "game/screens/ScreenMainController.h"
#include "game/screens/ScreenManager.h"
#include "game/screens/UserProgressController.h"
#include "game/device/HapticController.h"
#include "game/device/MusicController.h"
#include "game/device/NotificationsManager.h"
#include "game/device/SoundController.h"
#include "game/ui/ButtonExt.h"
#include "game/ui/SwitcherController.h"
#include "game/ui/TextLocalizable.h"

#include <cmath>

namespace {
// Found, never made: a dump changes nothing.
const ScreenManager* Screens() { return Engine::Runtime::Current().FindObjectOfType<ScreenManager>(); }

nlohmann::json Profile(const PopupUserProfileController& profile)
{
    nlohmann::json cells = nlohmann::json::array();
    for (const PopupUserProfileCell* cell : profile.avatarsList()) {
        static constexpr const char* kBadges[] = {"none", "video", "iq"};
        const GameSaves* game = SavesManager::gameSaves();
        cells.push_back({{"id", cell->avatarInfo().id},
                         {"locked", !game || !game->IsAvatarUnlocked(cell->avatarInfo().id)},
                         {"selected", cell->selected()},
                         {"badge", kBadges[static_cast<int>(cell->badge())]},
                         {"badgeText", cell->badgeText()}});
    }
    return {{"dailyTask", profile.dailyTaskText()}, {"iq", profile.iqCurrentText()}, {"iqNext", profile.iqNextText()}, {"cells", cells}};
}

nlohmann::json Settings(const PopupSettingsController& settings)
{
    auto on = [](const SwitcherController* switcher) { return switcher ? nlohmann::json(switcher->state()) : nlohmann::json(); };
    return {{"switches",
             {{"sound", on(settings.soundSwitcher())},
              {"music", on(settings.musicSwitcher())},
              {"haptic", on(settings.hapticSwitcher())},
              {"notifications", on(settings.notificationsSwitcher())}}},
            {"rows", {{"music", settings.musicRowShown()}, {"haptic", settings.hapticRowShown()}}},
            {"actionButtons", settings.actionButtonsShown()}};
}

nlohmann::json Statistics(const PopupStatisticsController& statistics)
{
    nlohmann::json blocks = nlohmann::json::array();
    for (const PopupStatisticsBlock* block : statistics.blocks()) {
        nlohmann::json rows = nlohmann::json::array();
        for (const PopupStatisticsCell* cell : block->cells())
            rows.push_back({{"text", cell->text()}, {"value", cell->value()}});
        blocks.push_back({{"header", block->header()}, {"rows", std::move(rows)}});
    }
    return blocks;
}

template <class T> T* Active()
{
    const ScreenManager* screens = Screens();
    return screens ? dynamic_cast<T*>(screens->activeScreen()) : nullptr;
}
} // namespace

nlohmann::json GameDump::Screen()
{
    const ScreenManager* screens = Screens();
    if (!screens || screens->activeScreenType() == ::GameScreen::Undefined)
        return nullptr;
    return std::string(NameOf(screens->activeScreenType()));
}

nlohmann::json GameDump::Popups()
{
    nlohmann::json list = nlohmann::json::array();
    const ScreenManager* screens = Screens();
    if (!screens)
        return list;
    for (const PopupController* popup : screens->popups()) {
        nlohmann::json entry = {{"type", NameOf(popup->popupType())}, {"sortingOrder", popup->sortingOrder()}};
        if (const auto* completed = dynamic_cast<const PopupLevelCompletedController*>(popup))
            entry["header"] = completed->header();
        if (const auto* alert = dynamic_cast<const PopupAlertMessageController*>(popup)) {
            entry["header"] = alert->header();
            entry["message"] = alert->message();
        }
        if (const auto* revive = dynamic_cast<const PopupReviveController*>(popup))
            entry["videoIcon"] = revive->videoIconShown();
        if (const auto* cheats = dynamic_cast<const PopupCheatMenuController*>(popup))
            entry["debugMenu"] = {{"labels", {cheats->fpsText(), cheats->adsText(), cheats->vfxText(), cheats->hudText(), cheats->restartLevelText()}},
                                  {"completeLevel", cheats->completeLevelEnabled()}};
        if (const auto* shop = dynamic_cast<const PopupShopController*>(popup))
            entry["shop"] = {{"button", shop->buttonText()},
                             {"enabled", shop->btnFreeHints() && shop->btnFreeHints()->state() != ButtonExtState::Disabled},
                             {"gift", shop->giftText()}};
        if (const auto* statistics = dynamic_cast<const PopupStatisticsController*>(popup))
            entry["blocks"] = Statistics(*statistics);
        if (const auto* settings = dynamic_cast<const PopupSettingsController*>(popup))
            entry["settings"] = Settings(*settings);
        if (const auto* profile = dynamic_cast<const PopupUserProfileController*>(popup))
            entry["profile"] = Profile(*profile);
        list.push_back(std::move(entry));
    }
    return list;
}

nlohmann::json GameDump::Header()
{
    const ScreenMainController* main = Active<ScreenMainController>();
    const UserProgressController* header = main ? main->userProgress() : nullptr;
    if (!header)
        return nullptr;
    nlohmann::json dump = {{"lives", header->livesText()},
                           {"timer", header->timerText()},
                           {"iq", header->userIq()},
                           {"ring", std::round(header->ringValue() * 1000.0f) / 1000.0f},
                           {"avatar", header->avatarController() ? header->avatarController()->characterId() : std::string()}};
    if (const ButtonExt* play = main->btnStart()) {
        nlohmann::json labels = nlohmann::json::array();
        for (const TextLocalizable* label : play->labels())
            labels.push_back(label ? label->text() : std::string());
        dump["play"] = {{"labels", std::move(labels)}, {"enabled", play->state() != ButtonExtState::Disabled}};
    }
    return dump;
}

nlohmann::json GameDump::GameScreen()
{
    const ScreenGameController* game = Active<ScreenGameController>();
    const GameSaves* saves = SavesManager::gameSaves();
    const GameplaySaves* gameplay = SavesManager::gameplaySaves();
    if (!game || !game->levelData() || !saves || !gameplay)
        return nullptr;
    const BlockMistakesController* mistakes = game->mistakes();
    return {{"level", game->levelNumber()},
            {"levelName", game->levelData()->name},
            {"mistakesShown", mistakes && mistakes->gameObject().activeInHierarchy() ? mistakes->value() : 0},
            {"hints", saves->hintsCount},
            {"time", std::round(gameplay->time * 100.0f) / 100.0f},
            {"inputBlocked", game->inputBlocked()},
            {"hintOverlay", game->hintOverlay() && game->hintOverlay()->shown()}};
}

nlohmann::json GameDump::Board()
{
    const ScreenGameController* game = Active<ScreenGameController>();
    const Playfield* board = game ? game->playfield() : nullptr;
    return board ? BoardPreview::Dump(*board) : nlohmann::json(nullptr);
}

nlohmann::json GameDump::Device()
{
    // Found, not made: a dump taken before the game started must not start them.
    const Engine::Runtime& runtime = Engine::Runtime::Current();
    const auto* sounds = runtime.FindObjectOfType<SoundController>();
    const auto* music = runtime.FindObjectOfType<MusicController>();
    const auto* haptics = runtime.FindObjectOfType<HapticController>();
    const auto* notifications = runtime.FindObjectOfType<NotificationsManager>();
    return {{"soundMuted", sounds ? nlohmann::json(sounds->isMuted()) : nlohmann::json()},
            {"musicMuted", music ? nlohmann::json(music->isMuted()) : nlohmann::json()},
            {"hapticMuted", haptics ? nlohmann::json(haptics->isMuted()) : nlohmann::json()},
            {"notificationsAllowed", notifications ? nlohmann::json(notifications->notificationsEnabled()) : nlohmann::json()}};
}
