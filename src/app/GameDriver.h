#pragma once

class AppSession;
class HeadlessDriver;

// What the game adds to a driver's dump and commands (see the README), for every front end
// that drives it: the headless one, and the page's test driver.
class GameDriver {
public:
    // "saves" and "stored", and the services' members (null until they start) with the ads commands.
    static void AddSession(HeadlessDriver& driver, AppSession& session);
    // The game's screens (screen, popups, header, gameScreen, board, tutorial, device) and
    // the debug-menu command.
    static void AddGame(HeadlessDriver& driver);
};
