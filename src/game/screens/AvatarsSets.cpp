/*
 * Searches, extends and loads the list of characters, with the id as the key. Lookups return a
 * pointer into the vector, so it should not be held across a change to the list.
 */
#include "game/screens/AvatarsSets.h"

#include <nlohmann/json.hpp>

#include <algorithm>

const AvatarSettings* AvatarsSets::GetAvatarById(std::string_view id) const
{
    const auto found = std::find_if(avatars.begin(), avatars.end(), [id](const AvatarSettings& entry) { return entry.id == id; });
    return found == avatars.end() ? nullptr : &*found;
}

void AvatarsSets::UpdateOrAddNewAvatar(const AvatarSettings& newAvatar)
{
    // A known id is overwritten in place and keeps its position; a new one goes to the end.
    const auto found = std::find_if(avatars.begin(), avatars.end(), [&](const AvatarSettings& entry) { return entry.id == newAvatar.id; });
    if (found == avatars.end())
        avatars.push_back(newAvatar);
    else
        *found = newAvatar;
}

void from_json(const nlohmann::json& json, AvatarsSets& sets)
{
    const auto found = json.find("avatars");
    if (found == json.end() || !found->is_array())
        return;
    // Cleared only once an array has been found, so JSON without one leaves the present list
    // untouched.
    sets.avatars.clear();
    for (const auto& entry : *found)
        sets.avatars.push_back(entry.get<AvatarSettings>());
}
