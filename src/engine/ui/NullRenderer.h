#pragma once

#include "engine/ui/IRenderer.h"

namespace Engine {

// The headless renderer: frames go nowhere, so it builds nothing.
class NullRenderer final : public IRenderer {
public:
    void Render(Runtime& runtime) override;
};

} // namespace Engine
