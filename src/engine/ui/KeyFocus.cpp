/*
 * Moves a focus ring over the buttons of one key layer and presses the one it is on. Take turns a
 * key into a step or a click; a step lists the layer's buttons afresh, goes on from the one stored
 * for that layer in _places, and draws the ring there. _shown says whether the player has the ring
 * out, while _on is the button it is drawn at now, so the ring can be hidden over a layer without
 * a place and return later. LateUpdate redraws it on the top layer, and the destruction callbacks
 * drop the stored pointers to what goes away.
 */
#include "engine/ui/KeyFocus.h"

#include "engine/Runtime.h"
#include "engine/ui/Button.h"
#include "engine/ui/Canvas.h"
#include "engine/ui/EventSystem.h"
#include "engine/ui/Image.h"
#include "engine/ui/KeyRouter.h"

#include <algorithm>
#include <cmath>

namespace Engine {

namespace {

// Bounds of the object's rectangle in `space`'s own coordinates.
Rect BoundsIn(const RectTransform& object, const RectTransform& space)
{
    const auto corners = object.GetWorldCorners();
    Vector2 low = space.InverseTransformPoint(corners[0]), high = low;
    for (const Vector2& corner : corners) {
        // All four corners are needed: with a turn between the two spaces, any of them may be the
        // lowest or the highest.
        const Vector2 p = space.InverseTransformPoint(corner);
        low = {std::min(low.x, p.x), std::min(low.y, p.y)};
        high = {std::max(high.x, p.x), std::max(high.y, p.y)};
    }
    return {low.x, low.y, high.x - low.x, high.y - low.y};
}

} // namespace

KeyFocus& KeyFocus::Of(Runtime& runtime)
{
    if (auto* existing = runtime.GetSystem<KeyFocus>())
        return *existing;
    return runtime.AddSystem(std::make_unique<KeyFocus>(runtime));
}

bool KeyFocus::Take(KeyCode key, Canvas& layer)
{
    switch (key) {
    case KeyCode::Tab:
    case KeyCode::RightArrow:
    case KeyCode::DownArrow: return Move(layer, 1);
    case KeyCode::BackTab:
    case KeyCode::LeftArrow:
    case KeyCode::UpArrow: return Move(layer, -1);
    case KeyCode::Enter:
    case KeyCode::Space: {
        // While the ring is away the key is left unused, so Enter cannot press a button that shows
        // no mark. CanReach is asked again here because a cover may have come over the button
        // since the ring got there.
        Button* button = _shown ? PlaceOn(layer) : nullptr;
        EventSystem* events = _runtime.GetSystem<EventSystem>();
        if (!button || !events || !CanReach(*button))
            return false;
        events->Click(button->gameObject());
        return true;
    }
    default: return false;
    }
}

bool KeyFocus::Move(Canvas& layer, int step)
{
    const std::vector<Button*> buttons = Reachable(layer);
    if (buttons.empty())
        return false;
    const auto at = std::find(buttons.begin(), buttons.end(), PlaceOn(layer));
    Button* next = nullptr;
    // Without a place among the reachable buttons, a step forward starts at the first and a step
    // back at the last. Otherwise adding the size keeps the remainder from going negative: with
    // three buttons, a step back from index 0 gives (0 - 1 + 3) % 3 = 2, the last.
    if (at == buttons.end())
        next = step > 0 ? buttons.front() : buttons.back();
    else if (!_shown)
        next = *at; // the first key brings the ring out where it was
    else
        next = buttons[static_cast<std::size_t>((at - buttons.begin() + step + std::ssize(buttons)) % std::ssize(buttons))];
    _shown = true;
    _places[&layer] = next;
    ShowRing(layer, *next);
    return true;
}

std::vector<Button*> KeyFocus::Reachable(const Canvas& layer) const
{
    struct Placed {
        Button* button;
        Rect bounds;
    };
    std::vector<Placed> placed;
    // The buttons of a key layer nested in this one are found too, but LayerOf gives them to their
    // own layer.
    for (Button* button : layer.gameObject().GetComponentsInChildren<Button>())
        if (KeyRouter::LayerOf(*button) == &layer && CanReach(*button))
            placed.push_back({button, button->rectTransform().WorldBounds()});
    std::sort(placed.begin(), placed.end(), [](const Placed& a, const Placed& b) {
        return a.bounds.yMax() != b.bounds.yMax() ? a.bounds.yMax() > b.bounds.yMax() : a.bounds.x < b.bounds.x;
    });
    // Lines from the top: a button whose middle is beside the line's first (the highest) is on that line.
    std::vector<Button*> ordered;
    for (std::size_t start = 0; start < placed.size();) {
        // With the line's first button from y 100 to 160, one whose middle is at 110 joins the
        // line and one at 90 starts the next. The line is then sorted again by x, since slightly
        // different top edges may have put its buttons out of order.
        const float bottom = placed[start].bounds.y;
        std::size_t end = start + 1;
        while (end < placed.size() && placed[end].bounds.center().y >= bottom)
            ++end;
        std::sort(placed.begin() + static_cast<std::ptrdiff_t>(start), placed.begin() + static_cast<std::ptrdiff_t>(end),
                  [](const Placed& a, const Placed& b) { return a.bounds.x < b.bounds.x; });
        for (std::size_t i = start; i < end; ++i)
            ordered.push_back(placed[i].button);
        start = end;
    }
    return ordered;
}

Button* KeyFocus::focused() const { return _shown ? _on : nullptr; }

Button* KeyFocus::PlaceOn(const Canvas& layer) const
{
    const auto found = _places.find(&layer);
    // The stored button can be followed because Move stores only buttons it found, and the
    // destruction callbacks erase the entry with its button or layer. A button that is merely
    // unusable keeps its entry and counts again once it is usable.
    return found != _places.end() && Usable(*found->second) ? found->second : nullptr;
}

bool KeyFocus::Usable(const Button& button)
{
    return button.isActiveAndEnabled() && button.focusable() && button.IsInteractable();
}

bool KeyFocus::CanReach(const Button& button) const
{
    if (!Usable(button))
        return false;
    EventSystem* events = _runtime.GetSystem<EventSystem>();
    const RectTransform& transform = button.rectTransform();
    // Without an event system, being usable is enough for the ring to move there, though Take then
    // presses nothing.
    return !events || events->ClickTargetAt(transform.TransformPoint(transform.rect().center())) == &button.gameObject();
}

void KeyFocus::EarlyUpdate()
{
    if (_shown && _runtime.input().pointerDown()) {
        // _places is kept, so the next key can bring the ring out where it was.
        _shown = false;
        HideRing();
    }
}

void KeyFocus::LateUpdate()
{
    if (!_shown)
        return;
    // The top layer may have changed since the last frame. _shown stays true when the new one has
    // no place, so the ring comes back once the old layer is on top again.
    const Canvas* top = KeyRouter::Of(_runtime).topLayer();
    if (Button* button = top ? PlaceOn(*top) : nullptr)
        ShowRing(*top, *button);
    else
        HideRing();
}

void KeyFocus::ShowRing(const Canvas& layer, Button& button)
{
    SceneObject& parent = layer.gameObject();
    if (!_ring) {
        _ring = &_runtime.CreateObject("FocusRing", &parent);
        // The ring lies over the button, and CanReach asks what a tap there would click, so the
        // ring must not be a target itself.
        _ring->AddComponent<Image>().SetRaycastTarget(false);
    }
    if (_ring->parent() != &parent)
        _ring->SetParent(&parent);
    // Over everything else of the layer.
    if (_ring->GetSiblingIndex() != parent.childCount() - 1)
        _ring->SetAsLastSibling();
    _ring->SetActive(true);
    _on = &button;

    // In the layer's units, and as much smaller as the button is drawn smaller (a window that pops in).
    const RectTransform& space = parent.rectTransform();
    const Rect within = space.rect();
    // A button at scale 0.5 in a layer at scale 1 gives 0.5, so a line of 6 is drawn 3 wide. The
    // lower limit avoids dividing by zero for a layer scaled to nothing.
    const float scale = button.rectTransform().lossyScale().x / std::max(space.lossyScale().x, 1e-6f);
    Rect area = BoundsIn(button.rectTransform(), space);
    Image& ring = *_ring->GetComponent<Image>();
    const Image* shape = button.GetComponent<Image>();
    const bool drawn = shape && !shape->hasSprite();
    // Set on each call, as the ring may still be a circle from the button before.
    ring.SetShape(Image::Shape::RoundedRectangle);
    float radius = drawn && shape->shape() == Image::Shape::RoundedRectangle ? shape->cornerRadius() * scale : 0.0f;
    if (drawn && shape->shape() == Image::Shape::Circle) {
        const float side = std::min(area.width, area.height);
        const Vector2 centre = area.center();
        area = {centre.x - side * 0.5f, centre.y - side * 0.5f, side, side};
        ring.SetShape(Image::Shape::Circle);
    }
    // Nearer the layer's edge than its distance, the ring closes in (on to the button's own edge at most).
    const float room = std::min({area.x - within.x, area.y - within.y, within.xMax() - area.xMax(), within.yMax() - area.yMax()});
    // With the default style at scale 1 the distance is 6 + 6 = 12. A button 5 from the layer's
    // edge gets 5, and one that crosses the edge has negative room and gets 0.
    const float pad = std::clamp(room, 0.0f, (_style.gap + _style.width) * scale);
    area = {area.x - pad, area.y - pad, area.width + 2.0f * pad, area.height + 2.0f * pad};
    // Growing the radius with the distance keeps the gap even round the corners: 20 with a pad of
    // 12 becomes 32.
    ring.SetCornerRadius(radius + pad);
    ring.SetOutlineWidth(_style.width * scale);
    ring.SetColor(_style.color);
    // The position counts from the layer's bottom left corner, not from its local origin: with
    // within.x at -400, an area.x of -100 becomes 300.
    _ring->rectTransform().Place({0.0f, 0.0f}, area.size(), {area.x - within.x, area.y - within.y});
}

void KeyFocus::HideRing()
{
    if (_ring)
        _ring->SetActive(false);
    _on = nullptr;
}

void KeyFocus::OnObjectDestroyed(SceneObject& object)
{
    if (_ring == &object)
        _ring = nullptr;
    if (_on && &_on->gameObject() == &object)
        _on = nullptr;
    // Both pointers are followed here, so no entry may outlive its canvas or its button.
    // OnComponentDestroyed covers a component that goes while its object stays.
    std::erase_if(_places, [&object](const auto& place) {
        return &place.first->gameObject() == &object || &place.second->gameObject() == &object;
    });
}

void KeyFocus::OnComponentDestroyed(Component& component)
{
    if (_on == &component)
        _on = nullptr;
    std::erase_if(_places, [&component](const auto& place) {
        return static_cast<const Component*>(place.first) == &component || place.second == &component;
    });
}

} // namespace Engine
