#pragma once

#include "platform/IBrowser.h"

namespace Platform {

// Pages open in a new tab of the browser the game runs in, with no way back to the game's page.
// Only a web address (IBrowser::IsWebAddress, read by the page's own URL parser) is opened.
class WebBrowser final : public IBrowser {
public:
    bool OpenUrl(const std::string& address) override;
};

} // namespace Platform
