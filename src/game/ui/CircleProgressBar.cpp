/*
 * Draws progress by turning and tinting copies made once in Awake, so a change of value creates no
 * scene objects. SetValue, directly or at each step of a tween, goes through UpdateProgressValue,
 * which stores the value and calls Redraw; Redraw derives rotations, visibility and colours from
 * _value and _colors. A value that arrives before Awake is stored and appears when Awake draws.
 * SetColors draws nothing itself, so new colours show at the next redraw.
 */
#include "game/ui/CircleProgressBar.h"

#include "engine/Logger.h"
#include "engine/templates/ComponentRegistry.h"
#include "engine/templates/TemplateLibrary.h"
#include "engine/tween/Tweens.h"
#include "engine/ui/Image.h"

#include <algorithm>
#include <cmath>

using Engine::Color;

void CircleProgressBar::Awake()
{
    _circlesCount = kSegments;
    if (!_circleContainer) {
        Engine::Logger::Warning("[CircleProgressBar] no segment to copy: " + gameObject().Path());
        return;
    }
    if (_colors.size() < 2)
        Engine::Logger::Warning("[CircleProgressBar] needs a head and a tail colour: " + gameObject().Path());
    if (Engine::Image* image = SegmentImage(*_circleContainer))
        image->SetColor(Head());

    // A copy of a ring that was already built brings its segments along.
    if (_circleContainers.empty()) {
        Engine::TemplateLibrary& templates = Engine::TemplateLibrary::Current();
        _circleContainers.reserve(kSegments);
        // Runs one pass more than there are segments: the extra copy becomes the head, which stays
        // active and out of _circleContainers.
        for (int i = 0; i <= kSegments; ++i) {
            Engine::SceneObject& copy = templates.Instantiate(_circleContainer->gameObject(), &gameObject());
            copy.SetName(i < kSegments ? "Segment " + std::to_string(i) : "Head");
            copy.rectTransform().SetLocalRotation(0.0f);
            if (i == kSegments) {
                _circleContainerLast = &copy.rectTransform();
                break;
            }
            // Segment 0 sits at -2 degrees because the authored segment already fills 0; segment
            // 179 reaches -360, back at the start.
            copy.rectTransform().SetLocalRotation(-static_cast<float>(_step * (i + 1))); // clockwise
            copy.SetActive(false);
            _circleContainers.push_back(&copy.rectTransform());
        }
    }
    // The first drawing always happens, whatever value was authored.
    Redraw();
}

void CircleProgressBar::Register(Engine::ComponentRegistry& registry)
{
    registry.Add<CircleProgressBar>("CircleProgressBar")
        .Reference("segment", &CircleProgressBar::_circleContainer)
        .Setter("colors", &CircleProgressBar::SetColors)
        .Remapped(&CircleProgressBar::_circleContainers)
        .Remapped(&CircleProgressBar::_circleContainerLast);
}

void CircleProgressBar::SetValue(float value, bool animated, std::function<void()> onAnimationComplete)
{
    // NaN would otherwise reach the conversion to int in Redraw, which is undefined for it.
    if (!std::isfinite(value)) {
        Engine::Logger::Warning("[CircleProgressBar] ignoring progress " + std::to_string(value));
        return;
    }
    // A new value replaces one still animating, so two tweens never fight over the ring.
    Engine::Tweens::Kill(this);
    // The callback belongs to the animated path: here the value is set and onAnimationComplete is
    // not called.
    if (!animated) {
        UpdateProgressValue(value);
        return;
    }
    // The tween keeps its own running value, because _value skips steps under 0.0001 and would lag
    // behind.
    auto shown = std::make_shared<float>(_value);
    Engine::Tweens::To([shown] { return *shown; },
                       [this, shown](float progress) {
                           *shown = progress;
                           UpdateProgressValue(progress);
                       },
                       value, kAnimationTime)
        .SetEase(Engine::Ease::OutQuad)
        .SetTarget(this)
        .OnComplete([this, value, onAnimationComplete = std::move(onAnimationComplete)] {
            UpdateProgressValue(value);
            if (onAnimationComplete)
                onAnimationComplete();
        });
}

void CircleProgressBar::UpdateProgressValue(float value)
{
    // Compares with the last stored value, so small steps add up: from 0.5, 0.50005 is skipped and
    // 0.50011 redraws.
    if (std::fabs(_value - value) < 0.0001f)
        return;
    _value = value;
    Redraw();
}

void CircleProgressBar::Redraw()
{
    if (!_circleContainerLast)
        return;
    // At 0.25 the head turns to -90 degrees and the ring stays put. At 1.25 the arc is held full
    // with the head at 0, and the whole ring turns to -90 instead.
    const float x = _value;
    const bool overfull = x > 1.0f;
    const float p = overfull ? 1.0f : x;
    const float head = overfull ? 0.0f : x * 360.0f;
    const float turn = overfull ? std::fmod(x, 1.0f) * 360.0f : 0.0f;

    if (Engine::Image* start = SegmentImage(*_circleContainer))
        start->SetColor(Color::Lerp(Head(), Tail(), std::clamp(p, 0.0f, 1.0f)));
    if (Engine::Image* image = SegmentImage(*_circleContainerLast))
        image->SetColor(Head());
    _circleContainerLast->SetLocalRotation(-head);

    // At 0.25 this gives 45, so segments 0 to 44 show and the last lies at -90 degrees, where the
    // head is. A negative value gives a negative count and hides them all.
    const int shown = static_cast<int>(std::floor(p * 360.0f * 0.5f));
    for (int i = 0; i < static_cast<int>(_circleContainers.size()); ++i) {
        Engine::RectTransform& segment = *_circleContainers[static_cast<std::size_t>(i)];
        const bool visible = i < shown;
        segment.gameObject().SetActive(visible);
        if (!visible)
            continue;
        // The shade depends on the distance behind the head: at 0.25, segment 0 goes 0.25 of the
        // way to the tail colour and segment 44 about 0.006.
        if (Engine::Image* image = SegmentImage(segment))
            image->SetColor(Color::Lerp(Head(), Tail(), std::clamp(p - static_cast<float>(i) / kSegments, 0.0f, 1.0f)));
    }
    rectTransform().SetLocalRotation(-turn);
}

Color CircleProgressBar::Head() const { return _colors.empty() ? Color::White() : _colors[0]; }

Color CircleProgressBar::Tail() const { return _colors.size() < 2 ? Head() : _colors[1]; }

Engine::Image* CircleProgressBar::SegmentImage(Engine::RectTransform& segment)
{
    Engine::SceneObject* first = segment.gameObject().GetChild(0);
    return first ? first->GetComponent<Engine::Image>() : nullptr;
}
