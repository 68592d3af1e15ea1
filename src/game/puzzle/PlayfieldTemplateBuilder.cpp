/*
 * Assembles the board's object tree in code, from a theme and a few fixed proportions, and hands
 * the pieces to the view components. Build makes the scrolling content, the header and the
 * overlay, and leaves one row, one cell and one clue of each kind inside them as templates. The
 * helpers create the objects first and add the view component last, because it takes pointers to
 * the finished parts. The tree must fit what the views assume, such as a clue letter's first child
 * being its hidden marker.
 */
#include "game/puzzle/PlayfieldTemplateBuilder.h"

#include "engine/SceneObject.h"
#include "engine/ui/ContentSizeFitter.h"
#include "engine/ui/FadeGroup.h"
#include "engine/ui/HorizontalLayoutGroup.h"
#include "engine/ui/Image.h"
#include "engine/ui/Label.h"
#include "engine/ui/RectMask.h"
#include "engine/ui/ScrollView.h"
#include "game/puzzle/BoardTheme.h"
#include "game/puzzle/Playfield.h"
#include "game/puzzle/PlayfieldCell.h"
#include "game/puzzle/PlayfieldCellLock.h"
#include "game/puzzle/PlayfieldHint.h"
#include "game/puzzle/PlayfieldRow.h"
#include "game/ui/ButtonExt.h"

using namespace Engine;

namespace {

constexpr float kLockArt = 110.0f;      // the lock is drawn for a cell of this side
constexpr float kContentPaddingBottom = 40.0f;
// Half of the header's padding goes below the lowest letter of a column clue.
constexpr float kHeaderLetterPadding = Playfield::kHeaderPadding / 2.0f;
constexpr float kHiddenMarkerShare = 0.9f; // the hidden marker's height / clue letter size

// Shapes ignore touches unless the caller turns them on again, so decoration never takes a tap
// meant for the cell. A radius of 0 gives a plain rectangle.
Image& Shape(SceneObject& object, Color color, float radius)
{
    auto& image = object.AddComponent<Image>();
    image.SetShape(radius > 0 ? Image::Shape::RoundedRectangle : Image::Shape::Rectangle);
    image.SetCornerRadius(radius);
    image.SetColor(color);
    image.SetRaycastTarget(false);
    return image;
}

SceneObject& Stretched(SceneObject& parent, std::string name)
{
    SceneObject& object = parent.CreateChild(std::move(name));
    object.rectTransform().Stretch();
    return object;
}

// A marker bar along one side of the lock art.
Image& Marker(SceneObject& lock, const char* name, Vector2 anchor, Vector2 size, const BoardTheme& theme)
{
    SceneObject& object = lock.CreateChild(name);
    object.rectTransform().SetAnchors(anchor, anchor);
    // With the pivot equal to the anchor, the bar's outer edge sits on the lock's edge before the
    // offset below is applied.
    object.rectTransform().SetPivot(anchor);
    object.rectTransform().SetSizeDelta(size);
    // Moves the bar 6 units inwards: the top anchor (0.5, 1) gives (0, -6), the left anchor (0,
    // 0.5) gives (6, 0).
    object.rectTransform().SetAnchoredPosition({(0.5f - anchor.x) * 12.0f, (0.5f - anchor.y) * 12.0f});
    // Half the shorter side as radius makes the ends of the bar fully round, whichever way it
    // runs.
    return Shape(object, theme.lockMarker, std::min(size.x, size.y) / 2.0f);
}

// A shackle: a rounded band over the body, its hole the colour of the shaded cell.
SceneObject& Shackle(SceneObject& padlock, const char* name, Vector2 position, const BoardTheme& theme, Color color)
{
    // Read from the padlock's own size, so the padlock must be placed before its shackles are
    // made.
    const float side = padlock.rectTransform().sizeDelta().x;
    SceneObject& shackle = padlock.CreateChild(name);
    shackle.rectTransform().Place({0.5f, 0.5f}, {side * 0.72f, side * 0.9f}, position);
    // The radius is half of the 0.72 width, which turns the top into a half circle. The hole is
    // 0.4 wide, leaving a band of 0.16 of the side left and right.
    Shape(shackle, color, side * 0.36f);
    SceneObject& hole = shackle.CreateChild("Hole");
    hole.rectTransform().Place({0.5f, 0.5f}, {side * 0.4f, side * 0.58f}, {0.0f, 0.0f});
    // The hole is an opaque patch, not a real opening. Blending the open cell colour towards the
    // shade by the shade's own alpha gives the colour the translucent shade makes over such a
    // cell, so the patch blends in.
    const Color shaded = Color::Lerp(theme.cellOpen, theme.lockShade.WithAlpha(1.0f), theme.lockShade.a);
    Shape(hole, shaded, side * 0.2f);
    return shackle;
}

PlayfieldCellLock& BuildLock(SceneObject& cell, const BoardTheme& theme)
{
    SceneObject& object = cell.CreateChild("Lock");
    object.rectTransform().Place({0.5f, 0.5f}, {kLockArt, kLockArt});
    Shape(object, theme.lockShade, kLockArt * theme.cellCornerShare);

    const float thickness = kLockArt * theme.lockMarkerThickness;
    const float length = kLockArt * 0.5f;
    // PlayfieldCellLock picks its markers by index in this order: Top, Right, Bottom, Left.
    std::array<Image*, 4> markers = {
        &Marker(object, "Top", {0.5f, 1.0f}, {length, thickness}, theme),
        &Marker(object, "Right", {1.0f, 0.5f}, {thickness, length}, theme),
        &Marker(object, "Bottom", {0.5f, 0.0f}, {length, thickness}, theme),
        &Marker(object, "Left", {0.0f, 0.5f}, {thickness, length}, theme),
    };

    const float kPadlock = kLockArt * theme.lockShareOfCell;
    SceneObject& padlock = object.CreateChild("Padlock");
    padlock.rectTransform().Place({0.5f, 0.5f}, {kPadlock, kPadlock}, {0.0f, -4.0f});
    auto& group = padlock.AddComponent<FadeGroup>();
    group.SetBlocksRaycasts(false);
    // In shares of the padlock's side, the body reaches from -0.5 to 0.22. The closed shackle
    // starts at -0.09 and so sits deep in it; the open one starts at 0.10 and is shifted left, so
    // it looks lifted out.
    SceneObject& closed = Shackle(padlock, "Closed", {0.0f, kPadlock * 0.36f}, theme, theme.padlock);
    SceneObject& open = Shackle(padlock, "Open", {-kPadlock * 0.3f, kPadlock * 0.55f}, theme, theme.padlockOpen);
    // Created after both shackles, so that it covers their lower ends.
    SceneObject& body = padlock.CreateChild("Body");
    body.rectTransform().Place({0.5f, 0.5f}, {kPadlock, kPadlock * 0.72f}, {0.0f, -kPadlock * 0.14f});
    Image& bodyImage = Shape(body, theme.padlock, kPadlock * 0.16f);

    auto& lock = object.AddComponent<PlayfieldCellLock>();
    lock.SetParts(&bodyImage, &group, markers, {&closed, &open});
    return lock;
}

} // namespace

PlayfieldCell& PlayfieldTemplateBuilder::BuildCell(SceneObject& parent, const BoardTheme& theme)
{
    SceneObject& object = parent.CreateChild("Cell");
    object.rectTransform().SetSizeDelta({kLockArt, kLockArt});
    // The background is the button's hit area too: one graphic less per cell to draw and hit-test.
    Image& background = Shape(object, theme.cellOpen, kLockArt * theme.cellCornerShare);
    // Shape switched touches off; the button needs this one graphic to receive them.
    background.SetRaycastTarget(true);
    ButtonExt& button = ButtonExt::AddTo(object);

    PlayfieldCell::Parts parts;
    parts.button = &button;
    parts.background = &background;
    // The selection is an accent frame: the letter stays readable on its lighter inside.
    SceneObject& selection = Stretched(object, "Selection");
    // The frame is the rim of this full-size shape that the smaller shape inside leaves uncovered.
    // As its child, the inside is shown and hidden together with it.
    parts.selection = &Shape(selection, theme.cellSelection, kLockArt * theme.cellCornerShare);
    SceneObject& inner = Stretched(selection, "Inside");
    const float frame = kLockArt * theme.selectionFrameShare;
    inner.rectTransform().Stretch({frame, frame}, {-frame, -frame});
    // Taking the frame width off the radius keeps both curves around the same centre, so the rim
    // is equally wide at the corners: an outer radius of 12 and a frame of 4 give 8.
    Shape(inner, theme.cellSelectionInner, kLockArt * theme.cellCornerShare - frame);
    auto& value = Stretched(object, "Value").AddComponent<Label>();
    value.SetFont(theme.font);
    value.SetColor(theme.letterRight);
    value.SetRaycastTarget(false);
    parts.value = &value;
    parts.lock = &BuildLock(object, theme);
    // The order is fixed by PlayfieldCell: unsolved, highlighted, solved, solved space.
    parts.bgColors = {theme.cellOpen, theme.cellHighlighted, theme.cellSolved, theme.cellGap};
    parts.labelColors = {theme.letterRight, theme.letterWrong};
    // Passed on as shares of the side, not as lengths, because cells built from this template are
    // given their real size later.
    parts.cornerShare = theme.cellCornerShare;
    parts.letterShare = theme.cellLetterShare;
    parts.frameShare = theme.selectionFrameShare;

    auto& cell = object.AddComponent<PlayfieldCell>();
    cell.SetParts(parts);
    // Follows SetParts, so the parts and their shares are already in place when the size is
    // applied.
    cell.SetSize(kLockArt);
    return cell;
}

namespace {

PlayfieldHint& BuildClue(SceneObject& parent, const BoardTheme& theme, PlayfieldHint::Axis axis)
{
    const bool column = axis == PlayfieldHint::Axis::Column;
    SceneObject& object = parent.CreateChild(column ? "Column clue" : "Row clue");
    object.rectTransform().SetSizeDelta({column ? kLockArt : Playfield::_hintRowWidth, kLockArt});

    PlayfieldHint::Parts parts;
    parts.axis = axis;
    parts.background = &Shape(object, theme.clueBackground, theme.clueCornerRadius);
    // The clue adds its further letters under this object, next to the first one.
    SceneObject& letters = Stretched(object, "Letters");
    SceneObject& letterObject = letters.CreateChild("Letter");
    // Column letters stack up from the clue's foot; row letters sit on its middle line.
    letterObject.rectTransform().Place(column ? Vector2{0.5f, 0.0f} : Vector2{0.5f, 0.5f}, {kLockArt, Playfield::kClueLetterStep});
    // PlayfieldHint::PlaceLetters works out letter centres, hence the half step in its column
    // formula. The pivot must therefore be in the middle even where the anchor is at the foot.
    letterObject.rectTransform().SetPivot({0.5f, 0.5f});
    auto& letter = letterObject.AddComponent<Label>();
    letter.SetFont(theme.font);
    letter.SetFontSize(theme.clueFontSize);
    letter.SetColor(theme.clueNeeded);
    letter.SetRaycastTarget(false);
    // Must stay the letter's first child, since PlayfieldHint finds the marker by that position.
    SceneObject& marker = letterObject.CreateChild("Hidden");
    // A clue font size of 40 gives a marker 36 high and 25.2 wide, with a corner radius of 9.
    const float side = theme.clueFontSize * kHiddenMarkerShare;
    marker.rectTransform().Place({0.5f, 0.5f}, {side * 0.7f, side});
    Shape(marker, theme.clueHiddenMarker, side * 0.25f);
    parts.letter = &letter;
    parts.bgColors = {theme.clueBackground, theme.clueHighlighted};
    // Indexed by the colour value of a clue entry, so the order needed, finished, finished and
    // highlighted matters.
    parts.labelColors = {theme.clueNeeded, theme.clueFinished, theme.clueFinishedHighlighted};
    parts.letterStep = Playfield::kClueLetterStep;
    // Only column clues use the padding; row letters are centred on the clue's width.
    parts.letterPadding = column ? kHeaderLetterPadding : 0.0f;
    parts.fontSize = theme.clueFontSize;

    auto& clue = object.AddComponent<PlayfieldHint>();
    clue.SetParts(parts);
    return clue;
}

} // namespace

PlayfieldHint& PlayfieldTemplateBuilder::BuildColumnClue(SceneObject& parent, const BoardTheme& theme)
{
    return BuildClue(parent, theme, PlayfieldHint::Axis::Column);
}

PlayfieldHint& PlayfieldTemplateBuilder::BuildRowClue(SceneObject& parent, const BoardTheme& theme)
{
    return BuildClue(parent, theme, PlayfieldHint::Axis::Row);
}

// Content, top mask, header and overlay are created in this order as siblings, so that the later
// ones lie over the scrolling grid.
Playfield& PlayfieldTemplateBuilder::Build(SceneObject& object, const BoardTheme& theme)
{
    // The board takes drags anywhere, so the grid scrolls from its gaps too.
    object.AddComponent<Image>().SetColor(Color::Clear());
    object.AddComponent<RectMask>();
    auto& fade = object.AddComponent<FadeGroup>();
    auto& scroll = object.AddComponent<ScrollView>();
    // Vertical scrolling only.
    scroll.SetDirections(false, true);
    scroll.SetMovementType(ScrollView::MovementType::Elastic);

    SceneObject& content = object.CreateChild("Content");
    // Anchored across the top edge with the pivot there too, so the content always has the board's
    // width and grows downwards as rows are added.
    content.rectTransform().SetAnchors({0.0f, 1.0f}, {1.0f, 1.0f});
    content.rectTransform().SetPivot({0.5f, 1.0f});
    content.rectTransform().SetSizeDelta({0.0f, 0.0f});
    content.rectTransform().SetAnchoredPosition({0.0f, 0.0f});
    auto& contentLayout = content.AddComponent<HorizontalLayoutGroup>();
    contentLayout.SetSpacing(Playfield::kCellSpacing);
    contentLayout.SetChildAlignment(TextAnchor::UpperCenter);
    // The layout only places the rows block and the row clues side by side; both keep the sizes
    // they are given.
    contentLayout.SetChildControlSize(false, false);
    contentLayout.SetChildForceExpand(false, false);
    contentLayout.SetPadding({0.0f, 0.0f, 0.0f, kContentPaddingBottom});
    // The width comes from the anchors, so only the height is fitted, bottom padding included.
    content.AddComponent<ContentSizeFitter>().SetFit(ContentSizeFitter::FitMode::Unconstrained,
                                                     ContentSizeFitter::FitMode::PreferredSize);
    scroll.SetContent(&content.rectTransform());

    // Rows, their cells and the clues are placed by the board: a letter changing
    // in a cell or a clue then costs no layout pass over the whole grid.
    SceneObject& rows = content.CreateChild("Rows");
    rows.rectTransform().SetPivot({0.0f, 1.0f});
    SceneObject& row = rows.CreateChild("Row");
    row.rectTransform().SetAnchors({0.0f, 1.0f}, {0.0f, 1.0f});
    auto& rowView = row.AddComponent<PlayfieldRow>();
    PlayfieldCell& cell = BuildCell(row, theme);
    // PlayfieldRow::CreateCells gives each cell an x measured from the row's left edge and a y of
    // 0. This anchor makes that the left edge at mid-height.
    cell.rectTransform().SetAnchors({0.0f, 0.5f}, {0.0f, 0.5f});
    rowView.SetTemplate(&cell);

    SceneObject& rowClues = content.CreateChild("Row clues");
    rowClues.rectTransform().SetPivot({0.0f, 1.0f});
    // As wide as the header's corner piece, which the column alignment depends on.
    rowClues.rectTransform().SetSizeDelta({Playfield::_hintRowWidth, kLockArt});
    PlayfieldHint& rowClue = BuildRowClue(rowClues, theme);
    rowClue.rectTransform().SetAnchors({0.0f, 1.0f}, {0.0f, 1.0f});

    SceneObject& mask = object.CreateChild("Top mask");
    mask.rectTransform().SetAnchors({0.0f, 1.0f}, {1.0f, 1.0f});
    mask.rectTransform().SetPivot({0.5f, 1.0f});
    mask.rectTransform().SetSizeDelta({0.0f, 0.0f});
    // Unlike other shapes it takes touches, so cells that have scrolled beneath it can't be tapped
    // through it.
    Shape(mask, theme.paper, 0.0f).SetRaycastTarget(true);

    SceneObject& header = object.CreateChild("Header");
    header.rectTransform().SetAnchors({0.0f, 1.0f}, {1.0f, 1.0f});
    // The pivot is at the foot, so the header's position fixes its lower edge and extra height
    // goes upwards.
    header.rectTransform().SetPivot({0.5f, 0.0f});
    header.rectTransform().SetSizeDelta({0.0f, Playfield::kHeaderPadding});
    auto& headerLayout = header.AddComponent<HorizontalLayoutGroup>();
    headerLayout.SetSpacing(Playfield::kCellSpacing);
    headerLayout.SetChildAlignment(TextAnchor::UpperCenter);
    // The layout sets the children's height but not their width, so the column clues fill the
    // header from top to bottom.
    headerLayout.SetChildControlSize(false, true);
    headerLayout.SetChildForceExpand(false, true);
    SceneObject& columnClues = header.CreateChild("Column clues");
    PlayfieldHint& columnClue = BuildColumnClue(columnClues, theme);
    // Full height, from the left edge; the board sets each clue's place along the row.
    columnClue.rectTransform().SetAnchors({0.0f, 0.0f}, {0.0f, 1.0f});
    // With anchors stretched from bottom to top, a height of 0 means as tall as the parent.
    // PlayfieldHint::InitializeWithWidth changes only the width and so keeps this.
    columnClue.rectTransform().SetSizeDelta({kLockArt, 0.0f});
    // An empty spacer as wide as the row clues. The header and the content are both centred with
    // the same spacing, so without it the column clues would shift to the right of their columns.
    header.CreateChild("Corner").rectTransform().SetSizeDelta({Playfield::_hintRowWidth, 0.0f});

    // Created last, so it lies over the grid and the header; its mask clips to the full board
    // area.
    SceneObject& overlay = Stretched(object, "Overlay");
    auto& overlayMask = overlay.AddComponent<RectMask>();

    Playfield::Parts parts;
    parts.hintColTemplate = &columnClue;
    parts.hintRowTemplate = &rowClue;
    parts.rowTemplate = &rowView;
    parts.scrollView = &scroll;
    parts.topHeader = &header.rectTransform();
    parts.topMask = &mask.rectTransform();
    parts.contentLayout = &contentLayout;
    parts.overlayMask = &overlayMask;
    parts.fadeGroup = &fade;
    auto& board = object.AddComponent<Playfield>();
    board.SetParts(parts);
    return board;
}
