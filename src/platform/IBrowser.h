#pragma once

#include <memory>
#include <string>

namespace Platform {

// The system browser: opens a web page outside the game.
class IBrowser {
public:
    virtual ~IBrowser() = default;

    // The desktop form starts xdg-open; the browser's opens a tab.
    static std::shared_ptr<IBrowser> ForThisDevice();
    // Whether `address` is one to hand a browser, the only kind either form opens: http or
    // https, read by this device's URL parser, with a host right after the "//", no user info,
    // no control characters and at most 2048 bytes. False with a log line that quotes the
    // address, cut when long.
    static bool IsWebAddress(const std::string& address);

    // False, with a log line, for an address that is not a web address or a browser that did not start.
    virtual bool OpenUrl(const std::string& address) = 0;

private:
    // What this device's URL parser (curl's on the desktop, the page's in the browser) reads
    // in an address: why it cannot read it, or its scheme, in lower case, and its host.
    struct ParsedAddress {
        std::string error;
        std::string scheme;
        std::string host;
    };
    static ParsedAddress Parse(const std::string& address);
    // Why `address` is not a web address; empty when it is.
    static std::string Refusal(const std::string& address);
};

} // namespace Platform
