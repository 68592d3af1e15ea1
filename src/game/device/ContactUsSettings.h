/*
 * Holds the contact page's links, read from JSON under the key _storeLink; a missing key leaves
 * them empty, and callers get only the google one.
 */
#pragma once

#include "game/core/ScriptableSingleton.h"
#include "game/device/PerPlatformSettings.h"

#include <nlohmann/json.hpp>

#include <string>

// The page where the player writes to us.
class ContactUsSettings : public ScriptableSingleton<ContactUsSettings> {
public:
    const std::string& storeLink() const { return _storeLink.google; }

    NLOHMANN_DEFINE_TYPE_INTRUSIVE_WITH_DEFAULT(ContactUsSettings, _storeLink)

private:
    PerPlatformSettings _storeLink;
};
