/*
 * Offers two kinds of logging call: Error and Warning pass their message on to the engine's
 * logger, while the colour functions all end in LogColor, which drops it.
 */
#pragma once

#include <string_view>

// The game's logging facade. Errors and warnings reach the engine's console;
// the colour notes mark development traces and write nothing.
class Log {
public:
    static void Error(std::string_view message);
    static void Warning(std::string_view message);

    static void Red(std::string_view message) { LogColor("red", message); }
    static void Green(std::string_view message) { LogColor("green", message); }
    static void Blue(std::string_view message) { LogColor("blue", message); }
    static void Yellow(std::string_view message) { LogColor("yellow", message); }
    static void White(std::string_view message) { LogColor("white", message); }
    static void Magenta(std::string_view message) { LogColor("magenta", message); }
    static void Purple(std::string_view message) { LogColor("purple", message); }
    static void Violet(std::string_view message) { LogColor("violet", message); }
    static void Black(std::string_view message) { LogColor("black", message); }
    static void Teal(std::string_view message) { LogColor("teal", message); }

    // Both parameters are unnamed because neither is read. A caller still builds its message
    // before the call, so an expensive one costs its time even here.
    static void LogColor(std::string_view, std::string_view) {}
};
