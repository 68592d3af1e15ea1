#pragma once

#include "engine/ComponentOf.h"
#include "engine/ui/IPointerDownHandler.h"
#include "engine/ui/IPointerUpHandler.h"

// Makes its object give under the finger: it shrinks a little while pressed
// and springs back past its size when let go.
class ShowcasePressScale : public Engine::ComponentOf<ShowcasePressScale>, public Engine::IPointerDownHandler,
                           public Engine::IPointerUpHandler {
public:
    void OnPointerDown(const Engine::PointerEventData& data) override;
    void OnPointerUp(const Engine::PointerEventData& data) override;
};
