#pragma once

#include <nlohmann/json.hpp>

// The daily challenge and the weekly event as the headless driver's dump shows them
// (`daily` and `event`, see the README).
class ChallengesDump {
public:
    // Today, the streak, the month the calendar shows (this one while it is closed) with each
    // day's state, its trophy, and the main screen's card.
    static nlohmann::json Daily();
    // The week, its chapter and theme, each level's state, the time left and the card.
    static nlohmann::json Event();
    // What the game screen plays: {"kind": "main"}, {"kind": "daily", "date"} or
    // {"kind": "event", "week", "level"}.
    static nlohmann::json Played();
};
