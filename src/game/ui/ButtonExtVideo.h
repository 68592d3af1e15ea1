#pragma once

#include "engine/ComponentOf.h"
#include "game/ui/ButtonExt.h"

// The button of rewarded-advert offers; screens tell it apart by its class.
class ButtonExtVideo : public Engine::ComponentOf<ButtonExtVideo, ButtonExt> {};
