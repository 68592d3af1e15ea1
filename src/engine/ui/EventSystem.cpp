#include "engine/ui/EventSystem.h"

#include "engine/Runtime.h"
#include "engine/SceneVersion.h"
#include "engine/ui/Canvas.h"
#include "engine/ui/IBeginDragHandler.h"
#include "engine/ui/IDragHandler.h"
#include "engine/ui/IEndDragHandler.h"
#include "engine/ui/IInitializePotentialDragHandler.h"
#include "engine/ui/IPointerClickHandler.h"
#include "engine/ui/IPointerDownHandler.h"
#include "engine/ui/IPointerEnterHandler.h"
#include "engine/ui/IPointerExitHandler.h"
#include "engine/ui/IPointerMoveHandler.h"
#include "engine/ui/IPointerUpHandler.h"

#include <algorithm>
#include <cstdint>

namespace Engine {

namespace {

template <class Handler> bool HasHandler(const SceneObject& object)
{
    for (const auto& component : object.components())
        if (component->isActiveAndEnabled() && dynamic_cast<Handler*>(component.get()))
            return true;
    return false;
}

// The object itself or its nearest ancestor with an active handler.
template <class Handler> SceneObject* FindHandler(SceneObject* from)
{
    for (SceneObject* at = from; at; at = at->parent())
        if (at->activeInHierarchy() && HasHandler<Handler>(*at))
            return at;
    return nullptr;
}

// Calls every active handler on the object. The list is copied first, as a
// handler may add or remove components; once anything has been destroyed
// the rest of the list may be gone, so it stops there.
template <class Handler, class Call> void Send(SceneObject* object, const std::uint64_t& destroyed, Call call)
{
    if (!object || !object->activeInHierarchy())
        return;
    std::vector<Handler*> targets;
    std::vector<Component*> owners;
    for (const auto& component : object->components())
        if (auto* handler = dynamic_cast<Handler*>(component.get())) {
            targets.push_back(handler);
            owners.push_back(component.get());
        }
    const std::uint64_t before = destroyed;
    for (std::size_t i = 0; i < targets.size() && destroyed == before; ++i)
        if (owners[i]->isActiveAndEnabled())
            call(*targets[i]);
}

} // namespace

EventSystem* EventSystem::current()
{
    return Runtime::HasCurrent() ? Runtime::Current().GetSystem<EventSystem>() : nullptr;
}

void EventSystem::EarlyUpdate()
{
    for (const PointerEvent& event : _runtime.input().TakePointerEvents())
        Process(event);
}

// The list is kept between samples and built again only when something that
// decides hits has changed since (see SceneVersion::Hits).
const DrawList& EventSystem::HitList()
{
    Canvas::FitRootCanvases(_runtime.screen());
    const std::uint64_t version = SceneVersion::Hits();
    if (!_hitListBuilt || version != _hitListVersion) {
        _drawList.Build(_runtime);
        _hitListVersion = version;
        _hitListBuilt = true;
        ++_hitListBuilds;
    }
    return _drawList;
}

std::vector<SceneObject*> EventSystem::RaycastAll(Vector2 world)
{
    HitList().HitTestAll(world, _hits);
    std::vector<SceneObject*> objects;
    objects.reserve(_hits.size());
    for (const DrawEntry* hit : _hits)
        objects.push_back(hit->object);
    return objects;
}

SceneObject* EventSystem::Raycast(Vector2 world)
{
    const DrawEntry* hit = HitList().HitTest(world);
    return hit ? hit->object : nullptr;
}

SceneObject* EventSystem::ClickTargetAt(Vector2 world) { return FindHandler<IPointerClickHandler>(Raycast(world)); }

void EventSystem::Click(SceneObject& object)
{
    PointerEventData data;
    const RectTransform& transform = object.rectTransform();
    data.position = data.pressPosition = transform.TransformPoint(transform.rect().center());
    data.pressed = data.current = &object;
    // Keys are routed inside a frame, where destroys wait for its end: the object outlives the three.
    Send<IPointerDownHandler>(&object, _destroyed, [&](IPointerDownHandler& h) { h.OnPointerDown(data); });
    Send<IPointerUpHandler>(&object, _destroyed, [&](IPointerUpHandler& h) { h.OnPointerUp(data); });
    Send<IPointerClickHandler>(&object, _destroyed, [&](IPointerClickHandler& h) { h.OnPointerClick(data); });
}

void EventSystem::Process(const PointerEvent& event)
{
    // The scene may have changed since the last sample (even within a frame); the hit list follows it.
    _data.current = Raycast(event.position);
    _data.delta = event.position - _data.position;
    _data.position = event.position;
    switch (event.type) {
    case PointerEvent::Type::Down:
        if (_held)
            Release(); // a lost release: end the old press first
        Press();
        break;
    case PointerEvent::Type::Move:
        Move();
        break;
    case PointerEvent::Type::Up:
        if (_held)
            Release();
        else
            UpdateHover(nullptr);
        break;
    }
}

// Handlers may destroy what the pointer is over, so after each step the
// target is read again from _data.current, which OnObjectDestroyed clears.
void EventSystem::Press()
{
    UpdateHover(_data.current);
    SceneObject* hit = _data.current;
    _held = true;
    _eligibleForClick = true;
    _data.delta = {};
    _data.pressPosition = _data.position;
    _data.dragging = false;
    _data.dragged = FindHandler<IDragHandler>(hit);
    _clickHandler = FindHandler<IPointerClickHandler>(hit);
    SceneObject* down = FindHandler<IPointerDownHandler>(hit);
    _data.pressed = down ? down : _clickHandler;
    Send<IPointerDownHandler>(down, _destroyed, [&](IPointerDownHandler& h) { h.OnPointerDown(_data); });
    Send<IInitializePotentialDragHandler>(_data.dragged, _destroyed, [&](IInitializePotentialDragHandler& h) {
        h.OnInitializePotentialDrag(_data);
    });
}

void EventSystem::Move()
{
    UpdateHover(_data.current);
    Send<IPointerMoveHandler>(FindHandler<IPointerMoveHandler>(_data.current), _destroyed,
                              [&](IPointerMoveHandler& h) { h.OnPointerMove(_data); });
    if (!_held || !_data.dragged)
        return;
    if (!_data.dragging && Vector2::Distance(_data.position, _data.pressPosition) >= _dragThreshold) {
        _data.dragging = true;
        _eligibleForClick = false;
        // The pressed element lets go when someone else takes the drag.
        if (_data.pressed && _data.pressed != _data.dragged) {
            SceneObject* pressed = _data.pressed;
            _data.pressed = nullptr;
            Send<IPointerUpHandler>(pressed, _destroyed, [&](IPointerUpHandler& h) { h.OnPointerUp(_data); });
        }
        Send<IBeginDragHandler>(_data.dragged, _destroyed, [&](IBeginDragHandler& h) { h.OnBeginDrag(_data); });
    }
    if (_data.dragging)
        Send<IDragHandler>(_data.dragged, _destroyed, [&](IDragHandler& h) { h.OnDrag(_data); });
}

void EventSystem::Release()
{
    _held = false;
    Send<IPointerUpHandler>(_data.pressed, _destroyed, [&](IPointerUpHandler& h) { h.OnPointerUp(_data); });
    if (_eligibleForClick && _clickHandler && FindHandler<IPointerClickHandler>(_data.current) == _clickHandler)
        Send<IPointerClickHandler>(_clickHandler, _destroyed, [&](IPointerClickHandler& h) { h.OnPointerClick(_data); });
    if (_data.dragging)
        Send<IEndDragHandler>(_data.dragged, _destroyed, [&](IEndDragHandler& h) { h.OnEndDrag(_data); });
    _data.pressed = nullptr;
    _data.dragged = nullptr;
    _data.dragging = false;
    _clickHandler = nullptr;
    _eligibleForClick = false;
    UpdateHover(nullptr);
}

// Exits the objects the pointer left (innermost first) and enters the new
// ones, up to the ancestor the old and new targets share.
void EventSystem::UpdateHover(SceneObject* target)
{
    std::vector<SceneObject*> chain;
    for (SceneObject* at = target; at; at = at->parent())
        chain.push_back(at);
    if (chain == _entered)
        return;
    _leaving = _entered;
    _entered = chain;
    // Handlers may destroy objects; OnObjectDestroyed blanks them in both lists.
    for (std::size_t i = 0; i < _leaving.size(); ++i) {
        SceneObject* object = _leaving[i];
        if (!object)
            continue;
        if (std::find(chain.begin(), chain.end(), object) != chain.end())
            break;
        Send<IPointerExitHandler>(object, _destroyed, [&](IPointerExitHandler& h) { h.OnPointerExit(_data); });
    }
    for (SceneObject* object : chain) {
        if (std::find(_leaving.begin(), _leaving.end(), object) != _leaving.end())
            break;
        if (std::find(_entered.begin(), _entered.end(), object) != _entered.end())
            Send<IPointerEnterHandler>(object, _destroyed, [&](IPointerEnterHandler& h) { h.OnPointerEnter(_data); });
    }
    _leaving.clear();
}

void EventSystem::OnObjectDestroyed(SceneObject& object)
{
    ++_destroyed;
    std::erase(_entered, &object);
    std::replace(_leaving.begin(), _leaving.end(), &object, static_cast<SceneObject*>(nullptr));
    for (SceneObject** reference : {&_data.pressed, &_data.current, &_data.dragged, &_clickHandler})
        if (*reference == &object)
            *reference = nullptr;
}

} // namespace Engine
