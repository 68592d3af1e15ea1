/*
 * Stores the overrides and requests a new layout after each call, even when the value is
 * unchanged. Sizes are kept as given, so a negative one removes an override again.
 */
#include "engine/ui/LayoutElement.h"

#include "engine/ui/LayoutRebuilder.h"

namespace Engine {

void LayoutElement::SetIgnoreLayout(bool value)
{
    _ignoreLayout = value;
    LayoutRebuilder::MarkLayoutDirty(gameObject());
}

void LayoutElement::SetMinSize(int axis, float size)
{
    Axis(axis).min = size;
    LayoutRebuilder::MarkLayoutDirty(gameObject());
}

void LayoutElement::SetPreferredSize(int axis, float size)
{
    Axis(axis).preferred = size;
    LayoutRebuilder::MarkLayoutDirty(gameObject());
}

void LayoutElement::SetFlexibleSize(int axis, float size)
{
    Axis(axis).flexible = size;
    LayoutRebuilder::MarkLayoutDirty(gameObject());
}

// A group looks only at enabled elements, so switching this one changes the layout too.
void LayoutElement::OnEnable() { LayoutRebuilder::MarkLayoutDirty(gameObject()); }
void LayoutElement::OnDisable() { LayoutRebuilder::MarkLayoutDirty(gameObject()); }

} // namespace Engine
