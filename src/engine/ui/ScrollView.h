#pragma once

#include "engine/ComponentOf.h"
#include "engine/Rect.h"
#include "engine/ui/IBeginDragHandler.h"
#include "engine/ui/IDragHandler.h"
#include "engine/ui/IEndDragHandler.h"
#include "engine/ui/IInitializePotentialDragHandler.h"
#include "engine/Event.h"

namespace Engine {

class RectTransform;

// Moves a content rectangle inside a viewport (by default the scroll view's
// own rectangle) when dragged. Past the edges the content stretches
// elastically and springs back; let go while moving, it glides to a stop.
// A pager scrolls horizontally by whole pages (the content's active
// children, one viewport wide each) and snaps to the nearest page on
// release, or to the next one after a flick.
//
// Normalised positions run from 0 (left, bottom) to 1 (right, top).
class ScrollView : public ComponentOf<ScrollView>, public IBeginDragHandler, public IDragHandler,
                   public IEndDragHandler, public IInitializePotentialDragHandler {
public:
    enum class MovementType { Unrestricted, Elastic, Clamped };

    ScrollView() = default;
    ScrollView(const ScrollView& other);

    RectTransform* content() const { return _content; }
    void SetContent(RectTransform* content) { _content = content; }
    RectTransform& viewport() const;
    void SetViewport(RectTransform* viewport) { _viewport = viewport; }

    bool horizontal() const { return _horizontal; }
    bool vertical() const { return _vertical; }
    void SetDirections(bool horizontal, bool vertical);
    MovementType movementType() const { return _movementType; }
    void SetMovementType(MovementType type) { _movementType = type; }
    // Seconds the content takes to spring back.
    float elasticity() const { return _elasticity; }
    void SetElasticity(float seconds) { _elasticity = seconds; }
    bool inertia() const { return _inertia; }
    void SetInertia(bool value) { _inertia = value; }
    // Share of the speed kept after a second of gliding.
    float decelerationRate() const { return _decelerationRate; }
    void SetDecelerationRate(float rate) { _decelerationRate = rate; }

    bool pager() const { return _pager; }
    // A pager scrolls horizontally only.
    void SetPager(bool value);
    int pageCount() const;
    // The page the view is on (or snapping to).
    int currentPage() const;
    void SetPage(int page, bool animated);
    Event<int> onPageChanged;

    Vector2 normalizedPosition() const;
    void SetNormalizedPosition(Vector2 position);
    float horizontalNormalizedPosition() const { return normalizedPosition().x; }
    void SetHorizontalNormalizedPosition(float value) { SetNormalizedAxis(0, value); }
    float verticalNormalizedPosition() const { return normalizedPosition().y; }
    void SetVerticalNormalizedPosition(float value) { SetNormalizedAxis(1, value); }
    // Raised whenever the content moves, with the normalised position.
    Event<Vector2> onValueChanged;

    // Content units per second.
    Vector2 velocity() const { return _velocity; }
    void StopMovement();
    bool dragging() const { return _dragging; }

    // A press stops gliding (a pager keeps snapping, so it never rests between pages).
    void OnInitializePotentialDrag(const PointerEventData& data) override;
    void OnBeginDrag(const PointerEventData& data) override;
    void OnDrag(const PointerEventData& data) override;
    void OnEndDrag(const PointerEventData& data) override;
    void LateUpdate() override;
    void OnDisable() override;

private:
    friend class EngineComponents; // registers the references by their members

    struct Bounds {
        Rect view;
        Rect content;
    };
    Bounds CurrentBounds() const;
    Vector2 CalculateOffset(const Bounds& bounds, Vector2 delta) const;
    Vector2 ToViewport(Vector2 world) const;
    Vector2 ViewportToContentParent(Vector2 viewportDelta) const;
    void SetContentPosition(Vector2 position);
    void SetNormalizedAxis(int axis, float value);
    float PageNormalized(int page) const;
    void Changed();

    RectTransform* _content = nullptr;
    RectTransform* _viewport = nullptr;
    bool _horizontal = true;
    bool _vertical = true;
    MovementType _movementType = MovementType::Elastic;
    float _elasticity = 0.1f;
    bool _inertia = true;
    float _decelerationRate = 0.135f;
    bool _pager = false;

    bool _dragging = false;
    Vector2 _velocity;
    Vector2 _pointerStart;
    Vector2 _contentStart;
    Vector2 _lastPosition;
    bool _snapping = false;
    int _snapPage = 0;
    int _dragStartPage = 0;
    float _snapSpeed = 0.0f;
};

} // namespace Engine
