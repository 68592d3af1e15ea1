#pragma once

#include "engine/Color.h"
#include "engine/ComponentOf.h"
#include "game/screens/AvatarSettings.h"

#include <string>
#include <vector>

namespace Engine {
class Animator;
class ComponentRegistry;
class Image;
class SceneObject;
} // namespace Engine

// The avatar view: a character stacked from its parts (docs/avatars.md) in
// front of its background colour. Loading a character shows the parts its
// record names and hides the rest; the face at rest is part of the view.
// While shown it reacts to play through its animator (a mistake saddens it,
// progress makes it gleeful, a new avatar happy) and smiles now and then.
class AvatarController : public Engine::ComponentOf<AvatarController> {
public:
    // Body, head and nose parts come six to a kind, in this order of shapes.
    static constexpr int kShapes = 6; // small orange, small black, small white, big orange, big black, big white

    static void Register(Engine::ComponentRegistry& registry);

    const std::string& characterId() const { return _characterId; }
    const AvatarSettings& currentAvatarSettings() const { return _currentAvatarSettings; }
    Engine::Color backgroundColor() const { return _backgroundColor; }

    // An empty id changes nothing.
    void LoadAvatarById(const std::string& id);
    // The character named by characterId, or the default one when the catalogue has no such id.
    void LoadCharacter();
    void ApplySettings(const AvatarSettings& settings);

    void AnimateSad();
    void AnimateGlee();
    void AnimateHappy();
    void AnimateSmile1();
    void AnimateSmile2();
    // One of the two smiles, at random.
    void AnimateSmile();

    void OnEnable() override;
    void OnDisable() override;

private:
    using Parts = std::vector<Engine::SceneObject*>;

    static void ShowOnly(const Parts& parts, int index);
    void Animate(const char* trigger);
    // The idle smile comes after a wait drawn from the interval; a delayed call, so a face at rest costs no frames.
    void ScheduleSmile(float seconds);
    static int ShapeIndex(bool big, SkinColor skin);

    Parts _bodies, _heads, _noses;
    Engine::SceneObject* _wrinklesBlack = nullptr;
    Engine::SceneObject* _wrinklesWhite = nullptr;
    Engine::SceneObject* _tongue = nullptr;
    Parts _beardsSlim, _beardsFatty, _clothesSlim, _clothesFatty, _chainsSlim, _chainsFatty;
    Parts _hairs, _hairsBack, _glasses, _headdresses, _eyebrows;
    // Stands where a camera's background would: the colour behind the character.
    Engine::Image* _background = nullptr;
    Engine::Animator* _animator = nullptr;
    float _minTimeToAnimateSmile = 15.0f;
    float _maxTimeToAnimateSmile = 25.0f;

    bool _tongueEnabled = false;
    bool _wrinklesEnabled = false;
    Engine::Color _backgroundColor = Engine::Color::Black();
    SkinColor _skinColor = SkinColor::White;
    HeadSize _headSize = HeadSize::Small;
    BodySize _bodySize = BodySize::Small;
    NoseSize _noseSize = NoseSize::Small;
    std::string _characterId;
    AvatarSettings _currentAvatarSettings;
};
