#pragma once

#include "game/screens/BtnEvent.h"

// The main screen's card for the daily challenge: today's date (and the streak from two
// days on), "PLAY" or "SOLVED", this month's solved days and the time to the next level.
// Pressing it opens the month's calendar.
class BtnEventDailyChallenge : public Engine::ComponentOf<BtnEventDailyChallenge, BtnEvent> {
public:
    static void Register(Engine::ComponentRegistry& registry);

protected:
    void Refresh() override;
    void Pressed() override;
};
