/*
 * Fills the profile popup from the current save and builds its grid of avatars. InitializeContent
 * writes the three texts, drops the avatar block out of sight and places a cell for each avatar of
 * AvatarsData. HideContent(false) then tweens the block back to the height InitializeContent
 * recorded, so it has to come after it. Later changes build nothing: the events subscribed to in
 * OnEnable lead to UpdateCells, which refreshes the cells already in the list.
 */
#include "game/screens/PopupUserProfileController.h"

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
    CrossfadeProperties(type)
        .Reference("userProgress", &Self::_userProgress)
        .Reference("lblDailyTaskValue", &Self::_lblDailyTaskValue)
        .Reference("lblIqCurrent", &Self::_lblIqCurrent)
        .Reference("lblIqNext", &Self::_lblIqNext)
        .Reference("cellUserAvatar", &Self::_cellUserAvatar)
        .Reference("blockAvatars", &Self::_blockAvatars)
        .Field("gridColumns", &Self::_gridColumns)
        .Field("gridSpacing", &Self::_gridSpacing)
        .Remapped(&Self::_avatarsList);
}

void PopupUserProfileController::OnEnable()
{
    PopupCrossfadeController::OnEnable();
    GameSaves::OnAvatarChanged.Subscribe(*this, [this] { UpdateCells(); });
    // Not once it is closing: the grid as it was goes.
    PopupUserProfileCell::OnAvatarValueIncreased.Subscribe(*this, [this] {
        if (!closed())
            UpdateCells();
    });
}

// Shows the day's levels against the next multiple of levelsToNextIq. With 5 levels to a point, 7
// played gives 5 * (7 / 5 + 1) = "7/10", and exactly 10 played already aims at 15. A setting of
// zero or less gives a goal of 0 and avoids the division.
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
    // The widening comes before the addition, so a level at the top of int's range still gets its
    // true successor.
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
        // The resting height is saved before the block moves, because HideContent needs it as its
        // target. With a rest of 400, a height of 900 and a bottom inset of 34, the block starts
        // at -534.
        _blockAvatarsOffsetY = _blockAvatars->anchoredPosition().y;
        const float hidden = _blockAvatarsOffsetY - _blockAvatars->rect().height - safeArea().bottom;
        _blockAvatars->SetAnchoredPosition({_blockAvatars->anchoredPosition().x, hidden});
    }
    if (!_cellUserAvatar)
        return;
    Engine::TemplateLibrary& templates = Engine::TemplateLibrary::Current();
    _avatarsList.reserve(32);
    for (const AvatarInfo& info : AvatarsData::Instance().avatarsList()) {
        // The first avatar takes the template cell itself and the others take copies under the
        // same parent, so no spare template is left over in the grid.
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
    // At least one column keeps the modulo and the division from a zero divisor. With 4 columns,
    // index 5 lands in column 1 of row 1: one step right of the template and one step down. Index
    // 0 gets the template's own place, so placing it does not shift the origin for the rest.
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
