/*
 * Holds the links of the terms and privacy page, read from JSON under the key
 * _termsAndPrivacyLink; a missing key leaves them empty, and callers get only the google one.
 */
#pragma once

#include "game/core/ScriptableSingleton.h"
#include "game/device/PerPlatformSettings.h"

#include <nlohmann/json.hpp>

#include <string>

// The terms of use and privacy page.
class TermsAndPrivacySettings : public ScriptableSingleton<TermsAndPrivacySettings> {
public:
    const std::string& termsAndPrivacyLink() const { return _termsAndPrivacyLink.google; }

    NLOHMANN_DEFINE_TYPE_INTRUSIVE_WITH_DEFAULT(TermsAndPrivacySettings, _termsAndPrivacyLink)

private:
    PerPlatformSettings _termsAndPrivacyLink;
};
