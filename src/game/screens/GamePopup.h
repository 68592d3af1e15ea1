/*
 * Gives the popups fixed numbers, written out so that reordering the entries changes none, and
 * declares their name lookup.
 */
#pragma once

#include <cstdint>
#include <string_view>

enum class GamePopup : std::int32_t {
    CheatMenu = 0,
    AlertMessage = 1,
    NoInternet = 2,
    Settings = 3,
    LevelInfo = 4,
    Revive = 5,
    MoreLives = 6,
    LevelCompleted = 7,
    Statistics = 8,
    UserProfile = 9,
    Shop = 10,
    HowToPlay = 11,
    DailyChallenge = 12,
};

std::string_view NameOf(GamePopup popup);
