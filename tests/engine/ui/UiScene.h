#pragma once

#include "engine/Runtime.h"
#include "engine/ui/Canvas.h"
#include "engine/ui/CanvasScaler.h"
#include "engine/ui/EventSystem.h"
#include "engine/ui/Image.h"

#include <memory>
#include <string>

// A runtime with an event system and a scaled root canvas on a screen of the
// reference size, so canvas units are pixels unless a test resizes it.
struct UiScene {
    explicit UiScene(int width = 1220, int height = 2168)
        : events(runtime.AddSystem(std::make_unique<Engine::EventSystem>(runtime)))
    {
        runtime.screen().SetSize(width, height);
        canvasObject = &runtime.CreateObject("Canvas");
        canvasObject->AddComponent<Engine::CanvasScaler>();
        canvas = &canvasObject->AddComponent<Engine::Canvas>();
    }

    // A child whose lower-left corner sits at (x, y) from the parent's lower-left corner.
    Engine::SceneObject& Box(Engine::SceneObject& parent, std::string name, float x, float y, float w, float h,
                             bool withImage = true)
    {
        Engine::SceneObject& box = parent.CreateChild(std::move(name));
        box.rectTransform().SetAnchors({0, 0}, {0, 0});
        box.rectTransform().SetPivot({0, 0});
        box.rectTransform().SetSizeDelta({w, h});
        box.rectTransform().SetAnchoredPosition({x, y});
        if (withImage)
            box.AddComponent<Engine::Image>();
        return box;
    }
    Engine::SceneObject& Box(std::string name, float x, float y, float w, float h, bool withImage = true)
    {
        return Box(*canvasObject, std::move(name), x, y, w, h, withImage);
    }

    void Pointer(Engine::PointerEvent::Type type, Engine::Vector2 at) { runtime.input().QueuePointer({type, at}); }
    void Frame() { runtime.Tick(); }
    void Tap(Engine::Vector2 at)
    {
        Pointer(Engine::PointerEvent::Type::Down, at);
        Pointer(Engine::PointerEvent::Type::Up, at);
        Frame();
    }

    Engine::Runtime runtime;
    Engine::EventSystem& events;
    Engine::SceneObject* canvasObject = nullptr;
    Engine::Canvas* canvas = nullptr;
};
