#pragma once

#include <nlohmann/json_fwd.hpp>

// The game's screens as the headless driver's dump shows them (see the README).
class GameDump {
public:
    // The active screen's type ("Main", "Game") or null.
    static nlohmann::json Screen();
    // Open popups in opening order, each with its type and drawing order.
    static nlohmann::json Popups();
    // The main screen's header: lives, timer text, IQ and the ring's fraction; null elsewhere.
    static nlohmann::json Header();
    // The game screen: level number, mistakes shown, hints, time, the hint overlay; null elsewhere.
    static nlohmann::json GameScreen();
    // The board of the game screen, as --board dumps it; null elsewhere.
    static nlohmann::json Board();
    // The tutorial: its state, and what the current screen shows of it (bubble
    // text, what the hand points at, the arrows, the lesson overlay, the keys'
    // looks and which of them type).
    static nlohmann::json Tutorial();
    // The mute switches the sound, music and haptic controllers obey now (a full-screen advert
    // mutes them all), and whether the system lets the game post reminders; each null before the
    // game makes its controller.
    static nlohmann::json Device();
    // The player's look: the theme chosen and the one shown, the text size and its scale;
    // null before the game reads its saves.
    static nlohmann::json Look();
};
