#pragma once

namespace Engine {
class SceneObject;
}

class BoardTheme;
class Playfield;
class PlayfieldCell;
class PlayfieldHint;

// Makes the board's object tree in code, the way a designer would lay it out:
// the scroll view with its content, the fixed header of column clues with the
// mask behind it, and the first row, cell and clues that the board copies.
class PlayfieldTemplateBuilder {
public:
    // A board filling `object`, with its templates; the board is not built yet.
    static Playfield& Build(Engine::SceneObject& object, const BoardTheme& theme);

    // The template parts on their own, under `parent`.
    static PlayfieldCell& BuildCell(Engine::SceneObject& parent, const BoardTheme& theme);
    static PlayfieldHint& BuildColumnClue(Engine::SceneObject& parent, const BoardTheme& theme);
    static PlayfieldHint& BuildRowClue(Engine::SceneObject& parent, const BoardTheme& theme);
};
