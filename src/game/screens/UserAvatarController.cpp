/*
 * Keeps a badge's avatar and lives in step with the saves through the GameSaves events subscribed
 * in OnEnable. The description changes only when SetDescription is called, and the hard-level sign
 * follows a flag shared by all badges. A missing label, sign or avatar is skipped.
 */
#include "game/screens/UserAvatarController.h"

#include "engine/Runtime.h"
#include "engine/templates/ComponentRegistry.h"
#include "engine/ui/Label.h"
#include "game/progress/SavesManager.h"
#include "game/screens/AvatarController.h"
#include "game/ui/TransformExtension.h"

void UserAvatarController::Register(Engine::ComponentRegistry& registry)
{
    using Self = UserAvatarController;
    registry.Add<UserAvatarController>("UserAvatarController")
        .Reference("heart", &Self::_imgHeart)
        .Reference("livesCount", &Self::_lblLivesCount)
        .Reference("description", &Self::_lblDescription)
        .Reference("hardLevelSign", &Self::_hardLevelSign)
        .Reference("avatar", &Self::_avatarController);
}

namespace {
// Its type is private to this file, so the two functions below are the only way to the flag; it
// starts as false.
struct HardLevel {
    bool value = false;
};
} // namespace

bool UserAvatarController::isHardLevel() { return Engine::Runtime::Current().services().Get<HardLevel>().value; }

void UserAvatarController::SetHardLevel(bool hard) { Engine::Runtime::Current().services().Get<HardLevel>().value = hard; }

void UserAvatarController::SetLivesCount(int lives)
{
    if (_lblLivesCount)
        _lblLivesCount->SetText(std::to_string(lives));
}

void UserAvatarController::SetDescription(const std::string& text)
{
    if (!_lblDescription)
        return;
    _lblDescription->SetText(text);
    // An empty text also hides the label's object; a later non-empty one shows it again.
    _lblDescription->gameObject().SetActive(!text.empty());
}

void UserAvatarController::UpdateHardSign()
{
    // The flag is read only here, so after SetHardLevel a badge already enabled needs this call to
    // follow it.
    if (_hardLevelSign)
        _hardLevelSign->SetActive(isHardLevel());
}

void UserAvatarController::OnEnable()
{
    // The label is set only on a change; OnEnable itself leaves it alone, so the first number has
    // to come through SetLivesCount.
    GameSaves::OnLivesCountChanged.Subscribe(*this, [this] {
        if (const GameSaves* game = SavesManager::gameSaves())
            SetLivesCount(game->livesCount);
        PulseHeart();
    });
    GameSaves::OnAvatarChanged.Subscribe(*this, [this] { LoadAvatar(); });
    // A badge whose template names no avatar uses one found in the run.
    if (!_avatarController)
        _avatarController = Engine::Runtime::Current().FindObjectOfType<AvatarController>();
    LoadAvatar();
    UpdateHardSign();
}

void UserAvatarController::LoadAvatar()
{
    const GameSaves* game = SavesManager::gameSaves();
    if (_avatarController && game)
        _avatarController->LoadAvatarById(game->userAvatarId);
}

void UserAvatarController::PulseHeart() { TransformExtension::Pop(_imgHeart, kPulseTime); }
