#pragma once

#include "engine/ComponentOf.h"

namespace Engine {
class RectTransform;
}

// A loading spinner: its object turns clockwise in twelve steps, one every
// 0.1 s of fixed-step time, so the authored spokes tick round instead of
// blurring.
class Spinner : public Engine::ComponentOf<Spinner> {
public:
    static constexpr int kSteps = 12;

    bool activeSelf() const;
    void SetActiveSelf(bool active);

    void Awake() override;
    void Update() override;

private:
    Engine::RectTransform* _transform = nullptr;
};
