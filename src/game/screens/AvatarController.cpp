/*
 * Draws a character by switching existing part objects on and off, and plays its reactions through
 * animator triggers. LoadAvatarById stores an id, LoadCharacter looks up its record, and
 * ApplySettings turns that record into visible parts and a background colour. Separately, OnEnable
 * ties game events to the triggers and starts a chain of delayed idle smiles, which OnDisable
 * stops. ApplySettings works on the part lists as they stand, so the references declared in
 * Register must be filled in before it runs.
 */
#include "game/screens/AvatarController.h"

#include "engine/Random.h"
#include "engine/SceneObject.h"
#include "engine/animation/Animator.h"
#include "engine/templates/ComponentRegistry.h"
#include "engine/tween/Tweens.h"
#include "engine/ui/Image.h"
#include "game/progress/GameSaves.h"
#include "game/puzzle/Playfield.h"
#include "game/screens/AvatarsSets.h"
#include "game/ui/log/Log.h"

void AvatarController::Register(Engine::ComponentRegistry& registry)
{
    using Self = AvatarController;
    registry.Add<AvatarController>("AvatarController")
        .References("bodies", &Self::_bodies)
        .References("heads", &Self::_heads)
        .References("noses", &Self::_noses)
        .Reference("wrinklesBlack", &Self::_wrinklesBlack)
        .Reference("wrinklesWhite", &Self::_wrinklesWhite)
        .Reference("tongue", &Self::_tongue)
        .References("beardsSlim", &Self::_beardsSlim)
        .References("beardsFatty", &Self::_beardsFatty)
        .References("clothesSlim", &Self::_clothesSlim)
        .References("clothesFatty", &Self::_clothesFatty)
        .References("chainsSlim", &Self::_chainsSlim)
        .References("chainsFatty", &Self::_chainsFatty)
        .References("hairs", &Self::_hairs)
        .References("hairsBack", &Self::_hairsBack)
        .References("glasses", &Self::_glasses)
        .References("headdresses", &Self::_headdresses)
        .References("eyebrows", &Self::_eyebrows)
        .Reference("background", &Self::_background)
        .Reference("animator", &Self::_animator)
        .Value<float>("minTimeToAnimateSmile", [](Self& self, float seconds) { self._minTimeToAnimateSmile = seconds; })
        .Value<float>("maxTimeToAnimateSmile", [](Self& self, float seconds) { self._maxTimeToAnimateSmile = seconds; });
}

void AvatarController::OnEnable()
{
    Playfield::OnNeedToAnimateMistake.Subscribe(*this, [this] { AnimateSad(); });
    Playfield::OnNeedToAnimateSmile.Subscribe(*this, [this] { AnimateSmile(); });
    Playfield::OnNeedToAnimateGlee.Subscribe(*this, [this] { AnimateGlee(); });
    GameSaves::OnAvatarChanged.Subscribe(*this, [this] { AnimateHappy(); });
    // The first idle smile waits exactly the minimum time; later waits are drawn from the
    // interval.
    ScheduleSmile(_minTimeToAnimateSmile);
}

// Stops the pending idle smile, which would otherwise go on firing and scheduling the next one.
void AvatarController::OnDisable() { Engine::Tweens::Kill(this); }

void AvatarController::ScheduleSmile(float seconds)
{
    // Each call schedules the next, so a single start keeps the smiles coming. The target set
    // below is what lets OnDisable find the pending call.
    Engine::Tweens::DelayedCall(seconds, [this] {
        AnimateSmile();
        ScheduleSmile(Engine::Random::Range(_minTimeToAnimateSmile, _maxTimeToAnimateSmile));
    }).SetTarget(this);
}

void AvatarController::Animate(const char* trigger)
{
    if (_animator)
        _animator->SetTrigger(trigger);
}

void AvatarController::AnimateSad() { Animate("sad"); }
void AvatarController::AnimateGlee() { Animate("glee"); }
void AvatarController::AnimateHappy() { Animate("happy"); }
void AvatarController::AnimateSmile1() { Animate("smile1"); }
void AvatarController::AnimateSmile2() { Animate("smile2"); }

void AvatarController::AnimateSmile()
{
    if (Engine::Random::Range(0.0f, 1.0f) > 0.5f)
        AnimateSmile1();
    else
        AnimateSmile2();
}

void AvatarController::LoadAvatarById(const std::string& id)
{
    if (id.empty()) {
        Log::Warning("Wrong avatar id");
        return;
    }
    // The id goes into the field first because LoadCharacter takes it from there.
    _characterId = id;
    LoadCharacter();
}

void AvatarController::LoadCharacter()
{
    if (const AvatarSettings* found = AvatarsSets::Instance().GetAvatarById(_characterId)) {
        // Copying the record keeps the current settings independent of later changes to the
        // catalogue's list.
        _currentAvatarSettings = *found;
        ApplySettings(_currentAvatarSettings);
        return;
    }
    // On an unknown id the default settings are drawn and characterId is taken from them, so it no
    // longer holds the id that was asked for.
    _characterId.clear();
    _currentAvatarSettings = AvatarSettings();
    ApplySettings(_currentAvatarSettings);
    _characterId = _currentAvatarSettings.id;
}

void AvatarController::ShowOnly(const Parts& parts, int index)
{
    // Every part is visited, so the earlier choice is hidden in the same pass. An index outside
    // the list, such as -1 or -2, matches nothing and hides them all. The list must hold no null
    // entries.
    for (std::size_t k = 0; k < parts.size(); ++k)
        parts[k]->SetActive(static_cast<int>(k) == index);
}

// The part order differs from the numeric order of SkinColor, so the enum value can't serve as the
// index. Big and black give 3 + 1 = 4, the fifth part.
int AvatarController::ShapeIndex(bool big, SkinColor skin)
{
    // Orange, black, white within a size.
    const int colour = skin == SkinColor::Orange ? 0 : skin == SkinColor::Black ? 1 : 2;
    return (big ? 3 : 0) + colour;
}

void AvatarController::ApplySettings(const AvatarSettings& settings)
{
    _skinColor = settings.skinColor;
    _headSize = settings.headSize;
    _bodySize = settings.bodySize;
    _noseSize = settings.noseSize;
    _tongueEnabled = settings.tongue;
    _wrinklesEnabled = settings.wrinkles;
    if (_tongue)
        _tongue->SetActive(_tongueEnabled);

    const bool bigHead = _headSize == HeadSize::Big;
    const bool bigBody = _bodySize == BodySize::Big;
    ShowOnly(_bodies, ShapeIndex(bigBody, _skinColor));
    ShowOnly(_heads, ShapeIndex(bigHead, _skinColor));
    ShowOnly(_noses, ShapeIndex(_noseSize == NoseSize::Big, _skinColor));

    // Fatty beards belong to a big head, slim ones to a small head. The unused list is hidden as
    // well, or the previous character's beard would stay visible when the head size changes.
    ShowOnly(bigHead ? _beardsSlim : _beardsFatty, -1);
    ShowOnly(bigHead ? _beardsFatty : _beardsSlim, settings.beardIndex);

    // Orange skin shares the white wrinkles. Both objects are set each time, so a change of skin
    // hides the one shown before.
    if (_wrinklesBlack)
        _wrinklesBlack->SetActive(_wrinklesEnabled && _skinColor == SkinColor::Black);
    if (_wrinklesWhite)
        _wrinklesWhite->SetActive(_wrinklesEnabled && _skinColor != SkinColor::Black);

    ShowOnly(_hairs, settings.hairIndex);
    // A hair's back layer is named after it.
    const bool hairShown = settings.hairIndex >= 0 && settings.hairIndex < static_cast<int>(_hairs.size());
    // This indexes the list directly, unlike ShowOnly, so the range test must come first: a hair
    // index of -2 would read outside it. A hair named "curly" shows the back part named "curly
    // back".
    const std::string back = hairShown ? _hairs[static_cast<std::size_t>(settings.hairIndex)]->name() + " back" : std::string();
    for (Engine::SceneObject* part : _hairsBack)
        part->SetActive(part->name() == back);
    ShowOnly(_headdresses, settings.headdressIndex);
    ShowOnly(_glasses, settings.glassesIndex);
    ShowOnly(_eyebrows, settings.eyebrowsIndex);
    // Clothes and chains follow the body size, not the head's: a big head on a small body gets a
    // fatty beard with slim clothes.
    ShowOnly(bigBody ? _clothesSlim : _clothesFatty, -1);
    ShowOnly(bigBody ? _clothesFatty : _clothesSlim, settings.clothesIndex);
    ShowOnly(bigBody ? _chainsSlim : _chainsFatty, -1);
    ShowOnly(bigBody ? _chainsFatty : _chainsSlim, settings.chainIndex);

    const auto& rgb = settings.backgroundColor;
    // The record holds three channels, so alpha is fixed at 1. The colour is kept even without a
    // background image, for backgroundColor() to return.
    _backgroundColor = Engine::Color{rgb[0], rgb[1], rgb[2], 1.0f};
    if (_background)
        _background->SetColor(_backgroundColor);
}
