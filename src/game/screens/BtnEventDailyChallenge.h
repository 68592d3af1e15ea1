#pragma once

#include "game/screens/BtnEvent.h"

// The main screen's button for the daily challenge.
class BtnEventDailyChallenge : public Engine::ComponentOf<BtnEventDailyChallenge, BtnEvent> {
public:
    static void Register(Engine::ComponentRegistry& registry);

    void Start() override;
};
