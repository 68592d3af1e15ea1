#pragma once

#include "engine/RuntimeSystem.h"

namespace Engine {

class Runtime;

// Fits root canvases to the screen before input is routed, and after the
// components' late updates fits them again and brings layout groups up to date.
class LayoutSystem final : public RuntimeSystem {
public:
    explicit LayoutSystem(Runtime& runtime) : _runtime(runtime) {}
    void EarlyUpdate() override;
    void LateUpdate() override;
    // Due while a layout change waits for its pass.
    double NextFrameDue(double) const override;

private:
    Runtime& _runtime;
};

} // namespace Engine
