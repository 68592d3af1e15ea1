#pragma once

#include "game/screens/PopupCrossfadeController.h"

#include <vector>

namespace Engine {
class Label;
class RectTransform;
} // namespace Engine

class PopupUserProfileCell;
class UserProgressController;

// The player's page: the header, the day's task towards the next IQ point and
// the grid of avatars to choose or unlock. The grid rises into place as the
// page is revealed.
class PopupUserProfileController : public Engine::ComponentOf<PopupUserProfileController, PopupCrossfadeController> {
public:
    static constexpr float kGridRiseTime = 0.2f;

    static void Register(Engine::ComponentRegistry& registry);

    const std::vector<PopupUserProfileCell*>& avatarsList() const { return _avatarsList; }
    std::string dailyTaskText() const;
    std::string iqCurrentText() const;
    std::string iqNextText() const;
    void UpdateCells();

    void InitializeContent(const PopupArgs& args) override;
    void HideContent(bool hide) override;

    void OnEnable() override;

private:
    void PlaceInGrid(PopupUserProfileCell& cell, std::size_t index) const;

    UserProgressController* _userProgress = nullptr;
    Engine::Label* _lblDailyTaskValue = nullptr;
    Engine::Label* _lblIqCurrent = nullptr;
    Engine::Label* _lblIqNext = nullptr;
    PopupUserProfileCell* _cellUserAvatar = nullptr;
    Engine::RectTransform* _blockAvatars = nullptr;
    std::vector<PopupUserProfileCell*> _avatarsList;
    float _blockAvatarsOffsetY = 0.0f;
    // The copies go into rows of this many cells, from the template cell's place rightwards and down.
    int _gridColumns = 4;
    float _gridSpacing = 0.0f;
};
