/*
 * Narrows an object to a column by stretching it across its parent and insetting both sides
 * equally. OnEnable fits it at once, and again after each layout event of the canvas controller
 * above, when there is one.
 */
#include "game/ui/ColumnWidth.h"

#include "engine/RectTransform.h"
#include "engine/templates/ComponentRegistry.h"
#include "game/ui/CanvasLayoutController.h"

#include <algorithm>

void ColumnWidth::Register(Engine::ComponentRegistry& registry)
{
    registry.Add<ColumnWidth>("ColumnWidth").Field("maxWidth", &ColumnWidth::_maxWidth);
}

void ColumnWidth::OnEnable()
{
    if (CanvasLayoutController* layout = gameObject().GetComponentInParent<CanvasLayoutController>())
        layout->onContentLayoutChanged.Subscribe(*this, [this] { Fit(); });
    Fit();
}

void ColumnWidth::Fit()
{
    Engine::RectTransform& transform = rectTransform();
    const Engine::RectTransform* parent = transform.parent();
    if (!parent)
        return;
    // With a maximum of 1220, a parent 1620 wide leaves 200 on each side; one 1000 wide leaves 0,
    // as the spare is never negative.
    const float spare = std::max(parent->rect().width - _maxWidth, 0.0f) / 2.0f;
    transform.SetAnchors({0.0f, transform.anchorMin().y}, {1.0f, transform.anchorMax().y});
    transform.SetOffsetMin({spare, transform.offsetMin().y});
    transform.SetOffsetMax({-spare, transform.offsetMax().y});
}
