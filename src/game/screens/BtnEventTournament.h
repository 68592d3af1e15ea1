#pragma once

#include "game/screens/BtnEvent.h"

// The main screen's button for the tournament.
class BtnEventTournament : public Engine::ComponentOf<BtnEventTournament, BtnEvent> {
public:
    static void Register(Engine::ComponentRegistry& registry);

    void Start() override;
};
