#pragma once

#include "engine/Color.h"
#include "engine/ComponentOf.h"
#include "engine/audio/AudioClip.h"
#include "engine/templates/TemplateRef.h"

#include <memory>
#include <string>
#include <vector>

namespace Engine {
class AudioSource;
class Button;
class ComponentRegistry;
class FadeGroup;
class Image;
class Label;
class RectTransform;
class Runtime;
class SceneObject;
} // namespace Engine

// What the window and the headless driver show until the game's screens
// exist: a grid of rounded letter cells to type into (the physical keyboard
// or taps), a scrolling list, a button that gives when pressed and fills a
// ring, a fading hint, and the game's sounds and theme. It exercises the
// engine's drawing, layout, input, tweens and audio the way the game will.
// Its look is Templates/EngineShowcase.json; the cells and list rows are
// copies of their own templates.
class EngineShowcase : public Engine::ComponentOf<EngineShowcase> {
public:
    static constexpr const char* kQuote = "TIME FLIES LIKE AN ARROW";
    static constexpr int kColumns = 6;

    // Its components (and the press scale of its button) for the templates.
    static void Register(Engine::ComponentRegistry& registry);
    // The showcase as a new root canvas; nullptr when its template is refused.
    static EngineShowcase* Build(Engine::Runtime& runtime);

    int selectedCell() const { return _selected; }
    // The letters shown, row by row; '_' for an open cell, '#' for a block.
    std::string BoardText() const;
    int presses() const { return _presses; }

    void Awake() override;
    void OnEnable() override;
    void Start() override;
    void Update() override;

private:
    struct Palette {
        Engine::Color card, ink, accent, wrong;
    };
    struct Cell {
        Engine::Image* image = nullptr;
        Engine::Label* letter = nullptr;
        Engine::Button* button = nullptr;
        char answer = ' ';
        bool solved = false;
    };

    void BuildGrid();
    void BuildList();
    void Select(int index);
    void Move(int step);
    void Type(char letter);
    void Press();
    void Play(const std::shared_ptr<const Engine::AudioClip>& clip);
    void FitSafeArea();

    // --- from the template
    Palette _palette;
    Engine::RectTransform* _safe = nullptr;
    Engine::SceneObject* _grid = nullptr;
    Engine::SceneObject* _list = nullptr;
    Engine::Label* _hint = nullptr;
    Engine::FadeGroup* _hintFade = nullptr;
    Engine::Label* _count = nullptr;
    Engine::Image* _ring = nullptr;
    Engine::Button* _button = nullptr;
    Engine::AudioSource* _music = nullptr;
    std::vector<Engine::AudioSource*> _voices;
    Engine::TemplateRef _cellTemplate;
    Engine::TemplateRef _shadowTemplate;
    Engine::TemplateRef _rowTemplate;

    std::vector<Cell> _cells;
    int _selected = -1;
    int _presses = 0;
    std::size_t _nextVoice = 0;
    std::shared_ptr<const Engine::AudioClip> _click, _success, _error, _win;
};
