#pragma once

#include "engine/ComponentOf.h"
#include "engine/Vector2.h"
#include "engine/Vector3.h"
#include "engine/tween/Ease.h"
#include "engine/tween/Sequence.h"

#include <string>
#include <vector>

namespace Engine {

class SceneObject;

// One animated property of one part, as keys on a clip's timeline: at
// times[i] the property reaches key i. Numbers tween from key to key with the
// track's ease; sprites and the active flag change at their key times. Before
// the first key and after a clip the part shows its rest value, the one it
// had when the animator woke.
class AnimationTrack : public ComponentOf<AnimationTrack> {
public:
    enum class Property {
        Sprite,  // the image's sprite: `sprites` by key
        Active,  // shown when the key's value is 1, hidden when 0
        Alpha,   // the graphic's alpha
        Scale,   // uniform local scale
        OffsetX, // moved from its rest place by a share of its own width (positive right)
        OffsetY, // ... of its own height (positive up)
    };

    SceneObject* target() const { return _target; }
    void SetTarget(SceneObject* target) { _target = target; }
    Property property() const { return _property; }
    void SetProperty(Property property) { _property = property; }
    void SetTimes(std::vector<float> times) { _times = std::move(times); }
    void SetValues(std::vector<float> values) { _values = std::move(values); }
    void SetSprites(std::vector<std::string> sprites) { _sprites = std::move(sprites); }
    void SetEase(Ease ease) { _ease = ease; }

    // The time of its last key; 0 for a track that cannot play.
    float length() const;
    // A target, one key value for every key time, times that never go back; says what is wrong otherwise.
    bool Check(std::string& problem) const;

    // The target's present value becomes the rest value.
    void CaptureRest();
    void RestoreRest() const;
    // The track's steps on one timeline from 0 (a track that cannot play has none).
    Sequence Build() const;


private:
    friend class EngineComponents; // registers the references by their members

    void Apply(std::size_t key) const;
    float Number() const;
    void SetNumber(float value) const;

    SceneObject* _target = nullptr;
    Property _property = Property::Alpha;
    std::vector<float> _times;
    std::vector<float> _values;
    std::vector<std::string> _sprites;
    Ease _ease = Ease::InOutQuad;

    std::string _restSprite;
    bool _restActive = true;
    float _restAlpha = 1.0f;
    Vector3 _restScale = Vector3::One();
    Vector2 _restPosition;
};

} // namespace Engine
