#include "game/screens/PopupUserProfileController.h"

#include "engine/CloneMap.h"
#include "engine/SceneObject.h"
#include "engine/templates/TemplateLibrary.h"
#include "engine/tween/Tweens.h"
#include "engine/ui/Label.h"
#include "game/progress/AvatarsData.h"
#include "game/progress/GameConstants.h"
#include "game/progress/SavesManager.h"
#include "game/screens/PopupUserProfileCell.h"
#include "game/screens/ScreenManager.h"
#include "game/screens/UserProgressController.h"

#include <algorithm>

void PopupUserProfileController::Register(Engine::ComponentRegistry& registry)
{
    using Self = PopupUserProfileController;
    auto type = registry.Add<PopupUserProfileController>("PopupUserProfileController");
    BaseProperties(type)
        .Reference<UserProgressController>("userProgress", [](Self& self, UserProgressController* header) { self._userProgress = header; })
        .Reference<Engine::Label>("lblDailyTaskValue", [](Self& self, Engine::Label* label) { self._lblDailyTaskValue = label; })
        .Reference<Engine::Label>("lblIqCurrent", [](Self& self, Engine::Label* label) { self._lblIqCurrent = label; })
        .Reference<Engine::Label>("lblIqNext", [](Self& self, Engine::Label* label) { self._lblIqNext = label; })
        .Reference<PopupUserProfileCell>("cellUserAvatar", [](Self& self, PopupUserProfileCell* cell) { self._cellUserAvatar = cell; })
        .Reference<Engine::RectTransform>("blockAvatars", [](Self& self, Engine::RectTransform* block) { self._blockAvatars = block; })
        .Field("gridColumns", &Self::_gridColumns)
        .Field("gridSpacing", &Self::_gridSpacing);
}

void PopupUserProfileController::RemapReferences(const Engine::CloneMap& map)
{
    PopupCrossfadeController::RemapReferences(map);
    map.Remap(_userProgress);
    map.Remap(_lblDailyTaskValue);
    map.Remap(_lblIqCurrent);
    map.Remap(_lblIqNext);
    map.Remap(_cellUserAvatar);
    map.Remap(_blockAvatars);
    for (PopupUserProfileCell*& cell : _avatarsList)
        map.Remap(cell);
}

PopupUserProfileController* PopupUserProfileController::Opened()
{
    ScreenManager* screens = ScreenManager::Instance();
    if (!screens)
        return nullptr;
    for (PopupController* popup : screens->popups())
        if (auto* profile = dynamic_cast<PopupUserProfileController*>(popup))
            return profile;
    return nullptr;
}

void PopupUserProfileController::OnEnable()
{
    PopupCrossfadeController::OnEnable();
    GameSaves::OnAvatarChanged.Subscribe(*this, [this] { UpdateCells(); });
}

std::string PopupUserProfileController::dailyTaskText() const
{
    const GameSaves* game = SavesManager::gameSaves();
    const int perPoint = GameConstants::Instance().levelsToNextIq();
    const int daily = game ? game->dailyLevels : 0;
    // The day's level at which the next IQ point comes.
    const int goal = perPoint > 0 ? perPoint * (daily / perPoint + 1) : 0;
    return std::to_string(daily) + "/" + std::to_string(goal);
}

std::string PopupUserProfileController::iqCurrentText() const
{
    const GameSaves* game = SavesManager::gameSaves();
    return game ? std::to_string(game->userIqLevel()) : std::string();
}

std::string PopupUserProfileController::iqNextText() const
{
    const GameSaves* game = SavesManager::gameSaves();
    return game ? std::to_string(static_cast<long long>(game->userIqLevel()) + 1) : std::string();
}

void PopupUserProfileController::InitializeContent(const PopupArgs& args)
{
    PopupCrossfadeController::InitializeContent(args);
    if (_lblDailyTaskValue)
        _lblDailyTaskValue->SetText(dailyTaskText());
    if (_lblIqCurrent)
        _lblIqCurrent->SetText(iqCurrentText());
    if (_lblIqNext)
        _lblIqNext->SetText(iqNextText());

    if (_blockAvatars) {
        _blockAvatarsOffsetY = _blockAvatars->anchoredPosition().y;
        const float hidden = _blockAvatarsOffsetY - _blockAvatars->rect().height - safeArea().bottom;
        _blockAvatars->SetAnchoredPosition({_blockAvatars->anchoredPosition().x, hidden});
    }
    if (!_cellUserAvatar)
        return;
    Engine::TemplateLibrary& templates = Engine::TemplateLibrary::Current();
    _avatarsList.reserve(32);
    for (const AvatarInfo& info : AvatarsData::Instance().avatarsList()) {
        PopupUserProfileCell* cell = _avatarsList.empty()
                                         ? _cellUserAvatar
                                         : templates.Instantiate(_cellUserAvatar->gameObject(), _cellUserAvatar->gameObject().parent())
                                               .GetComponent<PopupUserProfileCell>();
        PlaceInGrid(*cell, _avatarsList.size());
        cell->Initialize(info);
        _avatarsList.push_back(cell);
    }
}

void PopupUserProfileController::PlaceInGrid(PopupUserProfileCell& cell, std::size_t index) const
{
    const Engine::RectTransform& first = _cellUserAvatar->rectTransform();
    const std::size_t columns = static_cast<std::size_t>(std::max(1, _gridColumns));
    const Engine::Vector2 step{first.sizeDelta().x + _gridSpacing, first.sizeDelta().y + _gridSpacing};
    const Engine::Vector2 origin = first.anchoredPosition();
    cell.rectTransform().SetAnchoredPosition({origin.x + step.x * static_cast<float>(index % columns),
                                              origin.y - step.y * static_cast<float>(index / columns)});
}

void PopupUserProfileController::HideContent(bool hide)
{
    PopupCrossfadeController::HideContent(hide);
    if (!hide && _blockAvatars)
        Engine::Tweens::AnchorPosY(*_blockAvatars, _blockAvatarsOffsetY, kGridRiseTime);
}

void PopupUserProfileController::UpdateCells()
{
    for (PopupUserProfileCell* cell : _avatarsList)
        cell->UpdateState();
}
