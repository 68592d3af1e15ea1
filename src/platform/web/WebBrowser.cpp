#include "platform/web/WebBrowser.h"

#include "engine/Logger.h"

#include <emscripten.h>

namespace Platform {

namespace {
// clang-format off
EM_JS(int, glyphica_open_tab, (const char* address), {
    // A tab that opened returns null with noopener; only a thrown error says it did not.
    try { window.open(UTF8ToString(address), "_blank", "noopener,noreferrer"); return 1; } catch (e) { return 0; }
});
// clang-format on
} // namespace

std::shared_ptr<IBrowser> IBrowser::ForThisDevice() { return std::make_shared<WebBrowser>(); }

bool WebBrowser::OpenUrl(const std::string& address)
{
    if (!IsWebAddress(address)) {
        Engine::Logger::Warning("[Browser] not a web address, nothing opened: " + address);
        return false;
    }
    if (glyphica_open_tab(address.c_str()) == 0) {
        Engine::Logger::Warning("[Browser] the browser did not open a tab");
        return false;
    }
    return true;
}

} // namespace Platform
