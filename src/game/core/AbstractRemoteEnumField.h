/*
 * Reads a remote setting as an enumeration member, with the name and value table given at
 * construction as the source of legal values. Parse looks the text up in that table, Expected
 * lists the legal choices from it, and Json writes the member's number.
 */
#pragma once

#include "game/core/InvariantText.h"
#include "game/core/RemoteValueField.h"

#include <string>
#include <utility>
#include <vector>

namespace Modules::Core::Scripts::RemoteConfigs {

// A member of the enumeration E: its exact name, or the number of one of its members.
template <class E>
class AbstractRemoteEnumField : public RemoteValueField<E> {
public:
    using Members = std::vector<std::pair<std::string, E>>;

    AbstractRemoteEnumField(std::string name, Members members, bool applySuffix)
        : RemoteValueField<E>(std::move(name), applySuffix), _members(std::move(members))
    {
    }

    std::string Expected() const override
    {
        std::string names;
        for (const auto& [name, member] : _members)
            names += (names.empty() ? "" : ", ") + name + " (" + std::to_string(static_cast<long long>(member)) + ")";
        return "the name or number of one of " + names;
    }

protected:
    std::optional<E> Parse(const std::string& text) const override
    {
        for (const auto& [name, member] : _members)
            if (name == text)
                return member;
        // Names are tried first. A number counts only if a member has it: with members 0 and 2,
        // "2" is accepted and "1" yields nothing. Members outside the 32-bit range can be given
        // only by name.
        if (const auto number = InvariantText::ToInt32(text))
            for (const auto& member : _members)
                if (static_cast<long long>(member.second) == *number)
                    return member.second;
        return std::nullopt;
    }

    std::string Json(const E& value) const override { return std::to_string(static_cast<long long>(value)); }

private:
    Members _members;
};

} // namespace Modules::Core::Scripts::RemoteConfigs
