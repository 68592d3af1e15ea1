#pragma once

#include "engine/ComponentOf.h"
#include "engine/Event.h"
#include "game/progress/AvatarInfo.h"

#include <cstdint>
#include <string>

namespace Engine {
class ComponentRegistry;
class Label;
class SceneObject;
} // namespace Engine

class AvatarController;
class ButtonExt;

// One avatar of the profile's grid: the character, a ring when it is the
// player's, and while locked the badge of what unlocks it (videos watched so
// far, or the IQ level). Pressing it chooses, explains or asks for a video.
class PopupUserProfileCell : public Engine::ComponentOf<PopupUserProfileCell> {
public:
    enum class Badge { None, Video, IqLevel };

    static void Register(Engine::ComponentRegistry& registry);

    void Initialize(const AvatarInfo& avatarInfo);
    void UpdateState();
    void Pressed();
    // The reward of a video watched for `avatarId`: counted and saved even when the grid has gone meanwhile.
    static void VideoWatched(const std::string& avatarId);
    // A video's reward counted towards a locked avatar: the grid, if it is still open, shows it.
    static inline Engine::Event<> OnAvatarValueIncreased{Engine::kClassWide};

    const AvatarInfo& avatarInfo() const { return _avatarInfo; }
    bool selected() const;
    Badge badge() const;
    std::string badgeText() const;

    void OnEnable() override;

private:
    AvatarController* _imgIcon = nullptr;
    ButtonExt* _button = nullptr;
    Engine::SceneObject* _selectionBorder = nullptr;
    Engine::SceneObject* _badgeVideo = nullptr;
    Engine::Label* _lblVideoValue = nullptr;
    Engine::SceneObject* _badgeIqLevel = nullptr;
    Engine::Label* _lblIqValue = nullptr;
    AvatarInfo _avatarInfo;
    std::int32_t _value = 0;
};
