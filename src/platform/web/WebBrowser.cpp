#include "platform/web/WebBrowser.h"

#include "engine/Logger.h"

#include <emscripten.h>

#include <cstdlib>

namespace Platform {

namespace {
// clang-format off
// The address as the page's URL parser reads it: "SCHEME HOST" (neither holds a space), or
// null when it cannot.
EM_JS(char*, glyphica_parse_address, (const char* address), {
    try { var url = new URL(UTF8ToString(address)); } catch (e) { return 0; }
    return stringToNewUTF8(url.protocol.replace(/:$/, "") + " " + url.hostname);
});

EM_JS(int, glyphica_open_tab, (const char* address), {
    // A tab that opened returns null with noopener; only a thrown error says it did not.
    try { window.open(UTF8ToString(address), "_blank", "noopener,noreferrer"); return 1; } catch (e) { return 0; }
});
// clang-format on
} // namespace

std::shared_ptr<IBrowser> IBrowser::ForThisDevice() { return std::make_shared<WebBrowser>(); }

IBrowser::ParsedAddress IBrowser::Parse(const std::string& address)
{
    char* parts = glyphica_parse_address(address.c_str());
    if (!parts)
        return {"the browser cannot read it as an address", {}, {}};
    const std::string text = parts;
    std::free(parts);
    const std::size_t space = text.find(' ');
    return {{}, text.substr(0, space), text.substr(space + 1)};
}

bool WebBrowser::OpenUrl(const std::string& address)
{
    if (!IsWebAddress(address))
        return false;
    if (glyphica_open_tab(address.c_str()) == 0) {
        Engine::Logger::Warning("[Browser] the browser did not open a tab");
        return false;
    }
    return true;
}

} // namespace Platform
