// Feeds arbitrary bytes to the level reader and plays whatever it accepts to the
// end, under AddressSanitizer and UndefinedBehaviorSanitizer (clang's libFuzzer).

#include "game/puzzle/GlyphicaLevel.h"
#include "game/puzzle/PuzzleModel.h"

#include <algorithm>
#include <cstddef>
#include <cstdint>
#include <cstdlib>
#include <string>
#include <string_view>
#include <vector>

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size)
{
    const std::string_view text(reinterpret_cast<const char*>(data), size);
    std::string error;
    const auto level = GlyphicaLevel::FromJson(text, error);
    if (!level) {
        // Every refusal carries the reason the loader logs.
        if (error.empty())
            std::abort();
        return 0;
    }

    // What a record writes, it reads back unchanged.
    std::string again;
    const auto copy = GlyphicaLevel::FromJson(level->json(), again);
    if (!copy || !(*copy == *level))
        std::abort();

    PuzzleModel model(*level);
    model.InitializeKeyStates();
    // The input's bytes double as a saved cellsStates array.
    std::vector<int> saved;
    for (std::size_t k = 0; k < std::min(size, model.cells().size()); ++k)
        saved.push_back(data[k] & 1);
    model.Restore(saved);
    model.ActivateFirst();

    // Type a wrong and then the right letter into every cell the cursor reaches.
    for (std::size_t guard = 0; guard < model.cells().size() && model.activeCell() >= 0; ++guard) {
        model.KeyLeftPressed();
        model.KeyRightPressed();
        if (model.activeCell() < 0)
            break;
        model.KeyPressed("#");
        model.KeyPressed(model.cells()[static_cast<std::size_t>(model.activeCell())].letter());
    }
    // What is left (locked, or typed right but moved past) is solved as hints would.
    for (std::size_t k = 0; k < model.cells().size(); ++k)
        if (!model.cells()[k].solved())
            model.SolveCellWithIndex(static_cast<int>(k), false);
    if (!model.CheckIfLevelSolved())
        std::abort();
    return 0;
}
