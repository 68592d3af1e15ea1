#pragma once

// Only Default and Selected are ever set; Highlighted is kept for the stored value.
enum class PlayfieldCellState {
    Default = 0,
    Highlighted = 1,
    Selected = 2,
};
