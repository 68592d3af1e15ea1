#pragma once

#include "game/core/ScriptableSingleton.h"
#include "game/screens/AvatarSettings.h"

#include <nlohmann/json_fwd.hpp>

#include <string_view>
#include <vector>

// The character catalogue (assets/Settings/AvatarsSets.json): how each avatar of the choice catalogue is drawn.
class AvatarsSets : public ScriptableSingleton<AvatarsSets> {
public:
    std::vector<AvatarSettings> avatars;

    // The first entry with that id, or nullptr.
    const AvatarSettings* GetAvatarById(std::string_view id) const;
    void UpdateOrAddNewAvatar(const AvatarSettings& newAvatar);
    int SavedAvatarsQuantity() const { return static_cast<int>(avatars.size()); }
};

void from_json(const nlohmann::json& json, AvatarsSets& sets);
