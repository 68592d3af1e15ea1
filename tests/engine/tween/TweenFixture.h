#pragma once

#include "engine/ComponentOf.h"
#include "engine/Runtime.h"
#include "engine/SimulatedClock.h"
#include "engine/tween/TweenManager.h"
#include "engine/tween/Tweens.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

// A component with one plain value, for tweens through getters and setters.
class Dial : public Engine::ComponentOf<Dial> {
public:
    float value = 0.0f;
};

// A runtime on simulated time with one object in the scene.
class TweenFixture : public ::testing::Test {
protected:
    std::vector<std::string> events; // first: kill callbacks still note while the runtime goes
    Engine::Runtime runtime;
    Engine::SceneObject& box = runtime.CreateObject("Box");
    Engine::RectTransform& transform = box.rectTransform();

    // One frame of `seconds`.
    void Frame(double seconds)
    {
        runtime.simulatedClock()->Advance(seconds);
        runtime.Tick();
    }
    // Frames of `step` seconds until `seconds` have passed.
    void Run(double seconds, double step = 0.01)
    {
        const int frames = static_cast<int>(seconds / step + 0.5);
        for (int i = 0; i < frames; ++i)
            Frame(step);
    }
    std::function<void()> Note(std::string text)
    {
        return [this, text] { events.push_back(text); };
    }
    float x() const { return transform.anchoredPosition().x; }
    float scale() const { return transform.localScale().x; }
    Engine::TweenManager& tweens() { return Engine::TweenManager::Of(runtime); }
};
