#include "platform/IBrowser.h"

#include <algorithm>
#include <cctype>
#include <string>

namespace Platform {

bool IBrowser::IsWebAddress(std::string_view address)
{
    const auto colon = address.find(':');
    if (colon == std::string_view::npos || address.substr(colon + 1, 2) != "//")
        return false;
    std::string scheme(address.substr(0, colon));
    std::transform(scheme.begin(), scheme.end(), scheme.begin(), [](unsigned char c) { return static_cast<char>(std::tolower(c)); });
    // Something must follow the slashes: a host.
    return (scheme == "http" || scheme == "https") && address.size() > colon + 3;
}

} // namespace Platform
