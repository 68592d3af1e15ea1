#pragma once

#include <memory>
#include <string>
#include <string_view>

namespace Platform {

// The system browser: opens a web page outside the game.
class IBrowser {
public:
    virtual ~IBrowser() = default;

    // The desktop form starts xdg-open.
    static std::shared_ptr<IBrowser> ForThisDevice();

    // False, with a log line, for an address that is not a web address (http or https, with
    // a host) or a browser that did not start.
    virtual bool OpenUrl(const std::string& address) = 0;
};

} // namespace Platform
