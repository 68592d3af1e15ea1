/*
 * Drag handlers place the content directly, and LateUpdate moves it the rest of the time: toward a
 * page while _snapping, otherwise by spring or glide until it can sleep. Both rely on
 * CurrentBounds, which measures view and content in the viewport's space, and on CalculateOffset,
 * which gives the correction back to the edges. During a drag LateUpdate only samples _velocity;
 * on release a pager reads it to detect a flick, and a plain scroll view glides on with it.
 * Beginning a drag ends a running snap, so the two do not compete for the content.
 */
#include "engine/ui/ScrollView.h"

#include "engine/Runtime.h"

#include <algorithm>
#include <cmath>
#include <limits>

namespace Engine {

namespace {

constexpr float kFlickSpeed = 400.0f;   // content units per second that turn a release into a page turn
constexpr float kSnapTime = 0.1f;
constexpr float kSettled = 0.01f;       // content units past an edge that count as none

// These helpers let one loop serve both axes: 0 is x, 1 is y.
float& On(Vector2& v, int axis) { return axis == 0 ? v.x : v.y; }
float On(const Vector2& v, int axis) { return axis == 0 ? v.x : v.y; }
float Min(const Rect& r, int axis) { return axis == 0 ? r.x : r.y; }
float Max(const Rect& r, int axis) { return axis == 0 ? r.xMax() : r.yMax(); }
float Size(const Rect& r, int axis) { return axis == 0 ? r.width : r.height; }

// A critically damped spring toward `target` (speed carried between calls).
float SmoothDamp(float current, float target, float& speed, float smoothTime, float dt)
{
    smoothTime = std::max(0.0001f, smoothTime);
    const float omega = 2.0f / smoothTime;
    const float x = omega * dt;
    const float decay = 1.0f / (1.0f + x + 0.48f * x * x + 0.235f * x * x * x);
    const float change = current - target;
    const float temp = (speed + omega * change) * dt;
    speed = (speed - omega * temp) * decay;
    float output = target + (change + temp) * decay;
    // A step that passes the target is cut off there and the speed dropped, so a long frame cannot
    // make the spring swing to the other side.
    if ((target - current > 0.0f) == (output > target)) {
        output = target;
        speed = 0.0f;
    }
    return output;
}

// How far the content moves when pulled `overStretch` past an edge.
float RubberDelta(float overStretch, float viewSize)
{
    if (viewSize <= 0.0f)
        return 0.0f;
    // Grows ever more slowly and stays below viewSize: in a view of 400, a pull of 100 gives about
    // 48 and a pull of 400 about 142. The sign follows the pull.
    return (1.0f - 1.0f / (std::abs(overStretch) * 0.55f / viewSize + 1.0f)) * viewSize * (overStretch < 0 ? -1.0f : 1.0f);
}

} // namespace

// Copies references and settings only. Drag, velocity and snap state start fresh, and so do the
// two events, so listeners are not carried over.
ScrollView::ScrollView(const ScrollView& other)
    : ComponentOf<ScrollView>(other), _content(other._content), _viewport(other._viewport),
      _horizontal(other._horizontal), _vertical(other._vertical), _movementType(other._movementType),
      _elasticity(other._elasticity), _inertia(other._inertia), _decelerationRate(other._decelerationRate),
      _pager(other._pager)
{
}

RectTransform& ScrollView::viewport() const { return _viewport ? *_viewport : rectTransform(); }

void ScrollView::SetDirections(bool horizontal, bool vertical)
{
    _horizontal = horizontal;
    // A pager keeps vertical off whatever is asked for.
    _vertical = vertical && !_pager;
}

void ScrollView::SetPager(bool value)
{
    // Turning the pager off leaves the directions alone, so vertical stays off until SetDirections
    // is called.
    _pager = value;
    if (value) {
        _horizontal = true;
        _vertical = false;
    }
}

void ScrollView::OnDisable()
{
    // With the flag cleared, drag events that still arrive for the old drag are ignored by OnDrag
    // and OnEndDrag.
    _dragging = false;
    StopMovement();
}

void ScrollView::StopMovement()
{
    _velocity = {};
    // _snapSpeed may keep an old value here, because each new snap resets it.
    _snapping = false;
}

Vector2 ScrollView::ToViewport(Vector2 world) const { return viewport().InverseTransformPoint(world); }

Vector2 ScrollView::ViewportToContentParent(Vector2 delta) const
{
    // Goes through world space because the viewport and the content's parent may be scaled or
    // rotated differently, and anchored positions move in the parent's space.
    const Vector2 world = viewport().localToWorld().ApplyVector(delta);
    const RectTransform* parent = _content->parent();
    return parent ? parent->worldToLocal().ApplyVector(world) : world;
}

// The view and the content in the viewport's space. Content smaller than
// the view is treated as view-sized, so it cannot be moved around inside.
ScrollView::Bounds ScrollView::CurrentBounds() const
{
    Bounds bounds;
    const RectTransform& view = viewport();
    bounds.view = view.rect();
    const Matrix2D toView = view.worldToLocal() * _content->localToWorld();
    const Rect r = _content->rect();
    const Vector2 corners[4] = {toView.Apply(r.min()), toView.Apply({r.x, r.yMax()}), toView.Apply(r.max()),
                                toView.Apply({r.xMax(), r.y})};
    // The box around all four transformed corners, so that rotated or flipped content still gives
    // a proper minimum and maximum.
    Vector2 low = corners[0], high = corners[0];
    for (const Vector2& p : corners) {
        low = {std::min(low.x, p.x), std::min(low.y, p.y)};
        high = {std::max(high.x, p.x), std::max(high.y, p.y)};
    }
    Vector2 size = high - low;
    Vector2 center = (low + high) * 0.5f;
    const Vector2 pivot = _content->pivot();
    for (int axis = 0; axis < 2; ++axis) {
        // Small content is grown about its pivot. In a view of 400, content of 300 with pivot x 0
        // has an excess of 100: the center moves right by 50 and the left edge stays where it was.
        const float excess = Size(bounds.view, axis) - On(size, axis);
        if (excess > 0.0f) {
            On(center, axis) -= excess * (On(pivot, axis) - 0.5f);
            On(size, axis) = Size(bounds.view, axis);
        }
    }
    bounds.content = Rect(center.x - size.x * 0.5f, center.y - size.y * 0.5f, size.x, size.y);
    return bounds;
}

// How much the content must move, after moving by `delta`, to cover the view.
Vector2 ScrollView::CalculateOffset(const Bounds& bounds, Vector2 delta) const
{
    Vector2 offset;
    if (_movementType == MovementType::Unrestricted)
        return offset;
    const bool moves[2] = {_horizontal, _vertical};
    for (int axis = 0; axis < 2; ++axis) {
        if (!moves[axis])
            continue;
        // Content from 0 to 1000 in a view from 0 to 400, moved by +30, leaves a gap on the low
        // side and gets an offset of -30. CurrentBounds makes content at least view-sized, so
        // closing one gap does not open the other.
        const float low = Min(bounds.content, axis) + On(delta, axis);
        const float high = Max(bounds.content, axis) + On(delta, axis);
        if (low > Min(bounds.view, axis))
            On(offset, axis) = Min(bounds.view, axis) - low;
        else if (high < Max(bounds.view, axis))
            On(offset, axis) = Max(bounds.view, axis) - high;
    }
    return offset;
}

void ScrollView::SetContentPosition(Vector2 position)
{
    const Vector2 current = _content->anchoredPosition();
    if (!_horizontal)
        position.x = current.x;
    if (!_vertical)
        position.y = current.y;
    // An unchanged position raises no event, so listeners hear only of real moves.
    if (position == current)
        return;
    _content->SetAnchoredPosition(position);
    Changed();
}

void ScrollView::Changed() { onValueChanged.Raise(normalizedPosition()); }

Vector2 ScrollView::normalizedPosition() const
{
    if (!_content)
        return {};
    const Bounds bounds = CurrentBounds();
    Vector2 result;
    for (int axis = 0; axis < 2; ++axis) {
        // With 600 units hidden and the content's left edge 150 left of the view's, the result is
        // 0.25. It is not clamped, so stretching past an edge gives values below 0 or above 1.
        // With nothing hidden there is no range to divide by, and the result is 0 or 1.
        const float hidden = Size(bounds.content, axis) - Size(bounds.view, axis);
        const float shift = Min(bounds.view, axis) - Min(bounds.content, axis);
        if (hidden > 0.001f)
            On(result, axis) = shift / hidden;
        else
            On(result, axis) = shift > 0.001f ? 1.0f : 0.0f;
    }
    return result;
}

void ScrollView::SetNormalizedPosition(Vector2 position)
{
    SetNormalizedAxis(0, position.x);
    SetNormalizedAxis(1, position.y);
}

void ScrollView::SetNormalizedAxis(int axis, float value)
{
    // A NaN or infinite value would otherwise end up in the content's position.
    if (!_content || !std::isfinite(value))
        return;
    const Bounds bounds = CurrentBounds();
    const float hidden = Size(bounds.content, axis) - Size(bounds.view, axis);
    // The inverse of normalizedPosition: 0.25 of 600 hidden units puts the content's minimum 150
    // before the view's. The move below bypasses SetContentPosition, so it also works on an axis
    // that dragging may not move.
    const float targetMin = Min(bounds.view, axis) - value * hidden;
    Vector2 shift;
    On(shift, axis) = targetMin - Min(bounds.content, axis);
    if (std::abs(On(shift, axis)) < 0.001f)
        return;
    _content->SetAnchoredPosition(_content->anchoredPosition() + ViewportToContentParent(shift));
    On(_velocity, axis) = 0.0f;
    Changed();
}

int ScrollView::pageCount() const
{
    int pages = 0;
    if (_content)
        for (const auto& child : _content->gameObject().children())
            pages += child->activeSelf() ? 1 : 0;
    // At least one page, so that pages - 1 is never negative and clamping to it stays valid.
    return std::max(1, pages);
}

float ScrollView::PageNormalized(int page) const
{
    const int pages = pageCount();
    return pages > 1 ? static_cast<float>(page) / static_cast<float>(pages - 1) : 0.0f;
}

int ScrollView::currentPage() const
{
    if (_snapping)
        return _snapPage;
    const int pages = pageCount();
    // Pages are evenly spread over 0 to 1: with 5 pages, a position of 0.3 gives 1.2 and rounds to
    // page 1.
    const float at = horizontalNormalizedPosition() * static_cast<float>(pages - 1);
    return std::clamp(static_cast<int>(std::lround(at)), 0, pages - 1);
}

void ScrollView::SetPage(int page, bool animated)
{
    page = std::clamp(page, 0, pageCount() - 1);
    // Read before _snapping and _snapPage change, since currentPage answers from them during a
    // snap.
    const int before = currentPage();
    _velocity = {};
    if (animated) {
        // LateUpdate does the moving, and it may be asleep, hence the wake-up. onPageChanged is
        // raised below at once, before the content arrives.
        _snapping = true;
        _snapPage = page;
        _snapSpeed = 0.0f;
        WakeUp();
    } else {
        _snapping = false;
        SetHorizontalNormalizedPosition(PageNormalized(page));
    }
    if (page != before)
        onPageChanged.Raise(page);
}

void ScrollView::OnInitializePotentialDrag(const PointerEventData&) { _velocity = {}; }

void ScrollView::OnBeginDrag(const PointerEventData& data)
{
    if (!_content)
        return;
    // Must come before StopMovement: during a snap currentPage is the page being snapped to, and
    // clearing _snapping would lose it.
    _dragStartPage = currentPage();
    StopMovement();
    _dragging = true;
    _pointerStart = ToViewport(data.position);
    _contentStart = _content->anchoredPosition();
    // The first velocity sample then measures only movement made by this drag.
    _lastPosition = _contentStart;
}

void ScrollView::OnDrag(const PointerEventData& data)
{
    if (!_dragging || !_content)
        return;
    // Measured from where the drag began instead of adding up steps, so the content returns
    // exactly under the pointer after being held back at an edge.
    const Vector2 pointerDelta = ViewportToContentParent(ToViewport(data.position) - _pointerStart);
    Vector2 position = _contentStart + pointerDelta;
    const Bounds bounds = CurrentBounds();
    const Vector2 offset = CalculateOffset(bounds, position - _content->anchoredPosition());
    // The offset first brings the content back to the edge; Elastic then lets part of the pull
    // through. Pulled 100 past the left edge of a 400 wide view, the offset is -100 and the
    // content ends about 48 past the edge. Clamped stops at the edge, and Unrestricted has no
    // offset.
    position += offset;
    if (_movementType == MovementType::Elastic) {
        if (offset.x != 0.0f)
            position.x -= RubberDelta(offset.x, bounds.view.width);
        if (offset.y != 0.0f)
            position.y -= RubberDelta(offset.y, bounds.view.height);
    }
    SetContentPosition(position);
}

void ScrollView::OnEndDrag(const PointerEventData&)
{
    if (!_dragging)
        return;
    _dragging = false;
    // Without a pager _velocity is kept, and LateUpdate glides on with it.
    if (!_pager || !_content)
        return;
    const int pages = pageCount();
    const float at = horizontalNormalizedPosition() * static_cast<float>(pages - 1);
    // The nearest page wins if the drag got that far. Otherwise the flick below decides: content
    // moving left has negative velocity, so a release on page 2 at -600 goes to page 3. With
    // inertia off no velocity is sampled, so only distance counts.
    int page = std::clamp(static_cast<int>(std::lround(at)), 0, pages - 1);
    // A flick turns one page even when the drag was short.
    if (page == _dragStartPage && std::abs(_velocity.x) >= kFlickSpeed)
        page = std::clamp(_dragStartPage + (_velocity.x < 0.0f ? 1 : -1), 0, pages - 1);
    _velocity = {};
    _snapping = true;
    _snapPage = page;
    _snapSpeed = 0.0f;
    if (page != _dragStartPage)
        onPageChanged.Raise(page);
}

void ScrollView::LateUpdate()
{
    if (!_content) {
        Sleep();
        return;
    }
    const float dt = Time::unscaledDeltaTime();
    // Also guards the division by dt below.
    if (dt <= 0.0f)
        return;
    const Vector2 position = _content->anchoredPosition();

    if (_dragging) {
        if (_inertia) {
            // The sample is blended in, about 16% at a dt of 0.016 and fully from 0.1 up, which
            // evens out jitter. Holding the content still before release lets the speed fade.
            const Vector2 measured = (position - _lastPosition) / dt;
            _velocity = Vector2::Lerp(_velocity, measured, std::min(1.0f, dt * 10.0f));
        }
        _lastPosition = position;
        return;
    }

    if (_snapping) {
        // The target is worked out anew each frame, so a snap follows content or view that changes
        // size. With 5 pages of 400, 1600 units are hidden, and page 2 puts the content's left
        // edge 800 left of the view's.
        const Bounds bounds = CurrentBounds();
        const float hidden = bounds.content.width - bounds.view.width;
        const float targetMin = bounds.view.x - PageNormalized(_snapPage) * hidden;
        const float distance = targetMin - bounds.content.x;
        // Starting from 0, the result is this frame's move and not a position.
        float moved = SmoothDamp(0.0f, distance, _snapSpeed, kSnapTime, dt);
        // The last half unit is covered in one step, so the snap ends exactly on the page.
        if (std::abs(distance - moved) < 0.5f) {
            moved = distance;
            _snapping = false;
        }
        SetContentPosition(position + ViewportToContentParent({moved, 0.0f}));
        _lastPosition = _content->anchoredPosition();
        return;
    }

    const Bounds bounds = CurrentBounds();
    Vector2 offset = CalculateOffset(bounds, {});
    // What the bounds' transforms leave of a fit is float noise; chasing it would never come to rest.
    for (int axis = 0; axis < 2; ++axis)
        if (std::abs(On(offset, axis)) < kSettled)
            On(offset, axis) = 0.0f;
    if (offset == Vector2{} && _velocity == Vector2{}) {
        Sleep(); // at rest: a drag, a page change or a layout change wakes it
        return;
    }
    Vector2 next = position;
    for (int axis = 0; axis < 2; ++axis) {
        float& speed = On(_velocity, axis);
        if (_movementType == MovementType::Elastic && On(offset, axis) != 0.0f) {
            // The speed is a reference into _velocity, so content gliding past an edge enters the
            // spring with the speed it had.
            On(next, axis) = SmoothDamp(On(position, axis), On(position, axis) + On(offset, axis), speed, _elasticity, dt);
            if (std::abs(speed) < 1.0f)
                speed = 0.0f;
        } else if (_inertia) {
            // Raising the rate to dt makes the slowdown independent of frame rate: at 0.135, a
            // speed of 1000 is 135 after one second.
            speed *= std::pow(_decelerationRate, dt);
            // Multiplying alone would not bring the speed to exactly zero, which the sleep test
            // above needs.
            if (std::abs(speed) < 1.0f)
                speed = 0.0f;
            On(next, axis) += speed * dt;
        } else {
            speed = 0.0f;
        }
    }
    // The glide may have carried the content past an edge in this step; it is put back before the
    // position is applied.
    if (_movementType == MovementType::Clamped)
        next += CalculateOffset(bounds, next - position);
    SetContentPosition(next);
    _lastPosition = _content->anchoredPosition();
}

} // namespace Engine
