#include "engine/ui/LayoutElement.h"

#include "engine/ui/LayoutRebuilder.h"

namespace Engine {

void LayoutElement::SetIgnoreLayout(bool value)
{
    _ignoreLayout = value;
    LayoutRebuilder::MarkLayoutDirty();
}

void LayoutElement::SetMinSize(int axis, float size)
{
    Axis(axis).min = size;
    LayoutRebuilder::MarkLayoutDirty();
}

void LayoutElement::SetPreferredSize(int axis, float size)
{
    Axis(axis).preferred = size;
    LayoutRebuilder::MarkLayoutDirty();
}

void LayoutElement::SetFlexibleSize(int axis, float size)
{
    Axis(axis).flexible = size;
    LayoutRebuilder::MarkLayoutDirty();
}

void LayoutElement::OnEnable() { LayoutRebuilder::MarkLayoutDirty(); }
void LayoutElement::OnDisable() { LayoutRebuilder::MarkLayoutDirty(); }

} // namespace Engine
