/*
 * Does nothing when asked to render, so a frame draws nothing.
 */
#include "engine/ui/NullRenderer.h"

namespace Engine {

void NullRenderer::Render(Runtime&) {}

} // namespace Engine
