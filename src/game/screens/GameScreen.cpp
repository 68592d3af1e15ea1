/*
 * Names the screens; Undefined and values outside the enumeration both give "Undefined".
 */
#include "game/screens/GameScreen.h"

std::string_view NameOf(GameScreen screen)
{
    switch (screen) {
    case GameScreen::Main: return "Main";
    case GameScreen::Game: return "Game";
    case GameScreen::Undefined: break;
    }
    return "Undefined";
}
