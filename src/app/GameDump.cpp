/*
 * Reads the live game objects through their const getters and turns what they show into JSON,
 * afresh on each call. The screen functions start from the ScreenManager: Active picks the active
 * screen if it has the wanted type, and the function then walks from that screen to its session,
 * board or header. Popups walks the open popups instead and hands the larger ones to helpers.
 * Device and Look ask the runtime for the controllers themselves. When the object a function
 * starts from is absent, the answer is null, or an empty list for Popups, so a dump can be taken
 * at any moment.
 */
#include "app/GameDump.h"

#include "app/BoardPreview.h"
#include "app/ChallengesDump.h"

#include "engine/Runtime.h"
#include "engine/ui/Label.h"
#include "game/device/HapticController.h"
#include "game/device/MusicController.h"
#include "game/device/SoundController.h"
#include "game/level/LevelSession.h"
#include "game/progress/SavesManager.h"
#include "game/puzzle/HintOverlay.h"
#include "game/puzzle/Keyboard.h"
#include "game/puzzle/KeyboardKey.h"
#include "game/puzzle/Playfield.h"
#include "game/puzzle/PlayfieldCell.h"
#include "game/puzzle/TutorialArrowController.h"
#include "game/puzzle/TutorialBubble.h"
#include "game/puzzle/TutorialHand.h"
#include "game/puzzle/TutorialOverlay.h"
#include "game/screens/AvatarController.h"
#include "game/screens/BlockMistakesController.h"
#include "game/screens/PopupAlertMessageController.h"
#include "game/screens/PopupHowToPlayController.h"
#include "game/screens/PopupLevelCompletedController.h"
#include "game/screens/PopupMoreLivesController.h"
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
#include "game/device/SystemAppearance.h"
#include "game/screens/ThemeManager.h"
#include "game/ui/ButtonExt.h"
#include "game/ui/SwitcherController.h"
#include "game/ui/TextLocalizable.h"

#include <cmath>

namespace {
// Found, never made: a dump changes nothing.
const ScreenManager* Screens() { return Engine::Runtime::Current().FindObjectOfType<ScreenManager>(); }

// Builds the "profile" part of a popup's entry. What the cell draws (selected, badge) comes from
// the cell, while "locked" is asked of the saves by avatar id, so the two sources can be compared
// in one dump.
nlohmann::json Profile(const PopupUserProfileController& profile)
{
    nlohmann::json cells = nlohmann::json::array();
    for (const PopupUserProfileCell* cell : profile.avatarsList()) {
        // Indexed by the badge's enum value, so the names must stay in the enum's order: value 1
        // gives "video". A new badge value needs a name here too, or the lookup runs past the
        // array.
        static constexpr const char* kBadges[] = {"none", "video", "iq"};
        const GameSaves* game = SavesManager::gameSaves();
        // With no saves loaded each avatar counts as locked; the test for null must come first, as
        // the second half dereferences the saves.
        cells.push_back({{"id", cell->avatarInfo().id},
                         {"locked", !game || !game->IsAvatarUnlocked(cell->avatarInfo().id)},
                         {"selected", cell->selected()},
                         {"badge", kBadges[static_cast<int>(cell->badge())]},
                         {"badgeText", cell->badgeText()}});
    }
    return {{"dailyTask", profile.dailyTaskText()}, {"iq", profile.iqCurrentText()}, {"iqNext", profile.iqNextText()}, {"cells", cells}};
}

// Builds the "settings" part of a popup's entry: switch positions, the choices shown, and which
// rows and buttons are visible.
nlohmann::json Settings(const PopupSettingsController& settings)
{
    // A missing switcher becomes null, which a reader can tell from false, a switcher that is
    // there but off. Both arms are wrapped in json because the conditional needs one common type.
    auto on = [](const SwitcherController* switcher) { return switcher ? nlohmann::json(switcher->state()) : nlohmann::json(); };
    return {{"switches",
             {{"sound", on(settings.soundSwitcher())},
              {"music", on(settings.musicSwitcher())},
              {"haptic", on(settings.hapticSwitcher())},
              {"notifications", on(settings.notificationsSwitcher())},
              {"reduceMotion", on(settings.reduceMotionSwitcher())}}},
            {"choices", {{"theme", settings.themeShown()}, {"textSize", settings.textSizeShown()}}},
            {"rows", {{"music", settings.musicRowShown()}, {"haptic", settings.hapticRowShown()}}},
            {"actionButtons", settings.actionButtonsShown()}};
}

// Returns one object per block, in the popup's order, each with its rows in cell order. The rows
// are arrays and not keyed by text, so two rows with the same text both survive.
nlohmann::json Statistics(const PopupStatisticsController& statistics)
{
    nlohmann::json blocks = nlohmann::json::array();
    for (const PopupStatisticsBlock* block : statistics.blocks()) {
        nlohmann::json rows = nlohmann::json::array();
        for (const PopupStatisticsCell* cell : block->cells())
            rows.push_back({{"text", cell->text()}, {"value", cell->value()}});
        // The row list is built anew in each pass, so it can be moved out here without a copy.
        blocks.push_back({{"header", block->header()}, {"rows", std::move(rows)}});
    }
    return blocks;
}

// Gives the active screen as a T, or null when there is no manager, no active screen or a screen
// of another type. Callers rely on that one null test to know which screen is up.
template <class T> T* Active()
{
    // dynamic_cast of a null pointer yields null, so a manager without an active screen needs no
    // test of its own.
    const ScreenManager* screens = Screens();
    return screens ? dynamic_cast<T*>(screens->activeScreen()) : nullptr;
}
} // namespace

// A manager that exists but has not opened a screen yet reports Undefined, and that gives null
// just as a missing manager does.
nlohmann::json GameDump::Screen()
{
    const ScreenManager* screens = Screens();
    // The leading :: is needed: inside this class the plain name GameScreen means the member
    // function, which hides the enum.
    if (!screens || screens->activeScreenType() == ::GameScreen::Undefined)
        return nullptr;
    return std::string(NameOf(screens->activeScreenType()));
}

// Without a manager the result is an empty array and not null, so a reader can loop over it
// without a test. Each popup gets the common keys first, then those of its concrete type.
nlohmann::json GameDump::Popups()
{
    nlohmann::json list = nlohmann::json::array();
    const ScreenManager* screens = Screens();
    if (!screens)
        return list;
    for (const PopupController* popup : screens->popups()) {
        nlohmann::json entry = {{"type", NameOf(popup->popupType())}, {"sortingOrder", popup->sortingOrder()}};
        // The casts below are separate tests on one entry, not a chain. Types that match none of
        // them keep just "type" and "sortingOrder". Several types write "header" and "message", so
        // a reader should look at "type" to know whose text it is.
        if (const auto* completed = dynamic_cast<const PopupLevelCompletedController*>(popup)) {
            entry["header"] = completed->header();
            entry["subtitle"] = completed->subtitle();
            entry["quote"] = completed->quote();
            entry["quoteMark"] = completed->quoteMark();
        }
        if (const auto* alert = dynamic_cast<const PopupAlertMessageController*>(popup)) {
            entry["header"] = alert->header();
            entry["message"] = alert->message();
        }
        if (const auto* lives = dynamic_cast<const PopupMoreLivesController*>(popup)) {
            entry["header"] = lives->header();
            entry["message"] = lives->message();
        }
        if (const auto* revive = dynamic_cast<const PopupReviveController*>(popup))
            entry["videoIcon"] = revive->videoIconShown();
        // "next" has three states: null while the button is hidden, "waiting" when it is shown but
        // cannot be pressed yet, "ready" when it can. "page" and "dots" are read from separate
        // getters, so a dump shows when they disagree.
        if (const auto* rules = dynamic_cast<const PopupHowToPlayController*>(popup))
            entry["pager"] = {{"page", rules->currentPage()},
                              {"dots", rules->dotsPage()},
                              {"next", rules->nextShown() ? nlohmann::json(rules->nextInteractable() ? "ready" : "waiting") : nlohmann::json(nullptr)},
                              {"gotIt", rules->closeBigShown()}};
        // The labels are a bare list of strings, which nlohmann turns into an array; their order
        // is the only thing that tells them apart, so add new ones at the end.
        if (const auto* cheats = dynamic_cast<const PopupCheatMenuController*>(popup))
            entry["debugMenu"] = {{"labels", {cheats->fpsText(), cheats->adsText(), cheats->vfxText(), cheats->hudText(), cheats->restartLevelText()}},
                                  {"completeLevel", cheats->completeLevelEnabled()}};
        // A shop without its button reports "enabled" as false, the same as a disabled button.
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

// The header belongs to the main screen, so `main` is known to be non-null once `header` is, and
// the code below uses it without another test.
nlohmann::json GameDump::Header()
{
    const ScreenMainController* main = Active<ScreenMainController>();
    const UserProgressController* header = main ? main->userProgress() : nullptr;
    if (!header)
        return nullptr;
    // The ring is rounded to thousandths to keep tiny float differences out of the dump: 0.66667
    // becomes 666.67, then 667, then about 0.667. Without an avatar controller "avatar" is an
    // empty string, not null.
    nlohmann::json dump = {{"lives", header->livesText()},
                           {"timer", header->timerText()},
                           {"iq", header->userIq()},
                           {"ring", std::round(header->ringValue() * 1000.0f) / 1000.0f},
                           {"avatar", header->avatarController() ? header->avatarController()->characterId() : std::string()}};
    // The "play" key is left out altogether when the screen has no start button, so a reader must
    // test for it.
    if (const ButtonExt* play = main->btnStart()) {
        nlohmann::json labels = nlohmann::json::array();
        // A missing label still adds an empty string, which keeps the other labels at their own
        // index.
        for (const TextLocalizable* label : play->labels())
            labels.push_back(label ? label->text() : std::string());
        dump["play"] = {{"labels", std::move(labels)}, {"enabled", play->state() != ButtonExtState::Disabled}};
    }
    return dump;
}

// Follows the chain from screen to session to gameplay saves, each step passing a null on, and
// tests the result once.
nlohmann::json GameDump::GameScreen()
{
    const ScreenGameController* game = Active<ScreenGameController>();
    const GameSaves* saves = SavesManager::gameSaves();
    const LevelSession* session = game ? game->session() : nullptr;
    const GameplaySaves* gameplay = session ? session->gameplay() : nullptr;
    // Each pointer that the dump dereferences without a test is checked here: the level data for
    // its name, the saves for the hints and the gameplay for the time. Add to this line when a new
    // field needs another object.
    if (!game || !game->levelData() || !saves || !gameplay)
        return nullptr;
    const BlockMistakesController* mistakes = game->mistakes();
    // "mistakesShown" is what the player sees: with the counter missing or inactive it is 0,
    // whatever value the counter holds. Time is rounded to hundredths, so 12.346 s is given as
    // about 12.35.
    return {{"level", game->levelNumber()},
            {"played", ChallengesDump::Played()},
            {"title", game->title()},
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
    // The explicit json(nullptr) gives both arms of the conditional a type they share; a bare
    // nullptr would not say which type is meant.
    return board ? BoardPreview::Dump(*board) : nlohmann::json(nullptr);
}

namespace {
// What a hand points at: a key ("key H"), a cell ("cell 7") or the play button ("Play").
nlohmann::json HandTarget(const TutorialHand* hand, const Playfield* board, const ButtonExt* play)
{
    // The target is only a point, so its name is found by comparing it with the places it could
    // mean: the play button, then the keys, then the cells. The first match wins. The caller
    // passes null for what its screen does not have, and that step is skipped.
    if (!hand)
        return nullptr;
    const Engine::Vector2 at = hand->target();
    // Both axes must differ by less than one unit, which absorbs float error. A target at x 100.4
    // matches a place at 101 (0.6 apart) but not one at 102 (1.6 apart).
    auto near = [at](Engine::Vector2 p) { return std::abs(p.x - at.x) < 1.0f && std::abs(p.y - at.y) < 1.0f; };
    if (play) {
        // The button's centre is in its own local space and must be transformed before it can be
        // compared with the target.
        const Engine::RectTransform& button = play->rectTransform();
        if (near(button.TransformPoint(button.rect().center())))
            return "Play";
    }
    // The layout lists characters, and one may have no key; GetKey is asked first so that a
    // position is read only for a key that exists.
    if (const Keyboard* keyboard = board ? board->keyboard() : nullptr)
        for (const auto& line : keyboard->characters())
            for (const std::string& key : line)
                if (keyboard->GetKey(key) && near(keyboard->GetKeyPosition(key)))
                    return "key " + key;
    // The number is the index in the board's cell list, counted from 0.
    if (board)
        for (std::size_t k = 0; k < board->cells().size(); ++k)
            if (near(board->cells()[k]->rectTransform().position()))
                return "cell " + std::to_string(k);
    // Nothing matched, so the raw point is given in whole units, which still shows where the hand
    // is.
    return nlohmann::json{{"x", std::round(at.x)}, {"y", std::round(at.y)}};
}

// Needs a non-null lesson; Tutorial tests that before the call. Each copied cell is named by its
// index, row by row: with a size whose first value is 5, the cell at i 2, j 3 is 2 * 5 + 3 = 13.
nlohmann::json Lesson(const char* name, const TutorialOverlay* lesson, const Playfield& board)
{
    nlohmann::json copies = nlohmann::json::array();
    for (const PlayfieldCell* copy : lesson->cellCopies())
        copies.push_back({{"cell", copy->i() * board.GetPlayfieldSize().first + copy->j()}, {"button", copy->isTutorialLockersButton}});
    return {{"name", name}, {"text", lesson->text()}, {"focuses", lesson->focusCount()}, {"cells", std::move(copies)}};
}
} // namespace

// Fills in one object step by step, depending on the active screen. The main screen offers just a
// hand and an overlay; the game screen adds the bubble, the arrows, the lessons and the keys.
nlohmann::json GameDump::Tutorial()
{
    const GameSaves* saves = SavesManager::gameSaves();
    if (!saves)
        return nullptr;
    // These keys are set up front so that the early returns below give the same shape, with nulls
    // and an empty list where nothing is shown. "keys" is the exception: it appears only when the
    // board has a keyboard.
    nlohmann::json dump = {{"state", static_cast<int>(saves->tutorialState)},
                           {"step", std::string(TutorialStateName(saves->tutorialState))},
                           {"bubble", nullptr},
                           {"hand", nullptr},
                           {"arrows", nlohmann::json::array()},
                           {"overlay", nullptr}};
    if (const ScreenMainController* main = Active<ScreenMainController>()) {
        // There is no board here, so the hand can match only the play button; otherwise its
        // coordinates are given.
        dump["hand"] = HandTarget(main->tutorialHand(), nullptr, main->btnStart());
        if (main->tutorialOverlayShown())
            dump["overlay"] = {{"name", "PlayButton"}};
        return dump;
    }
    const ScreenGameController* game = Active<ScreenGameController>();
    const Playfield* board = game ? game->playfield() : nullptr;
    // Cells, keys and arrows are read only from a built board; before that just the state and step
    // are filled in.
    if (!board || !board->built())
        return dump;
    if (const TutorialBubble* bubble = board->tutorialBubble())
        dump["bubble"] = bubble->text();
    dump["hand"] = HandTarget(board->tutorialHand(), board, nullptr);
    // Paired with tutorialArrows() by index, so the names must keep its order and there must be at
    // least as many names as arrows.
    const char* names[] = {"1", "2", "3", "additional"};
    const auto arrows = board->tutorialArrows();
    // Missing and inactive arrows are skipped, so the list may have gaps: "1" and "3" can stand
    // without "2".
    for (std::size_t k = 0; k < arrows.size(); ++k)
        if (arrows[k] && arrows[k]->gameObject().activeInHierarchy())
            dump["arrows"].push_back({{"arrow", names[k]}, {"variant", arrows[k]->variant()}, {"width", arrows[k]->width()}});
    const std::pair<const char*, const TutorialOverlay*> lessons[] = {{"Mistakes", game->tutorialOverlayMistakes()},
                                                                     {"Lockers", game->tutorialOverlayLockers()},
                                                                     {"HiddenLetters", game->tutorialOverlayHiddenLetters()}};
    // There is one "overlay" slot; if two lessons were shown at once, the later one in the list
    // would replace the earlier.
    for (const auto& [name, lesson] : lessons)
        if (lesson && lesson->shown())
            dump["overlay"] = Lesson(name, lesson, *board);
    // The two lists are independent, since looks and behaviour are separate flags: a key may be
    // drawn as enabled and yet not type, or the reverse. "arrows" inside "keys" means the
    // navigation keys, not the tutorial arrows above.
    if (const Keyboard* keyboard = board->keyboard()) {
        nlohmann::json enabled = nlohmann::json::array(), typable = nlohmann::json::array();
        for (const auto& line : keyboard->characters())
            for (const std::string& value : line)
                if (const KeyboardKey* key = keyboard->GetKey(value)) {
                    if (!key->disabled())
                        enabled.push_back(value);
                    if (key->typable())
                        typable.push_back(value);
                }
        dump["keys"] = {{"enabled", std::move(enabled)}, {"typable", std::move(typable)}, {"arrows", keyboard->navigationKeysEnabled()}};
    }
    return dump;
}

// "theme" is the player's choice and "shown" what is on screen; they can differ, for instance when
// the choice is "system" and the screen is "dark".
nlohmann::json GameDump::Look()
{
    const ThemeManager* themes = Engine::Runtime::Current().FindObjectOfType<ThemeManager>();
    // The settings are tested as well as the manager, so nothing is asked of the theme before they
    // are loaded.
    if (!themes || !SavesManager::settingsSaves())
        return nullptr;
    using Theme = ThemeManager::Theme;
    // Whatever is neither Light nor Dark is named "system", so a new theme value would need its
    // own case here.
    const auto name = [](Theme theme) { return theme == Theme::Light ? "light" : theme == Theme::Dark ? "dark" : "system"; };
    const ThemeManager::TextSize size = themes->textSize();
    return {{"theme", name(themes->theme())},
            {"shown", name(themes->shownTheme())},
            {"textSize", size == ThemeManager::TextSize::Large ? "large" : size == ThemeManager::TextSize::Larger ? "larger" : "normal"},
            {"textScale", Engine::Runtime::Current().screen().textScale()}};
}

// Each lookup stands alone: one missing controller makes its own field null and leaves the others
// filled in.
nlohmann::json GameDump::Device()
{
    // Found, not made: a dump taken before the game started must not start them.
    const Engine::Runtime& runtime = Engine::Runtime::Current();
    const auto* sounds = runtime.FindObjectOfType<SoundController>();
    const auto* music = runtime.FindObjectOfType<MusicController>();
    const auto* haptics = runtime.FindObjectOfType<HapticController>();
    const auto* notifications = runtime.FindObjectOfType<NotificationsManager>();
    const auto* appearance = runtime.FindObjectOfType<SystemAppearance>();
    // Takes a reference, so it may be called only after the null test; a scheme other than Dark is
    // reported as "light".
    const auto scheme = [](const SystemAppearance& followed) {
        return followed.colorScheme() == SystemAppearance::ColorScheme::Dark ? "dark" : "light";
    };
    return {{"soundMuted", sounds ? nlohmann::json(sounds->isMuted()) : nlohmann::json()},
            {"musicMuted", music ? nlohmann::json(music->isMuted()) : nlohmann::json()},
            {"hapticMuted", haptics ? nlohmann::json(haptics->isMuted()) : nlohmann::json()},
            {"notificationsAllowed", notifications ? nlohmann::json(notifications->notificationsEnabled()) : nlohmann::json()},
            {"colorScheme", appearance ? nlohmann::json(scheme(*appearance)) : nlohmann::json()}};
}
