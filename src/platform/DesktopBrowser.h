#pragma once

#include "platform/IBrowser.h"

namespace Platform {

// xdg-open started directly with the address as its one argument: no shell
// ever reads the address, so nothing in it can become a command. Only a web
// address reaches it: http or https, read by curl's URL parser, with a host,
// no user info, no control characters and at most 2048 bytes.
class DesktopBrowser final : public IBrowser {
public:
    bool OpenUrl(const std::string& address) override;

private:
    // Why `address` is not one to hand a browser; empty when it is.
    static std::string Refusal(const std::string& address);
};

} // namespace Platform
