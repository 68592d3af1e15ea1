#pragma once

#include "game/core/ScriptableSingleton.h"
#include "game/progress/AvatarInfo.h"

#include <nlohmann/json.hpp>

#include <string>
#include <string_view>
#include <vector>

// The authored avatar catalogue, in display order.
class AvatarsData : public ScriptableSingleton<AvatarsData> {
public:
    const std::vector<AvatarInfo>& avatarsList() const { return _avatarsList; }
    // The first entry's id; empty for an empty catalogue.
    std::string defaultAvatarId() const;
    // The first entry with exactly this id; none for an empty id.
    const AvatarInfo* AvatarInfoWithId(std::string_view avatarId) const;

    NLOHMANN_DEFINE_TYPE_INTRUSIVE_WITH_DEFAULT(AvatarsData, _avatarsList)

private:
    std::vector<AvatarInfo> _avatarsList;
};
