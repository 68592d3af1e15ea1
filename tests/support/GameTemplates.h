#pragma once

#include "engine/Runtime.h"
#include "engine/templates/TemplateLibrary.h"
#include "game/wiring/GameComponents.h"

#include <gtest/gtest.h>

#include <string>

// The game's templates in `runtime`: its component classes and themes made known once.
inline Engine::TemplateLibrary& GameTemplates(Engine::Runtime& runtime)
{
    Engine::TemplateLibrary& library = Engine::TemplateLibrary::Of(runtime);
    if (!library.registry().Find("PlayfieldCell"))
        GameComponents::Register(library);
    return library;
}

// A fresh instance of the game's template `name` under `parent`, as its root component T.
template <class T>
T& MakeFromTemplate(Engine::Runtime& runtime, const std::string& name, Engine::SceneObject* parent)
{
    T* made = GameTemplates(runtime).Instantiate<T>(name, parent);
    if (!made)
        throw std::runtime_error("the template " + name + " is refused");
    return *made;
}
