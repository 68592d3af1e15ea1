/*
 * Pairs an avatar id with its count. GameSaves keeps these in a list and treats an absent entry as
 * a count of 0.
 */
#pragma once

#include <cstdint>
#include <string>
#include <utility>

// Progress towards one avatar (videos watched).
struct AvatarState {
    AvatarState() = default;
    AvatarState(std::string avatarId, std::int32_t avatarValue) : id(std::move(avatarId)), value(avatarValue) {}

    std::string id;
    std::int32_t value = 0;

    bool operator==(const AvatarState&) const = default;
};
