#include "app/EngineShowcase.h"

#include "app/ShowcasePressScale.h"

#include "engine/Runtime.h"
#include "engine/audio/AudioSource.h"
#include "engine/tween/Tweens.h"
#include "engine/ui/Button.h"
#include "engine/ui/Canvas.h"
#include "engine/ui/CanvasScaler.h"
#include "engine/ui/ContentSizeFitter.h"
#include "engine/ui/FadeGroup.h"
#include "engine/ui/Image.h"
#include "engine/ui/KeyRouter.h"
#include "engine/ui/Label.h"
#include "engine/ui/RectMask.h"
#include "engine/ui/ScrollView.h"
#include "engine/ui/VerticalLayoutGroup.h"

#include <string_view>

using namespace Engine;

namespace {

constexpr const char* kBoldFont = "DejaVuSans-Bold";
constexpr float kCell = 165.0f, kGap = 18.0f;
constexpr float kGridTop = 370.0f;
constexpr int kRingSteps = 8;
constexpr float kListHeight = 900.0f;

// A box hanging from the top edge of `parent`: `x` is its centre's offset
// from the parent's centre line, `top` how far below the parent's top it starts.
SceneObject& Box(SceneObject& parent, std::string name, float x, float top, Vector2 size)
{
    SceneObject& object = parent.CreateChild(std::move(name));
    object.rectTransform().Place({0.5f, 1.0f}, size, {x, -top});
    return object;
}

Image& Shape(SceneObject& object, Color color, float radius)
{
    auto& image = object.AddComponent<Image>();
    image.SetShape(radius > 0 ? Image::Shape::RoundedRectangle : Image::Shape::Rectangle);
    image.SetCornerRadius(radius);
    image.SetColor(color);
    return image;
}

Label& Text(SceneObject& object, std::string text, float size, Color color, const char* font = "")
{
    auto& label = object.AddComponent<Label>();
    label.SetText(std::move(text));
    label.SetFontSize(size);
    label.SetColor(color);
    label.SetFont(font);
    label.SetRaycastTarget(false);
    return label;
}

// A label filling its parent.
Label& FillText(SceneObject& parent, std::string text, float size, Color color, const char* font = "")
{
    SceneObject& object = parent.CreateChild("Text");
    object.rectTransform().Stretch();
    return Text(object, std::move(text), size, color, font);
}

// The cells the grid starts with already solved: about half, spread out.
bool StartsSolved(int index) { return index % 3 != 1 && index != 7; }

} // namespace

EngineShowcase& EngineShowcase::Build(Runtime& runtime)
{
    const Palette palette;
    SceneObject& root = runtime.CreateObject("Showcase");
    root.AddComponent<Canvas>().SetTakesKeys(true);
    root.AddComponent<CanvasScaler>();
    Shape(root.CreateChild("Paper"), palette.paper, 0).gameObject().rectTransform().Stretch();
    SceneObject& safe = root.CreateChild("Safe");
    safe.rectTransform().Stretch();
    auto& showcase = root.AddComponent<EngineShowcase>();
    showcase._safe = &safe.rectTransform();

    // --- title
    Text(Box(safe, "Title", 0, 80, {1100, 150}), "Glyphica", 120, palette.ink, kBoldFont);
    Text(Box(safe, "Subtitle", 0, 235, {1100, 70}),
         "engine showcase \xC2\xB7 <color=#b78000>tap, type, scroll</color>", 46, palette.muted);

    // --- the letter grid
    const std::string_view quote = kQuote;
    const int rows = static_cast<int>((quote.size() + kColumns - 1) / kColumns);
    SceneObject& grid = Box(safe, "Grid", 0, kGridTop, {kColumns * kCell + (kColumns - 1) * kGap,
                                                        rows * kCell + (rows - 1) * kGap});
    for (std::size_t i = 0; i < quote.size(); ++i) {
        const int column = static_cast<int>(i) % kColumns, row = static_cast<int>(i) / kColumns;
        const Vector2 at{column * (kCell + kGap), -row * (kCell + kGap)};
        const bool block = quote[i] == ' ';
        SceneObject& shadow = grid.CreateChild("Shadow" + std::to_string(i));
        shadow.rectTransform().Place({0, 1}, {kCell, kCell}, at + Vector2{0, -8});
        Shape(shadow, block ? palette.shadow.WithAlpha(0) : palette.shadow, 30).SetRaycastTarget(false);

        SceneObject& cellObject = grid.CreateChild("Cell" + std::to_string(i));
        cellObject.rectTransform().Place({0, 1}, {kCell, kCell}, at);
        cellObject.rectTransform().SetPivot({0.5f, 0.5f});
        cellObject.rectTransform().SetAnchoredPosition(at + Vector2{kCell / 2, -kCell / 2});
        Cell cell;
        cell.answer = quote[i];
        cell.solved = block || StartsSolved(static_cast<int>(i));
        cell.image = &Shape(cellObject, block ? palette.ink : palette.card, 30);
        cell.letter = &FillText(cellObject, cell.solved && !block ? std::string(1, cell.answer) : "", 92, palette.ink,
                                kBoldFont);
        if (!block) {
            auto& button = cellObject.AddComponent<Button>();
            const int index = static_cast<int>(i);
            EngineShowcase* controller = &showcase;
            button.onClick.Subscribe(showcase, [controller, index] {
                controller->Play(controller->_click);
                controller->Select(index);
            });
        }
        showcase._cells.push_back(cell);
    }

    // --- the fading hint
    SceneObject& hint = Box(safe, "Hint", 0, kGridTop + rows * (kCell + kGap) + 40, {1100, 70});
    auto& fade = hint.AddComponent<FadeGroup>();
    showcase._hint = &Text(hint, "Type a letter into the yellow cell", 46, palette.muted);
    Tweens::To([&fade] { return fade.alpha(); }, [&fade](float a) { fade.SetAlpha(a); }, 0.3f, 1.4f)
        .SetEase(Ease::InOutQuad)
        .SetLoops(-1, LoopType::Yoyo)
        .SetTarget(&fade);

    // --- the scrolling list
    const float listTop = kGridTop + rows * (kCell + kGap) + 150;
    SceneObject& panel = Box(safe, "List", 0, listTop, {1080, kListHeight});
    Shape(panel, palette.panel, 40);
    SceneObject& viewport = panel.CreateChild("Viewport");
    viewport.rectTransform().Stretch({20, 20}, {-20, -20});
    viewport.AddComponent<RectMask>();
    auto& scroll = viewport.AddComponent<ScrollView>();
    scroll.SetDirections(false, true);
    SceneObject& content = viewport.CreateChild("Content");
    content.rectTransform().SetAnchors({0, 1}, {1, 1});
    content.rectTransform().SetPivot({0.5f, 1});
    content.rectTransform().SetSizeDelta({0, 0});
    auto& column = content.AddComponent<VerticalLayoutGroup>();
    column.SetSpacing(14);
    column.SetChildControlSize(true, false);
    column.SetChildForceExpand(true, false);
    content.AddComponent<ContentSizeFitter>().SetFit(ContentSizeFitter::FitMode::Unconstrained,
                                                     ContentSizeFitter::FitMode::PreferredSize);
    scroll.SetContent(&content.rectTransform());
    static constexpr const char* kStars[] = {"\xE2\x98\x85\xE2\x98\x85\xE2\x98\x85", "\xE2\x98\x85\xE2\x98\x85",
                                             "\xE2\x98\x85"};
    for (int level = 1; level <= 14; ++level) {
        SceneObject& row = content.CreateChild("Row" + std::to_string(level));
        row.rectTransform().SetSizeDelta({0, 124});
        Shape(row, palette.card, 28);
        SceneObject& name = row.CreateChild("Name");
        name.rectTransform().Stretch({40, 0}, {-40, 0});
        auto& label = Text(name, "Level " + std::to_string(level), 50, palette.ink);
        label.SetAlignment(Label::HorizontalAlignment::Left, Label::VerticalAlignment::Middle);
        SceneObject& stars = row.CreateChild("Stars");
        stars.rectTransform().Stretch({40, 0}, {-40, 0});
        const bool done = level <= 9;
        auto& starLabel = Text(stars,
                               done ? std::string("<color=#ffbd15>") + kStars[level % 3] + "</color>"
                                    : std::string("locked"),
                               done ? 56.0f : 42.0f, palette.muted);
        starLabel.SetAlignment(Label::HorizontalAlignment::Right, Label::VerticalAlignment::Middle);
    }

    // --- the button and its ring
    const float buttonTop = listTop + kListHeight + 100;
    SceneObject& buttonObject = Box(safe, "PressButton", -110, buttonTop, {640, 170});
    Shape(buttonObject, palette.shadow, 85).SetRaycastTarget(false);
    SceneObject& face = Box(buttonObject, "Face", 0, -8, {640, 170});
    face.rectTransform().SetPivot({0.5f, 0.5f});
    face.rectTransform().SetAnchoredPosition({0, -85 + 8});
    auto& faceImage = Shape(face, palette.accent, 85);
    FillText(face, "PRESS ME", 60, palette.ink, kBoldFont);
    auto& button = face.AddComponent<Button>();
    button.SetTargetGraphic(&faceImage);
    // The tint multiplies the face's colour: a little darker while held.
    button.SetTintColors(Color::White(), Color(0.9f, 0.9f, 0.9f), Color(1, 1, 1, 0.5f));
    face.AddComponent<ShowcasePressScale>();
    EngineShowcase* controller = &showcase;
    button.onClick.Subscribe(showcase, [controller] { controller->Press(); });

    SceneObject& ring = Box(safe, "Ring", 340, buttonTop, {170, 170});
    ring.AddComponent<Image>().SetShape(Image::Shape::Circle);
    ring.GetComponent<Image>()->SetColor(palette.shadow);
    SceneObject& fill = ring.CreateChild("Fill");
    fill.rectTransform().Stretch();
    auto& fillImage = fill.AddComponent<Image>();
    fillImage.SetShape(Image::Shape::Circle);
    fillImage.SetColor(palette.accent);
    fillImage.SetFillMethod(Image::FillMethod::Radial);
    fillImage.SetFillOrigin(2);
    fillImage.SetFillAmount(0);
    showcase._ring = &fillImage;
    SceneObject& hole = ring.CreateChild("Hole");
    hole.rectTransform().Stretch({26, 26}, {-26, -26});
    hole.AddComponent<Image>().SetShape(Image::Shape::Circle);
    hole.GetComponent<Image>()->SetColor(palette.paper);
    showcase._count = &FillText(hole, "0", 54, palette.ink, kBoldFont);

    // --- sound: a few voices for effects, one for the theme
    for (int i = 0; i < 4; ++i)
        showcase._voices.push_back(&root.AddComponent<AudioSource>());
    showcase._music = &root.AddComponent<AudioSource>();
    showcase._click = AudioClip::Load("Sounds/click.wav");
    showcase._success = AudioClip::Load("Sounds/success.wav");
    showcase._error = AudioClip::Load("Sounds/error.wav");
    showcase._win = AudioClip::Load("Sounds/win.wav");

    showcase.Move(1);
    showcase.FitSafeArea();
    return showcase;
}

void EngineShowcase::Start()
{
    // The theme fades in, as the game's will.
    _music->SetClip(AudioClip::Load("Sounds/main_theme.wav"));
    _music->SetLoop(true);
    _music->SetVolume(0.0f);
    _music->Play();
    AudioSource* music = _music;
    Tweens::To([music] { return music->volume(); }, [music](float v) { music->SetVolume(v); }, 0.45f, 3.0f)
        .SetTarget(music);
}

void EngineShowcase::OnEnable()
{
    KeyRouter::Of(Runtime::Current()).Listen(*this, [this](KeyCode key) {
        if (const char letter = LetterOfKey(key))
            Type(letter);
        else if (key == KeyCode::LeftArrow)
            Move(-1);
        else if (key == KeyCode::RightArrow)
            Move(1);
        else if (key == KeyCode::Back)
            _hint->SetText("Back: nothing to close here");
        return true;
    });
}

void EngineShowcase::Update() { FitSafeArea(); }

std::string EngineShowcase::BoardText() const
{
    std::string text;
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
    Tweens::Complete(&transform);
    Tweens::PunchScale(transform, {0.08f, 0.08f, 0}, 0.25f, 6);
}

// The next open cell in reading order, wrapping around.
void EngineShowcase::Move(int step)
{
    const int count = static_cast<int>(_cells.size());
    for (int i = 1; i <= count; ++i) {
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
    const int solvedAt = _selected;
    Move(1);
    if (_selected != solvedAt) {
        Play(_success);
        return;
    }
    _selected = -1;
    Play(_win);
    _hint->SetText("Solved: <color=#b78000>time flies like an arrow</color>");
    for (std::size_t i = 0; i < _cells.size(); ++i) {
        RectTransform& each = _cells[i].image->rectTransform();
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
    const float target = static_cast<float>(_presses % kRingSteps == 0 ? kRingSteps : _presses % kRingSteps) /
                         static_cast<float>(kRingSteps);
    if (_presses % kRingSteps == 1)
        ring->SetFillAmount(0);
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
    AudioSource* voice = _voices[_nextVoice];
    _nextVoice = (_nextVoice + 1) % _voices.size();
    voice->SetClip(clip);
    voice->Play();
}
