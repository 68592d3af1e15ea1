#pragma once

#include "engine/Color.h"

#include <algorithm>
#include <cmath>
#include <initializer_list>
#include <type_traits>
#include <vector>

namespace Engine {

// A value that changes over a normalised time (0 to 1, such as a particle's
// life): keys at times, straight lines between them, the first and last
// values held before and after. Gradients are keyframed colours, curves
// keyframed numbers.
template <class T> class Keyframes {
public:
    struct Key {
        float time = 0.0f;
        T value{};
        bool operator==(const Key&) const = default;
    };

    Keyframes() = default;
    explicit Keyframes(T constant) : _keys{{0.0f, constant}} {}
    Keyframes(std::initializer_list<Key> keys) { SetKeys(keys); }

    const std::vector<Key>& keys() const { return _keys; }
    bool empty() const { return _keys.empty(); }
    // Keys may come in any order; ones at a time that is not a number are dropped.
    void SetKeys(std::vector<Key> keys)
    {
        std::erase_if(keys, [](const Key& key) { return !std::isfinite(key.time); });
        std::stable_sort(keys.begin(), keys.end(), [](const Key& a, const Key& b) { return a.time < b.time; });
        _keys = std::move(keys);
    }

    // T{} without keys.
    T Evaluate(float time) const
    {
        if (_keys.empty())
            return T{};
        if (!(time > _keys.front().time))
            return _keys.front().value;
        for (std::size_t i = 1; i < _keys.size(); ++i) {
            const Key& next = _keys[i];
            if (time < next.time) {
                const Key& previous = _keys[i - 1];
                return Lerp(previous.value, next.value, (time - previous.time) / (next.time - previous.time));
            }
        }
        return _keys.back().value;
    }

    bool operator==(const Keyframes&) const = default;

private:
    static T Lerp(const T& a, const T& b, float t)
    {
        if constexpr (std::is_same_v<T, Color>)
            return Color::Lerp(a, b, t);
        else
            return a + (b - a) * t;
    }

    std::vector<Key> _keys;
};

using Gradient = Keyframes<Color>;
using Curve = Keyframes<float>;

} // namespace Engine
