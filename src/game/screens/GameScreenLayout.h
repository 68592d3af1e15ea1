#pragma once

#include "engine/Rect.h"
#include "game/puzzle/BoardLayout.h"

#include <functional>

// Where the game screen's parts go in its safe area, for a screen of any shape.
// Two arrangements are weighed: a phone's column (the top bar, the player panel
// with the hint button at its end, the board, the keyboard at the bottom), at most
// a phone's width and centred on a wider screen; and, on a wide screen, the board
// beside a column holding the keyboard at its foot with the player panel right
// above it, under a top bar as wide as the screen. The board side by side wins when its cells and clue letters come out
// clearly larger. Rectangles are in the safe area's space (origin at its lower
// left, y up), in layout units.
class GameScreenLayout {
public:
    struct Sizes {
        float navigationBarHeight = 170.0f;
        float playerPanelHeight = 190.0f;
        float columnWidth = 1220.0f; // a phone's column, and the keyboard's column beside the board
        float keyboardHeight = 540.0f;
        float margin = 24.0f;        // between the board and the screen's edges or its neighbours
        float sideBySideGain = 1.15f; // how much larger the board side by side must come out
    };

    struct Plan {
        bool sideBySide = false;
        Engine::Rect navigationBar;
        Engine::Rect playerPanel; // its row: the panel at its left end, the hint button at its right
        Engine::Rect controls;    // the column the panel row and the keyboard share
        Engine::Rect keyboard;
        Engine::Rect board;
    };

    // How a board fits a width and height (the board's own layout, BoardLayout).
    using FitBoard = std::function<BoardLayout::Result(float width, float height)>;

    static Plan For(float width, float height, const FitBoard& fitBoard, const Sizes& sizes);
};
