#pragma once

namespace Engine {
class TemplateLibrary;
}

// Makes the game's component classes and theme records known to a run's
// templates, so descriptions can name them ("PlayfieldCell", "@BoardTheme.ink").
// Every run that instantiates the game's templates calls it once, first.
class GameComponents {
public:
    static void Register(Engine::TemplateLibrary& library);
};
