#pragma once

#include "engine/Subscription.h"

#include <nlohmann/json.hpp>

#include <functional>
#include <vector>

namespace Engine {
class Runtime;
}

class Playfield;

// `--board N`: level N alone on the board with a fresh gameplay save, so the
// board can be played and looked at before the game's screens exist.
class BoardPreview {
public:
    using EventSink = std::function<void(nlohmann::json)>;

    // Starts the saves and the sound, music and haptic controllers (the game manager
    // will), then lays out the screen and builds level `levelNumber` (from 1). Null,
    // with one log line, when there is no such level (`noSuchLevel` then says so) or
    // the level or the board's templates cannot be read.
    static Playfield* Build(Engine::Runtime& runtime, int levelNumber, bool& noSuchLevel);

    // Hands the board's events to `sink` as they are raised, while the subscriptions are kept.
    static std::vector<Engine::Subscription> Subscribe(const EventSink& sink);

    // The board as the driver's dump shows it (see the README).
    static nlohmann::json Dump(const Playfield& board);
};
