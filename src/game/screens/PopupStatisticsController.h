#pragma once

#include "game/screens/PopupSlideUpController.h"

#include <string>
#include <vector>

class PopupStatisticsBlock;

// The player's counters in titled blocks of rows, each block a copy of the
// hidden template block.
class PopupStatisticsController : public Engine::ComponentOf<PopupStatisticsController, PopupSlideUpController> {
public:
    static void Register(Engine::ComponentRegistry& registry);

    // A shown copy of the template block, titled; none without a template block.
    PopupStatisticsBlock* CreateNewBlock(const std::string& header);
    const std::vector<PopupStatisticsBlock*>& blocks() const { return _blocks; }

    void InitializeContent(const PopupArgs& args) override;

private:
    PopupStatisticsBlock* _templateBlock = nullptr;
    std::vector<PopupStatisticsBlock*> _blocks;
    // Icons of the icon font, one per kind of row.
    std::string _spriteIqLevel = "iq";
    std::string _spriteLevelsCompleted = "levels";
    std::string _spriteFirstTryWins = "trophy";
    std::string _spriteWordsSolved = "words";
    std::string _spriteLettersSolved = "letters";
    std::string _spriteDaysCompleted = "day";
    std::string _spriteMonthsCompleted = "month";
    std::string _spriteEventLevelsCompleted = "event";
    std::string _spriteEventChaptersCompleted = "chapter";
    std::string _spriteCurrentWinStreak = "streak";
    std::string _spriteLongestWinStreak = "bestStreak";
};
