/*
 * Shows one avatar of the profile page with its selection border and lock badge, and handles a
 * press on it. Initialize stores the avatar, and UpdateState then reads progress from the saves
 * and redraws. A press selects an unlocked avatar, explains an IQ lock in an alert, or offers a
 * rewarded video whose completion adds progress and may unlock and select the avatar.
 */
#include "game/screens/PopupUserProfileCell.h"

#include "engine/SceneObject.h"
#include "engine/templates/ComponentRegistry.h"
#include "engine/ui/Button.h"
#include "engine/ui/Label.h"
#include "game/progress/SavesManager.h"
#include "game/screens/AvatarController.h"
#include "game/screens/ScreenManager.h"
#include "game/ui/ButtonExt.h"

void PopupUserProfileCell::Register(Engine::ComponentRegistry& registry)
{
    using Self = PopupUserProfileCell;
    using Engine::SceneObject;
    registry.Add<PopupUserProfileCell>("PopupUserProfileCell")
        .Reference("icon", &Self::_imgIcon)
        .Reference("button", &Self::_button)
        .Reference("selectionBorder", &Self::_selectionBorder)
        .Reference("badgeVideo", &Self::_badgeVideo)
        .Reference("lblVideoValue", &Self::_lblVideoValue)
        .Reference("badgeIqLevel", &Self::_badgeIqLevel)
        .Reference("lblIqValue", &Self::_lblIqValue);
}

void PopupUserProfileCell::OnEnable()
{
    if (_button && _button->button())
        _button->button()->onClick.Subscribe(*this, [this] { Pressed(); });
}

void PopupUserProfileCell::Initialize(const AvatarInfo& avatarInfo)
{
    _avatarInfo = avatarInfo;
    // Named after its avatar, so a script can press it.
    gameObject().SetName(_avatarInfo.id);
    if (_imgIcon)
        _imgIcon->LoadAvatarById(_avatarInfo.id);
    // The IQ requirement is fixed for an avatar, so it is written once here; UpdateState only
    // shows or hides its badge.
    if (_lblIqValue)
        _lblIqValue->SetText("IQ " + std::to_string(_avatarInfo.unlockValue));
    UpdateState();
}

bool PopupUserProfileCell::selected() const
{
    const GameSaves* game = SavesManager::gameSaves();
    return game && game->userAvatarId == _avatarInfo.id;
}

// Relies on the progress that UpdateState last stored, while the selection is read live. With an
// unlock value of 3, a video avatar at 1 has the Video badge and at 3 has none. The selected
// avatar has none whatever its progress.
PopupUserProfileCell::Badge PopupUserProfileCell::badge() const
{
    if (selected() || _avatarInfo.type == AvatarType::Unlocked || _value >= _avatarInfo.unlockValue)
        return Badge::None;
    return _avatarInfo.type == AvatarType::IqLocked ? Badge::IqLevel : Badge::Video;
}

std::string PopupUserProfileCell::badgeText() const
{
    switch (badge()) {
    // Progress out of the target, such as "1/3".
    case Badge::Video: return std::to_string(_value) + "/" + std::to_string(_avatarInfo.unlockValue);
    case Badge::IqLevel: return "IQ " + std::to_string(_avatarInfo.unlockValue);
    case Badge::None: break;
    }
    return {};
}

void PopupUserProfileCell::UpdateState()
{
    // Read afresh each time: a video watched or a level solved changes it while the page is open.
    const GameSaves* game = SavesManager::gameSaves();
    // Starts from zero so that an avatar without a lock, or absent saves, leaves no old progress
    // behind. It must be settled before badge() is called below.
    _value = 0;
    if (game && _avatarInfo.type == AvatarType::IqLocked)
        _value = game->userIqLevel();
    else if (game && _avatarInfo.type == AvatarType::VideoLocked)
        _value = game->GetAvatarValue(_avatarInfo.id);
    if (_selectionBorder)
        _selectionBorder->SetActive(selected());
    const Badge shown = badge();
    if (_badgeIqLevel)
        _badgeIqLevel->SetActive(shown == Badge::IqLevel);
    if (_badgeVideo)
        _badgeVideo->SetActive(shown == Badge::Video);
    if (_lblVideoValue)
        _lblVideoValue->SetText(shown == Badge::Video ? badgeText() : std::string());
}

void PopupUserProfileCell::Pressed()
{
    GameSaves* game = SavesManager::gameSaves();
    ScreenManager* screens = ScreenManager::Instance();
    if (!game || !screens)
        return;
    // The saves are asked directly instead of trusting the badge, which may date from the last
    // redraw.
    if (game->IsAvatarUnlocked(_avatarInfo.id)) {
        game->SetAvatar(_avatarInfo.id);
        return;
    }
    if (_avatarInfo.type == AvatarType::IqLocked) {
        screens->ShowAlert("Locked!", "Reach IQ Level " + std::to_string(_avatarInfo.unlockValue) + " to Unlock");
        return;
    }
    // Only the id is captured, so the callback does not depend on this cell still existing when
    // the video ends.
    if (_avatarInfo.type == AvatarType::VideoLocked)
        screens->ShowRewardedVideo(RewardedPlacement::OpenAvatar, [id = _avatarInfo.id] { VideoWatched(id); });
}

void PopupUserProfileCell::VideoWatched(const std::string& avatarId)
{
    GameSaves* game = SavesManager::gameSaves();
    if (!game)
        return;
    // Progress is saved straight after it is counted, before the unlock check, so a watched video
    // is kept even when the avatar needs more of them.
    game->IncreaseAvatarValue(avatarId);
    SavesManager::Instance()->SaveData();
    if (game->IsAvatarUnlocked(avatarId)) {
        game->SetAvatar(avatarId);
        return;
    }
    // Reached only while the avatar is still locked; it announces the new progress so that
    // listeners can redraw.
    OnAvatarValueIncreased.Raise();
}
