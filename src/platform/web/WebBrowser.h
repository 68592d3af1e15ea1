#pragma once

#include "platform/IBrowser.h"

namespace Platform {

// Pages open in a new tab of the browser the game runs in, with no way back to the game's page.
class WebBrowser final : public IBrowser {
public:
    bool OpenUrl(const std::string& address) override;
};

} // namespace Platform
