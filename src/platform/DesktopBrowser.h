#pragma once

#include "platform/IBrowser.h"

namespace Platform {

// xdg-open started directly with the address as its one argument: no shell
// ever reads the address, so nothing in it can become a command. Only a web
// address (IBrowser::IsWebAddress, read by curl's URL parser) reaches it.
class DesktopBrowser final : public IBrowser {
public:
    static constexpr const char* kProgram = "xdg-open";

    bool OpenUrl(const std::string& address) override;
};

} // namespace Platform
