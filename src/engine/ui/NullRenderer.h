#pragma once

#include "engine/ui/IRenderer.h"

namespace Engine {

// The headless renderer: frames go nowhere, so it does no work at all.
class NullRenderer final : public IRenderer {
public:
    void Render(Runtime& runtime) override;
    long framesRendered() const { return _frames; }

private:
    long _frames = 0;
};

} // namespace Engine
