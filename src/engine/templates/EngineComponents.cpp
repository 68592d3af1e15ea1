/*
 * Describes the engine's own component classes to a ComponentRegistry, so that descriptions can
 * name them and set their properties. Each chain starts with Add, which puts a fresh type in the
 * registry and returns a builder that writes into it. The properties registered here do not touch
 * a component at once: reading a description queues setters and references in a PropertyContext,
 * to be applied to a component later. References also register a remap, so copies point into
 * themselves. Where one setter takes several values, each property changes its own and passes the
 * others back as they stand.
 */
#include "engine/templates/EngineComponents.h"

#include "engine/animation/AnimationClip.h"
#include "engine/animation/AnimationTrack.h"
#include "engine/animation/Animator.h"
#include "engine/audio/AudioClip.h"
#include "engine/audio/AudioSource.h"
#include "engine/particles/ParticleSystem.h"
#include "engine/templates/ComponentRegistry.h"
#include "engine/tween/EaseNames.h"
#include "engine/ui/Button.h"
#include "engine/ui/Camera.h"
#include "engine/ui/Canvas.h"
#include "engine/ui/CanvasScaler.h"
#include "engine/ui/ContentSizeFitter.h"
#include "engine/ui/FadeGroup.h"
#include "engine/ui/HorizontalLayoutGroup.h"
#include "engine/ui/Image.h"
#include "engine/ui/Label.h"
#include "engine/ui/LayoutElement.h"
#include "engine/ui/RectMask.h"
#include "engine/ui/ScrollView.h"
#include "engine/ui/VerticalLayoutGroup.h"

namespace Engine {

namespace {

// Gives both layout groups the same property names. T is the concrete group, because the builder
// casts the component to T before calling a setter, while the LayoutGroup methods are accepted as
// setters of a base. The builder may be a temporary, since what it writes is held by the registry.
template <class T> void LayoutGroupProperties(ComponentTypeBuilder<T>&& type)
{
    // The last four properties each own half of a two-axis setter. With both control flags true, a
    // false "childControlWidth" calls SetChildControlSize(false, true), so the height flag
    // survives and the order of the two properties does not matter. The `template` keyword is
    // needed because the builder's type depends on T.
    type.Setter("padding", &LayoutGroup::SetPadding)
        .Setter("spacing", &LayoutGroup::SetSpacing)
        .template Enum<TextAnchor>("childAlignment", &LayoutGroup::SetChildAlignment,
                                   {{"UpperLeft", TextAnchor::UpperLeft},
                                    {"UpperCenter", TextAnchor::UpperCenter},
                                    {"UpperRight", TextAnchor::UpperRight},
                                    {"MiddleLeft", TextAnchor::MiddleLeft},
                                    {"MiddleCenter", TextAnchor::MiddleCenter},
                                    {"MiddleRight", TextAnchor::MiddleRight},
                                    {"LowerLeft", TextAnchor::LowerLeft},
                                    {"LowerCenter", TextAnchor::LowerCenter},
                                    {"LowerRight", TextAnchor::LowerRight}})
        .template Value<bool>("childControlWidth",
                              [](T& group, bool value) { group.SetChildControlSize(value, group.childControlHeight()); })
        .template Value<bool>("childControlHeight",
                              [](T& group, bool value) { group.SetChildControlSize(group.childControlWidth(), value); })
        .template Value<bool>("childForceExpandWidth",
                              [](T& group, bool value) { group.SetChildForceExpand(value, group.childForceExpandHeight()); })
        .template Value<bool>("childForceExpandHeight",
                              [](T& group, bool value) { group.SetChildForceExpand(group.childForceExpandWidth(), value); });
}

// Shared by both axes of ContentSizeFitter, so their spellings cannot drift apart. The names also
// form the message for a wrong value: expected one of "Unconstrained" "MinSize" "PreferredSize".
// The vector is built during start-up, so Register must not be called from another file's static
// initialiser.
const std::vector<std::pair<std::string, ContentSizeFitter::FitMode>> kFitModes = {
    {"Unconstrained", ContentSizeFitter::FitMode::Unconstrained},
    {"MinSize", ContentSizeFitter::FitMode::MinSize},
    {"PreferredSize", ContentSizeFitter::FitMode::PreferredSize}};

} // namespace

// Running this again replaces each type with a fresh one, so properties that other code added to
// these names are lost and must be added again afterwards.
void EngineComponents::Register(ComponentRegistry& registry)
{
    // Setter takes the kind of value from the method's parameter, with const and reference
    // removed. Changing a parameter's type in Canvas therefore changes what descriptions have to
    // supply here.
    registry.Add<Canvas>("Canvas")
        .Setter("sortingOrder", &Canvas::SetSortingOrder)
        .Setter("overrideSorting", &Canvas::SetOverrideSorting)
        .Setter("takesKeys", &Canvas::SetTakesKeys);
    registry.Add<CanvasScaler>("CanvasScaler").Setter("referenceResolution", &CanvasScaler::SetReferenceResolution);

    // The builder is kept in a variable so that GraphicProperties can add to the same type before
    // the chain below continues.
    auto image = registry.Add<Image>("Image");
    GraphicProperties(image);
    // Adding a property under a name already present overwrites it, so a name given from here on
    // wins over the same name set by GraphicProperties.
    image.Enum<Image::Shape>("shape", &Image::SetShape,
                             {{"Rectangle", Image::Shape::Rectangle},
                              {"RoundedRectangle", Image::Shape::RoundedRectangle},
                              {"Circle", Image::Shape::Circle}})
        .Setter("cornerRadius", &Image::SetCornerRadius)
        .Setter("sprite", &Image::SetSprite)
        .Setter("preserveAspect", &Image::SetPreserveAspect)
        .Enum<Image::FillMethod>("fillMethod", &Image::SetFillMethod,
                                 {{"None", Image::FillMethod::None},
                                  {"Horizontal", Image::FillMethod::Horizontal},
                                  {"Vertical", Image::FillMethod::Vertical},
                                  {"Radial", Image::FillMethod::Radial}})
        .Setter("fillAmount", &Image::SetFillAmount)
        .Value<int>("fillOrigin", [](Image& self, int origin) { self.SetFillOrigin(origin); })
        .Setter("fillClockwise", &Image::SetFillClockwise);

    auto label = registry.Add<Label>("Label");
    LabelProperties(label);

    registry.Add<FadeGroup>("FadeGroup")
        .Setter("alpha", &FadeGroup::SetAlpha)
        .Setter("interactable", &FadeGroup::SetInteractable)
        .Setter("blocksRaycasts", &FadeGroup::SetBlocksRaycasts);
    registry.Add<RectMask>("RectMask").Setter("padding", &RectMask::SetPadding);

    LayoutGroupProperties(registry.Add<HorizontalLayoutGroup>("HorizontalLayoutGroup"));
    LayoutGroupProperties(registry.Add<VerticalLayoutGroup>("VerticalLayoutGroup"));
    // The size setters take an axis first, 0 for width and 1 for height: a "minHeight" of 40 calls
    // SetMinSize(1, 40). Each axis is set by its own call, so nothing has to be read back here.
    registry.Add<LayoutElement>("LayoutElement")
        .Setter("ignoreLayout", &LayoutElement::SetIgnoreLayout)
        .Value<float>("minWidth", [](LayoutElement& self, float size) { self.SetMinSize(0, size); })
        .Value<float>("minHeight", [](LayoutElement& self, float size) { self.SetMinSize(1, size); })
        .Value<float>("preferredWidth", [](LayoutElement& self, float size) { self.SetPreferredSize(0, size); })
        .Value<float>("preferredHeight", [](LayoutElement& self, float size) { self.SetPreferredSize(1, size); })
        .Value<float>("flexibleWidth", [](LayoutElement& self, float size) { self.SetFlexibleSize(0, size); })
        .Value<float>("flexibleHeight", [](LayoutElement& self, float size) { self.SetFlexibleSize(1, size); });
    // SetFit takes the horizontal mode first and the vertical one second. Each property replaces
    // its own mode and hands back the other, so a description may give one or both in either
    // order.
    registry.Add<ContentSizeFitter>("ContentSizeFitter")
        .Enum<ContentSizeFitter::FitMode>(
            "horizontalFit",
            [](ContentSizeFitter& self, ContentSizeFitter::FitMode mode) { self.SetFit(mode, self.verticalFit()); },
            kFitModes)
        .Enum<ContentSizeFitter::FitMode>(
            "verticalFit",
            [](ContentSizeFitter& self, ContentSizeFitter::FitMode mode) { self.SetFit(self.horizontalFit(), mode); },
            kFitModes);

    // The two references are written straight into the fields when their paths are resolved,
    // without passing through a ScrollView setter. The two directions share SetDirections, so each
    // reads the other back.
    registry.Add<ScrollView>("ScrollView")
        .Reference("content", &ScrollView::_content)
        .Reference("viewport", &ScrollView::_viewport)
        .Value<bool>("horizontal", [](ScrollView& self, bool value) { self.SetDirections(value, self.vertical()); })
        .Value<bool>("vertical", [](ScrollView& self, bool value) { self.SetDirections(self.horizontal(), value); })
        .Enum<ScrollView::MovementType>("movementType", &ScrollView::SetMovementType,
                                        {{"Unrestricted", ScrollView::MovementType::Unrestricted},
                                         {"Elastic", ScrollView::MovementType::Elastic},
                                         {"Clamped", ScrollView::MovementType::Clamped}})
        .Setter("elasticity", &ScrollView::SetElasticity)
        .Setter("inertia", &ScrollView::SetInertia)
        .Setter("decelerationRate", &ScrollView::SetDecelerationRate)
        .Setter("pager", &ScrollView::SetPager);

    registry.Add<Button>("Button")
        .Setter("interactable", &Button::SetInteractable)
        .Setter("focusable", &Button::SetFocusable)
        .Reference("targetGraphic", &Button::_target)
        .Value<Color>("normalTint", [](Button& self, Color tint) {
            // SetTintColors takes normal, pressed and disabled tints in that order. The two that
            // are not being set are read from the button at the moment the setter runs, so tints
            // applied earlier are kept.
            self.SetTintColors(tint, self.pressedTint(), self.disabledTint());
        })
        .Value<Color>("pressedTint", [](Button& self, Color tint) {
            self.SetTintColors(self.normalTint(), tint, self.disabledTint());
        })
        .Value<Color>("disabledTint", [](Button& self, Color tint) {
            self.SetTintColors(self.normalTint(), self.pressedTint(), tint);
        });

    registry.Add<Camera>("Camera")
        .Setter("orthographic", &Camera::SetOrthographic)
        .Setter("orthographicSize", &Camera::SetOrthographicSize)
        .Setter("fieldOfView", &Camera::SetFieldOfView)
        .Setter("backgroundColor", &Camera::SetBackgroundColor);

    using Range = ParticleSystem::Range;
    // Adapts a setter that takes a Range to a property read as a Vector2: (1, 3) becomes Range{1,
    // 3}, x first and y second. The returned lambda holds the member pointer by value, because it
    // is called after Register has returned.
    auto range = [](void (ParticleSystem::*set)(Range)) {
        return [set](ParticleSystem& self, Vector2 value) { (self.*set)(Range{value.x, value.y}); };
    };
    auto particles = registry.Add<ParticleSystem>("ParticleSystem");
    GraphicProperties(particles);
    // The random seed is read as a signed int and cast to 32 unsigned bits, so -1 becomes
    // 4294967295.
    particles.Setter("duration", &ParticleSystem::SetDuration)
        .Setter("looping", &ParticleSystem::SetLooping)
        .Setter("playOnAwake", &ParticleSystem::SetPlayOnAwake)
        .Setter("maxParticles", &ParticleSystem::SetMaxParticles)
        .Value<int>("randomSeed", [](ParticleSystem& self, int seed) { self.SetRandomSeed(static_cast<std::uint32_t>(seed)); })
        .Setter("rateOverTime", &ParticleSystem::SetRateOverTime)
        .Value<Vector2>("burst", [](ParticleSystem& self, Vector2 timeAndCount) {
            // A description can give one burst, and it replaces the whole list. The count is cut
            // to a whole number: (0.5, 30.9) gives 30 pieces at time 0.5.
            self.SetBursts({{timeAndCount.x, static_cast<int>(timeAndCount.y)}});
        })
        .Value<Vector2>("startLifetime", range(&ParticleSystem::SetStartLifetime))
        .Value<Vector2>("startSpeed", range(&ParticleSystem::SetStartSpeed))
        .Setter("direction", &ParticleSystem::SetDirection)
        .Setter("spread", &ParticleSystem::SetSpread)
        .Value<Vector2>("startRotation", range(&ParticleSystem::SetStartRotation))
        .Value<Vector2>("angularVelocity", range(&ParticleSystem::SetAngularVelocity))
        .Value<Vector2>("startSize", range(&ParticleSystem::SetStartSize))
        .Value<Vector2>("startAspect", range(&ParticleSystem::SetStartAspect))
        .Value<Vector2>("flutter", range(&ParticleSystem::SetFlutter))
        .Setter("startColors", &ParticleSystem::SetStartColors)
        .Enum<ParticleSystem::Shape>("shape", &ParticleSystem::SetShape,
                                     {{"Rectangle", ParticleSystem::Shape::Rectangle}, {"Circle", ParticleSystem::Shape::Circle}})
        .Setter("gravity", &ParticleSystem::SetGravity)
        .Setter("drag", &ParticleSystem::SetDrag)
        // Pieces grow from 0.6 of their size over this share of their life, and fade out from `fadeOutFrom` on.
        .Value<float>("growIn", [](ParticleSystem& self, float share) { self.SetSizeOverLifetime(Curve{{0.0f, 0.6f}, {share, 1.0f}, {1.0f, 1.0f}}); })
        .Value<float>("fadeOutFrom", [](ParticleSystem& self, float share) {
            // The keys differ only in alpha, so the colour itself stays white throughout. A share
            // of 0.7 puts full alpha at 0 and 0.7, and zero alpha at 1.
            self.SetColorOverLifetime(Gradient{{0.0f, Color::White()}, {share, Color::White()}, {1.0f, Color::White().WithAlpha(0.0f)}});
        });

    // Reading the description only checks that the clip is a string. AudioClip::Load runs later,
    // each time the setter is applied to a source.
    registry.Add<AudioSource>("AudioSource")
        .Value<std::string>("clip", [](AudioSource& self, const std::string& path) { self.SetClip(AudioClip::Load(path)); })
        .Setter("volume", &AudioSource::SetVolume)
        .Setter("pitch", &AudioSource::SetPitch)
        .Setter("loop", &AudioSource::SetLoop)
        .Setter("playOnAwake", &AudioSource::SetPlayOnAwake);

    // Animator, clip and track are separate components joined by paths: an animator lists its
    // clips, a clip its tracks, and a track names its target. Applying a list replaces what the
    // field held, in the order the paths are given.
    registry.Add<Animator>("Animator").References("clips", &Animator::_clips);
    registry.Add<AnimationClip>("AnimationClip")
        .Setter("trigger", &AnimationClip::SetTrigger)
        .References("tracks", &AnimationClip::_tracks);
    using Property = AnimationTrack::Property;
    // The ease names come from EaseNames, so a name added to that list can be used here without a
    // change. The property names are spelled out below, and one that is not listed is refused when
    // the description is read.
    registry.Add<AnimationTrack>("AnimationTrack")
        .Reference("target", &AnimationTrack::_target)
        .Enum<Property>("property", &AnimationTrack::SetProperty,
                        {{"Sprite", Property::Sprite}, {"Active", Property::Active}, {"Alpha", Property::Alpha},
                         {"Scale", Property::Scale}, {"OffsetX", Property::OffsetX}, {"OffsetY", Property::OffsetY}})
        .Setter("times", &AnimationTrack::SetTimes)
        .Setter("values", &AnimationTrack::SetValues)
        .Setter("sprites", &AnimationTrack::SetSprites)
        .Enum<Ease>("ease", &AnimationTrack::SetEase, EaseNames());
}

} // namespace Engine
