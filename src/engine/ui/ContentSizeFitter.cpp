#include "engine/ui/ContentSizeFitter.h"

#include "engine/ui/Fingerprint.h"
#include "engine/ui/LayoutRebuilder.h"
#include "engine/ui/LayoutUtility.h"

namespace Engine {

void ContentSizeFitter::SetFit(FitMode horizontal, FitMode vertical)
{
    _fit[0] = horizontal;
    _fit[1] = vertical;
    LayoutRebuilder::MarkLayoutDirty(gameObject());
}

void ContentSizeFitter::OnEnable() { LayoutRebuilder::Register(*this, *this); }
void ContentSizeFitter::OnDisable() { LayoutRebuilder::Unregister(*this); }

void ContentSizeFitter::SetLayout()
{
    for (int axis = 0; axis < 2; ++axis) {
        if (_fit[axis] == FitMode::Unconstrained)
            continue;
        const LayoutSizes sizes = LayoutUtility::GetSizes(gameObject(), axis);
        const float size = _fit[axis] == FitMode::MinSize ? sizes.min : sizes.preferred;
        rectTransform().SetSizeWithCurrentAnchors(axis == 0 ? RectTransform::Axis::Horizontal : RectTransform::Axis::Vertical,
                                                  size);
    }
}

// Its inputs are the layout elements on its object, which report their
// own changes; its own size is here so that outside edits are undone.
std::uint64_t ContentSizeFitter::LayoutInputs() const
{
    Fingerprint print;
    const auto& rt = rectTransform();
    print.Add(rt.sizeDelta().x);
    print.Add(rt.sizeDelta().y);
    print.Add(rt.rect().width);
    print.Add(rt.rect().height);
    return print.value;
}

} // namespace Engine
