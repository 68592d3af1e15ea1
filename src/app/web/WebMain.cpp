// The game in a browser page (cmake/Web.cmake builds it; web/ is the page around it).
#include "app/LaunchOptions.h"
#include "app/web/WebFrontEnd.h"
#include "app/web/WebStorage.h"

#include "engine/DataDirectory.h"
#include "engine/Logger.h"

#include <emscripten.h>

namespace {

// clang-format off
// "?driver" in the page's address: the page's tests drive the game (WebFrontEnd).
EM_JS(int, glyphica_page_wants_driver, (), {
    return new URLSearchParams(location.search).has("driver") ? 1 : 0;
});
// clang-format on

} // namespace

int main()
{
    // The saves live in the browser's storage; the game opens them once they are loaded (and
    // once this page owns them: WebStorage).
    WebStorage::Load([](bool stored) {
        if (!stored)
            Engine::Logger::Error("The browser keeps no data for this page; progress lasts until it is closed");
        LaunchOptions options;
        if (!WebFrontEnd::Start(options, Engine::DataDirectory::Prepare("glyphica", WebStorage::kFolder), glyphica_page_wants_driver() != 0))
            emscripten_force_exit(3);
    });
    return 0;
}
