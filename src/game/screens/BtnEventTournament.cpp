/*
 * Registers the tournament button with the shared event properties and, on start, sets its texts
 * with the timer hidden.
 */
#include "game/screens/BtnEventTournament.h"

#include "engine/templates/ComponentRegistry.h"
#include "engine/ui/Label.h"
#include "game/ui/ButtonExt.h"

void BtnEventTournament::Register(Engine::ComponentRegistry& registry)
{
    auto type = registry.Add<BtnEventTournament>("BtnEventTournament");
    BaseProperties(type);
}

void BtnEventTournament::Start() { Show("GO", "Soon", false); }
