#pragma once

#include "game/screens/BtnEvent.h"

// The main screen's card for the weekly event: the week's theme, how many of its five
// levels are solved ("2/5") and the time left until Monday. "GO" plays the chapter's first
// unsolved level; a solved chapter shows "DONE" until the next week's.
class BtnEventTournament : public Engine::ComponentOf<BtnEventTournament, BtnEvent> {
public:
    static void Register(Engine::ComponentRegistry& registry);

protected:
    void Refresh() override;
    void Pressed() override;

private:
    // The week's first level not solved; -1 when all are.
    static std::int32_t NextLevel(std::int32_t week);
};
