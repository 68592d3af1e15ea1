/*
 * Registers the daily challenge button with the shared event properties and, on start, sets its
 * texts with the timer visible.
 */
#include "game/screens/BtnEventDailyChallenge.h"

#include "engine/templates/ComponentRegistry.h"
#include "engine/ui/Label.h"
#include "game/ui/ButtonExt.h"

void BtnEventDailyChallenge::Register(Engine::ComponentRegistry& registry)
{
    auto type = registry.Add<BtnEventDailyChallenge>("BtnEventDailyChallenge");
    BaseProperties(type);
}

void BtnEventDailyChallenge::Start() { Show("PLAY", "Soon", true); }
