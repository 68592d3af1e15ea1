/*
 * Fits the root canvases twice a frame, runs the layout pass after the second fit, and asks for a
 * frame while layout is pending.
 */
#include "engine/ui/LayoutSystem.h"

#include "engine/Runtime.h"
#include "engine/ui/Canvas.h"
#include "engine/ui/LayoutRebuilder.h"

namespace Engine {

void LayoutSystem::EarlyUpdate() { Canvas::FitRootCanvases(_runtime.screen()); }

double LayoutSystem::NextFrameDue(double) const { return LayoutRebuilder::pending() ? kDueNow : kNeverDue; }

void LayoutSystem::LateUpdate()
{
    Canvas::FitRootCanvases(_runtime.screen());
    LayoutRebuilder::RebuildChanged();
}

} // namespace Engine
