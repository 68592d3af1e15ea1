#pragma once

#include "engine/Color.h"
#include "engine/ComponentOf.h"
#include "engine/audio/AudioClip.h"

#include <memory>
#include <string>
#include <vector>

namespace Engine {
class AudioSource;
class Image;
class Label;
class RectTransform;
class Runtime;
} // namespace Engine

// What the window and the headless driver show until the game's screens
// exist: a grid of rounded letter cells to type into (the physical keyboard
// or taps), a scrolling list, a button that gives when pressed and fills a
// ring, a fading hint, and the game's sounds and theme. It exercises the
// engine's drawing, layout, input, tweens and audio the way the game will.
class EngineShowcase : public Engine::ComponentOf<EngineShowcase> {
public:
    struct Palette {
        Engine::Color paper = Engine::Color::FromBytes(0xF6, 0xF0, 0xE4);
        Engine::Color card = Engine::Color::FromBytes(0xFF, 0xFD, 0xF8);
        Engine::Color shadow = Engine::Color::FromBytes(0xE4, 0xD9, 0xC5);
        Engine::Color panel = Engine::Color::FromBytes(0xEE, 0xE5, 0xD4);
        Engine::Color ink = Engine::Color::FromBytes(0x2B, 0x2A, 0x33);
        Engine::Color muted = Engine::Color::FromBytes(0x8A, 0x83, 0x77);
        Engine::Color accent = Engine::Color::FromBytes(0xFF, 0xBD, 0x15);
        Engine::Color accentInk = Engine::Color::FromBytes(0xB7, 0x80, 0x00);
        Engine::Color wrong = Engine::Color::FromBytes(0xE4, 0x57, 0x2E);
    };
    static constexpr const char* kQuote = "TIME FLIES LIKE AN ARROW";
    static constexpr int kColumns = 6;

    // Builds the showcase as a new root canvas and returns its controller.
    static EngineShowcase& Build(Engine::Runtime& runtime);

    int selectedCell() const { return _selected; }
    // The letters shown, row by row; '_' for an open cell, '#' for a block.
    std::string BoardText() const;
    int presses() const { return _presses; }

    void OnEnable() override;
    void Start() override;
    void Update() override;

private:
    struct Cell {
        Engine::Image* image = nullptr;
        Engine::Label* letter = nullptr;
        char answer = ' ';
        bool solved = false;
    };

    void Select(int index);
    void Move(int step);
    void Type(char letter);
    void Press();
    void Play(const std::shared_ptr<const Engine::AudioClip>& clip);
    void FitSafeArea();

    Palette _palette;
    std::vector<Cell> _cells;
    int _selected = -1;
    int _presses = 0;
    Engine::RectTransform* _safe = nullptr;
    Engine::Label* _hint = nullptr;
    Engine::Label* _count = nullptr;
    Engine::Image* _ring = nullptr;
    Engine::AudioSource* _music = nullptr;
    std::vector<Engine::AudioSource*> _voices;
    std::size_t _nextVoice = 0;
    std::shared_ptr<const Engine::AudioClip> _click, _success, _error, _win;
};
