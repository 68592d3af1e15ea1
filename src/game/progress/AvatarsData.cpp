/*
 * Looks up catalogue entries by a linear search in display order, so the first of two duplicate
 * ids wins.
 */
#include "game/progress/AvatarsData.h"

#include <algorithm>

std::string AvatarsData::defaultAvatarId() const
{
    return _avatarsList.empty() ? std::string() : _avatarsList.front().id;
}

const AvatarInfo* AvatarsData::AvatarInfoWithId(std::string_view avatarId) const
{
    if (avatarId.empty())
        return nullptr;
    const auto found = std::find_if(_avatarsList.begin(), _avatarsList.end(), [avatarId](const AvatarInfo& info) { return info.id == avatarId; });
    // Points into _avatarsList, so it is valid only while that list is unchanged.
    return found == _avatarsList.end() ? nullptr : &*found;
}
