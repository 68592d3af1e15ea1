#pragma once

#include <vector>

// How a level's grid and clues fit the board's rectangle: the cell side, the clue
// letters' size and the lines a row clue takes. Cells grow up to their largest
// side and shrink to a floor, the clues' letters likewise; a row clue too long for
// its column at the floor wraps onto a second line when the row is tall enough;
// what still does not fit the height scrolls. Among the sizes that fit, the one
// whose cells and clue letters are together the largest wins, one line before two.
// Sizes are in board units (the game screen's layout units); letter widths in ems.
class BoardLayout {
public:
    // What the level asks for.
    struct Needs {
        int columns = 0;
        int rows = 0;
        int columnClueLetters = 0; // the most letters of any column clue
        // Each row clue's letters, in the order shown, as advance widths in ems.
        std::vector<std::vector<float>> rowClueLetters;
    };

    // The look's proportions (BoardTheme).
    struct Proportions {
        float cellMax = 140.0f;
        float cellMin = 60.0f;
        float cellSpacing = 3.0f;  // between cells, and between the grid and the row clues
        float rowSpacing = 1.0f;
        float clueFontMax = 50.0f;
        float clueFontMin = 34.0f;
        float clueFontShareOfCell = 0.6f; // a clue letter is never taller than a cell's letter
        float columnLetterStep = 1.2f;  // between stacked column-clue letters, in ems
        float columnCluePadding = 52.0f; // above and below a column clue's letters together
        float rowLetterGap = 0.22f;     // between a row clue's letters, in ems
        float rowLineStep = 0.95f;      // between a wrapped row clue's lines, in ems
        float rowCluePadding = 16.0f;   // at each end of a row clue, and above and below its lines
        float rowClueMinWidth = 170.0f;
        float bottomPadding = 40.0f;    // under the last row, so it can scroll clear
    };

    struct Result {
        float cell = 0.0f;
        float clueFont = 0.0f;
        int rowClueLines = 1;
        float rowClueWidth = 0.0f;
        float headerHeight = 0.0f; // the column clues
        float gridWidth = 0.0f;    // the cells alone
        float gridHeight = 0.0f;
        float width = 0.0f;        // cells, spacing and row clues
        float height = 0.0f;       // header, cells and the bottom padding
        bool scrolls = false;      // taller than the board at this size
    };

    static Result Fit(float width, float height, const Needs& needs, const Proportions& proportions);

    // The row clue's letters split into `lines` lines as evenly as the order allows:
    // the number of letters on each line, first line first.
    static std::vector<int> SplitLines(const std::vector<float>& letters, int lines, float gap);
    // The width of the widest of those lines, in ems.
    static float WidestLine(const std::vector<float>& letters, int lines, float gap);
};
