/*
 * Builds a small letter puzzle, a list and a press counter from templates, then answers keys and
 * taps with tweens and sounds. Awake fills _cells before OnEnable subscribes to each cell's
 * button, so the grid has to be built first. Keys and taps meet in Select, which moves the
 * highlight; Type judges a letter against the selected cell and then lets Move look for the next
 * open one. They share _selected, an index into _cells, or -1 while no cell is chosen. The sound
 * effects take turns on one pool of voices through Play.
 */
#include "app/EngineShowcase.h"

#include "app/ShowcasePressScale.h"

#include "engine/Runtime.h"
#include "engine/audio/AudioSource.h"
#include "engine/templates/ComponentRegistry.h"
#include "engine/templates/TemplateLibrary.h"
#include "engine/tween/Tweens.h"
#include "engine/ui/Button.h"
#include "engine/ui/Canvas.h"
#include "engine/ui/FadeGroup.h"
#include "game/puzzle/BoardTheme.h"
#include "engine/ui/Image.h"
#include "engine/ui/KeyRouter.h"
#include "engine/ui/Label.h"

#include <string_view>

using namespace Engine;

namespace {

// Six columns take 6 * 165 + 5 * 18 = 1080 units, so a change to either size or to kColumns
// changes the width the grid needs.
constexpr float kCell = 165.0f, kGap = 18.0f;
constexpr int kRingSteps = 8;
constexpr int kListRows = 14;

// The cells the grid starts with already solved: about half, spread out.
bool StartsSolved(int index) { return index % 3 != 1 && index != 7; }

} // namespace

// The strings are the names the template uses for these members, so renaming one here means
// renaming it in Templates/EngineShowcase.json as well.
void EngineShowcase::Register(ComponentRegistry& registry)
{
    registry.Add<ShowcasePressScale>("ShowcasePressScale");
    registry.Add<EngineShowcase>("EngineShowcase")
        .Reference("safe", &EngineShowcase::_safe)
        .Reference("grid", &EngineShowcase::_grid)
        .Reference("list", &EngineShowcase::_list)
        .Reference("hint", &EngineShowcase::_hint)
        .Reference("hintFade", &EngineShowcase::_hintFade)
        .Reference("count", &EngineShowcase::_count)
        .Reference("ring", &EngineShowcase::_ring)
        .Reference("button", &EngineShowcase::_button)
        .Reference("music", &EngineShowcase::_music)
        .References("voices", &EngineShowcase::_voices)
        .TemplateProperty("cellTemplate", [](EngineShowcase& self, TemplateRef cell) { self._cellTemplate = std::move(cell); })
        .TemplateProperty("shadowTemplate", [](EngineShowcase& self, TemplateRef shadow) { self._shadowTemplate = std::move(shadow); })
        .TemplateProperty("rowTemplate", [](EngineShowcase& self, TemplateRef row) { self._rowTemplate = std::move(row); })
        .Value<Color>("colors.card", [](EngineShowcase& self, Color color) { self._palette.card = color; })
        .Value<Color>("colors.ink", [](EngineShowcase& self, Color color) { self._palette.ink = color; })
        .Value<Color>("colors.accent", [](EngineShowcase& self, Color color) { self._palette.accent = color; })
        .Value<Color>("colors.wrong", [](EngineShowcase& self, Color color) { self._palette.wrong = color; });
}

EngineShowcase* EngineShowcase::Build(Runtime& runtime)
{
    return TemplateLibrary::Of(runtime).Instantiate<EngineShowcase>("EngineShowcase", nullptr);
}

void EngineShowcase::Awake()
{
    _click = AudioClip::Load("Sounds/click.wav");
    _success = AudioClip::Load("Sounds/success.wav");
    _error = AudioClip::Load("Sounds/error.wav");
    _win = AudioClip::Load("Sounds/win.wav");
    BuildGrid();
    BuildList();
    // A few pulses draw the eye; pulsing for ever would keep a phone drawing while nobody plays.
    constexpr int kHintPulses = 2;
    // Each yoyo loop runs one way, so a pulse is two loops: 4 loops of 1.4 s make 5.6 s. The even
    // count brings the hint back to the alpha it began with instead of leaving it at 0.3.
    if (_hintFade)
        Tweens::To([fade = _hintFade] { return fade->alpha(); }, [fade = _hintFade](float a) { fade->SetAlpha(a); }, 0.3f, 1.4f)
            .SetEase(Ease::InOutQuad)
            .SetLoops(2 * kHintPulses, LoopType::Yoyo)
            .SetTarget(_hintFade);
    // Needs the finished grid. With nothing selected the search starts at cell 0, which is solved
    // already, and so selects cell 1.
    Move(1);
    FitSafeArea();
}

void EngineShowcase::BuildGrid()
{
    const std::string_view quote = kQuote;
    for (std::size_t i = 0; i < quote.size() && _grid; ++i) {
        const int column = static_cast<int>(i) % kColumns, row = static_cast<int>(i) / kColumns;
        // Rows grow downwards, hence the negative y. Index 8 is column 2, row 1: at = (366, -183),
        // its shadow goes to (366, -191) and its cell to (448.5, -265.5).
        const Vector2 at{column * (kCell + kGap), -row * (kCell + kGap)};
        const bool block = quote[i] == ' ';
        SceneObject* shadow = _shadowTemplate.Instantiate(_grid);
        SceneObject* object = _cellTemplate.Instantiate(_grid);
        // A copy that fails ends the grid here; _cells then holds just the cells completed so far.
        if (!shadow || !object)
            return;
        shadow->SetName("Shadow" + std::to_string(i));
        shadow->rectTransform().SetAnchoredPosition(at + Vector2{0, -8});
        if (block)
            shadow->GetComponent<Image>()->SetAlpha(0.0f);
        object->SetName("Cell" + std::to_string(i));
        object->rectTransform().SetAnchoredPosition(at + Vector2{kCell / 2, -kCell / 2});
        Cell cell;
        cell.answer = quote[i];
        // A block counts as solved, so Select and Move pass over it and it cannot hold up the win.
        // The cells left open are 1, 7, 13, 16, 19 and 22.
        cell.solved = block || StartsSolved(static_cast<int>(i));
        cell.image = object->GetComponent<Image>();
        cell.letter = object->GetComponentInChildren<Label>(true);
        cell.button = object->GetComponent<Button>();
        cell.image->SetColor(block ? _palette.ink : _palette.card);
        cell.letter->SetText(cell.solved && !block ? std::string(1, cell.answer) : "");
        // A block takes no taps.
        cell.button->SetInteractable(!block);
        _cells.push_back(cell);
    }
}

void EngineShowcase::BuildList()
{
    static constexpr const char* kStars[] = {"\xE2\x98\x85\xE2\x98\x85\xE2\x98\x85", "\xE2\x98\x85\xE2\x98\x85",
                                             "\xE2\x98\x85"};
    for (int level = 1; level <= kListRows && _list; ++level) {
        SceneObject* row = _rowTemplate.Instantiate(_list);
        if (!row)
            return;
        row->SetName("Row" + std::to_string(level));
        row->Find("Name")->GetComponent<Label>()->SetText("Level " + std::to_string(level));
        Label& stars = *row->Find("Stars")->GetComponent<Label>();
        const bool done = level <= 9;
        // Index 0 holds the three stars, so levels 3, 6 and 9 get three, levels 1, 4 and 7 two,
        // and levels 2, 5 and 8 one. Levels 10 to 14 show as locked.
        stars.SetText(done ? "<color=" + _palette.accent.ToHex() + ">" + kStars[level % 3] + "</color>" : std::string("locked"));
        if (!done)
            stars.SetFontSize(42.0f);
    }
}

void EngineShowcase::OnEnable()
{
    // Tab, Up, Down, Enter and Space go on to the focus ring.
    KeyRouter::Of(Runtime::Current()).Listen(*this, [this](KeyCode key) {
        // A key that is no letter gives 0 and falls through to the other tests. True uses the key
        // up; false passes it on.
        if (const char letter = LetterOfKey(key))
            Type(letter);
        else if (key == KeyCode::LeftArrow)
            Move(-1);
        else if (key == KeyCode::RightArrow)
            Move(1);
        else if (key == KeyCode::Back)
            _hint->SetText("Back: nothing to close here");
        else
            return false;
        return true;
    });
    // The handler keeps the cell's index by value, as the loop variable is gone by the time of a
    // tap.
    for (std::size_t i = 0; i < _cells.size(); ++i)
        _cells[i].button->onClick.Subscribe(*this, [this, index = static_cast<int>(i)] {
            Play(_click);
            Select(index);
        });
    if (_button)
        _button->onClick.Subscribe(*this, [this] { Press(); });
}

void EngineShowcase::Start()
{
    // The theme fades in, as the game's will.
    if (!_music)
        return;
    _music->Play();
    AudioSource* music = _music;
    Tweens::To([music] { return music->volume(); }, [music](float v) { music->SetVolume(v); }, 0.45f, 3.0f)
        .SetTarget(music);
}

// Only a frame that runs can change the safe area (a resize runs one).
void EngineShowcase::Update()
{
    FitSafeArea();
    Sleep();
}

std::string EngineShowcase::BoardText() const
{
    std::string text;
    // Blocks are tested before solved, because they are marked solved too. The untouched board
    // reads T_ME#F/L_ES#L/I_E#_N/#_RR_W.
    for (std::size_t i = 0; i < _cells.size(); ++i) {
        if (i > 0 && i % kColumns == 0)
            text += '/';
        const Cell& cell = _cells[i];
        text += cell.answer == ' ' ? '#' : cell.solved ? cell.answer : '_';
    }
    return text;
}

void EngineShowcase::FitSafeArea()
{
    auto* canvas = GetComponent<Canvas>();
    const Rect safe = canvas->SafeArea();
    const Vector2 size = canvas->size();
    _safe->SetOffsetMin({safe.x, safe.y});
    // The upper offsets are measured back from the canvas's far edges, so they are zero or
    // negative: a safe area ending at 1000 on a canvas 1080 wide gives -80. This fits only a _safe
    // that the template stretches over the whole canvas.
    _safe->SetOffsetMax({safe.xMax() - size.x, safe.yMax() - size.y});
}

void EngineShowcase::Select(int index)
{
    if (index < 0 || index >= static_cast<int>(_cells.size()) || _cells[index].solved)
        return;
    if (_selected >= 0)
        _cells[_selected].image->SetColor(_palette.card);
    _selected = index;
    _cells[index].image->SetColor(_palette.accent);
    RectTransform& transform = _cells[index].image->rectTransform();
    // Finishes a punch still running on this cell, so that quick taps do not start the next one
    // from a half-scaled size.
    Tweens::Complete(&transform);
    Tweens::PunchScale(transform, {0.08f, 0.08f, 0}, 0.25f, 6);
}

// The next open cell in reading order, wrapping around.
void EngineShowcase::Move(int step)
{
    const int count = static_cast<int>(_cells.size());
    for (int i = 1; i <= count; ++i) {
        // Adding count * 2 keeps the sum positive for steps to the left: from cell 1 with step -1,
        // the second try is 1 - 2 + 48 = 47, which wraps to 23. The last try, i == count, comes
        // back to the starting cell. When no cell is open, _selected stays as it was, and Type
        // relies on that.
        const int at = ((_selected < 0 ? -1 : _selected) + step * i % count + count * 2) % count;
        if (!_cells[at].solved) {
            Select(at);
            return;
        }
    }
}

void EngineShowcase::Type(char letter)
{
    if (_selected < 0)
        return;
    Cell& cell = _cells[_selected];
    RectTransform& transform = cell.image->rectTransform();
    Tweens::Complete(&transform);
    // A wrong letter is not shown and leaves the cell open and selected; the tint fades from the
    // wrong colour back to the accent of a selected cell.
    if (letter != cell.answer) {
        Play(_error);
        Image* image = cell.image;
        image->SetColor(_palette.wrong);
        Tweens::To([image] { return image->color(); }, [image](Color c) { image->SetColor(c); }, _palette.accent, 0.4f)
            .SetTarget(image);
        Tweens::PunchRotation(transform, 8.0f, 0.35f, 8);
        return;
    }
    cell.solved = true;
    cell.letter->SetText(std::string(1, letter));
    cell.image->SetColor(_palette.card);
    Tweens::PunchScale(transform, {0.15f, 0.15f, 0}, 0.3f, 6);
    // The cell is marked solved before Move runs, so Move cannot choose it again. An unchanged
    // _selected therefore means that no open cell is left and the puzzle is won.
    const int solvedAt = _selected;
    Move(1);
    if (_selected != solvedAt) {
        Play(_success);
        return;
    }
    _selected = -1;
    Play(_win);
    _hint->SetText("Solved: <color=" + BoardTheme::Instance().accentInk.ToHex() + ">time flies like an arrow</color>");
    for (std::size_t i = 0; i < _cells.size(); ++i) {
        RectTransform& each = _cells[i].image->rectTransform();
        // The punches run outwards from the last solved cell in reading order and wrap round the
        // 24 cells. If that was cell 22, cell 23 waits 0.04 s, cell 0 waits 0.08 s and cell 21
        // comes last at 0.92 s.
        const float delay = 0.04f * static_cast<float>((static_cast<int>(i) - solvedAt + 24) % 24);
        Tweens::PunchScale(each, {0.12f, 0.12f, 0}, 0.35f, 5).SetDelay(delay);
    }
}

void EngineShowcase::Press()
{
    Play(_click);
    ++_presses;
    _count->SetText(std::to_string(_presses));
    Image* ring = _ring;
    // A multiple of eight has to fill the ring, not empty it: press 3 aims at 3/8, press 8 at 8/8,
    // and press 9 clears the ring first and aims at 1/8.
    const float target = static_cast<float>(_presses % kRingSteps == 0 ? kRingSteps : _presses % kRingSteps) /
                         static_cast<float>(kRingSteps);
    if (_presses % kRingSteps == 1)
        ring->SetFillAmount(0);
    // Stops the tween of the previous press, or two tweens would write the fill amount at once.
    Tweens::Kill(ring);
    Tweens::To([ring] { return ring->fillAmount(); }, [ring](float v) { ring->SetFillAmount(v); }, target, 0.3f)
        .SetEase(Ease::OutBack)
        .SetTarget(ring);
    _hint->SetText(_presses == 1 ? "Pressed once" : "Pressed " + std::to_string(_presses) + " times");
}

void EngineShowcase::Play(const std::shared_ptr<const AudioClip>& clip)
{
    if (!clip || _voices.empty())
        return;
    // Voices are used in turn, so sounds can overlap until the pool has gone round; then the voice
    // started longest ago gets the new clip. The check for an empty pool also keeps the modulo
    // from dividing by zero.
    AudioSource* voice = _voices[_nextVoice];
    _nextVoice = (_nextVoice + 1) % _voices.size();
    voice->SetClip(clip);
    voice->Play();
}
