/*
 * Lists the enabled canvases of each runtime and fits the root ones to the screen. Whether a
 * canvas is a root is worked out by walking up its parents on each call, so it follows changes in
 * the hierarchy. Scale, size and safe area are read from the root's RectTransform, which
 * FitToScreen sets up.
 */
#include "engine/ui/Canvas.h"

#include "engine/Runtime.h"
#include "engine/ui/CanvasScaler.h"

#include <algorithm>

namespace Engine {

namespace {
struct EnabledCanvases {
    std::vector<Canvas*> list;
};
} // namespace

// The list is looked up by its type among the runtime's services, so a current runtime is needed
// even to disable a canvas.
std::vector<Canvas*>& Canvas::EnabledList() { return Runtime::Current().services().Get<EnabledCanvases>().list; }

const std::vector<Canvas*>& Canvas::Enabled() { return EnabledList(); }

void Canvas::OnEnable()
{
    EnabledList().push_back(this);
    if (isRootCanvas())
        FitToScreen(Runtime::Current().screen());
}

void Canvas::OnDisable() { std::erase(EnabledList(), this); }

bool Canvas::isRootCanvas() const
{
    for (SceneObject* up = gameObject().parent(); up; up = up->parent())
        if (const auto* canvas = up->GetComponent<Canvas>(); canvas && canvas->isActiveAndEnabled())
            return false;
    return true;
}

const Canvas& Canvas::rootCanvas() const
{
    const Canvas* root = this;
    // Walks to the very top instead of stopping at the first hit, so the outermost enabled canvas
    // wins; disabled ones are passed over.
    for (SceneObject* up = gameObject().parent(); up; up = up->parent())
        if (const auto* canvas = up->GetComponent<Canvas>(); canvas && canvas->isActiveAndEnabled())
            root = canvas;
    return *root;
}

float Canvas::scaleFactor() const
{
    const Canvas& root = rootCanvas();
    return root.rectTransform().lossyScale().x;
}

Vector2 Canvas::size() const { return rootCanvas().rectTransform().size(); }

Rect Canvas::SafeArea() const
{
    const RectTransform& root = rootCanvas().rectTransform();
    const Rect safe = Runtime::Current().screen().safeArea();
    const Rect own = root.rect();
    // Corners go from screen pixels to the root's local units, then count from its lower-left
    // corner: at scale 2, a safe area starting 100 pixels up starts at 50.
    const Vector2 low = root.InverseTransformPoint(safe.min()) - own.min();
    const Vector2 high = root.InverseTransformPoint(safe.max()) - own.min();
    return Rect::FromMinMax(low, high);
}

void Canvas::FitRootCanvases(const Screen& screen)
{
    for (Canvas* canvas : Enabled())
        if (canvas->isRootCanvas())
            canvas->FitToScreen(screen);
}

void Canvas::FitToScreen(const Screen& screen)
{
    const float width = static_cast<float>(screen.width());
    const float height = static_cast<float>(screen.height());
    const auto* scaler = GetComponent<CanvasScaler>();
    const float scale = scaler && scaler->enabled() ? scaler->ScaleFactor(width, height) : 1.0f;

    RectTransform& rt = rectTransform();
    rt.SetAnchors({0, 0}, {0, 0});
    rt.SetPivot({0, 0});
    rt.SetLocalRotation(0.0f);
    rt.SetLocalScale({scale, scale, 1.0f});
    // Dividing undoes the scale set above: a 1920 by 1080 screen at scale 2 gives 960 by 540
    // units, which still cover the whole screen.
    rt.SetSizeDelta({width / scale, height / scale});
    // Under a plain holder the canvas still sits at the screen's origin
    // (moved only when off by more than rounding, so layout caches stay valid).
    if (!rt.parent())
        rt.SetAnchoredPosition({0, 0});
    else if (rt.position().SqrMagnitude() > 1e-6f)
        rt.SetPosition({0, 0});
}

} // namespace Engine
