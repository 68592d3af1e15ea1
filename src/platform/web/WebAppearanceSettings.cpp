/*
 * The browser's colour scheme is carried from two media queries to the game's listeners. The first
 * Listen on an object starts the page's watch, which calls glyphica_color_scheme with a number;
 * Heard then posts the scheme to the hand-back queue of each object that has asked. Objects enter
 * the shared list of Listening when constructed and leave it when destroyed.
 */
#include "platform/web/WebAppearanceSettings.h"

#include <emscripten.h>

#include <algorithm>
#include <vector>

namespace Platform {

namespace {

// The pointers own nothing, so the destructor has to take its object out before Heard goes through
// the list again.
std::vector<WebAppearanceSettings*>& Listening()
{
    static std::vector<WebAppearanceSettings*> listening;
    return listening;
}

// clang-format off
// 1 dark, 2 light, 0 neither (the numbers of ColorScheme), now and at each change; the first
// answer after the call that asked has returned.
EM_JS(void, glyphica_color_scheme_watch, (), {
    var tell = function(scheme) { _glyphica_color_scheme(scheme); };
    if (typeof matchMedia !== "function") { Promise.resolve().then(function() { tell(0); }); return; }
    var dark = matchMedia("(prefers-color-scheme: dark)"), light = matchMedia("(prefers-color-scheme: light)");
    var now = function() { tell(dark.matches ? 1 : light.matches ? 2 : 0); };
    [dark, light].forEach(function(query) {
        // Older browsers have only addListener on a media query.
        if (query.addEventListener) query.addEventListener("change", now);
        else if (query.addListener) query.addListener(now);
    });
    Promise.resolve().then(now);
});
// clang-format on

} // namespace

extern "C" EMSCRIPTEN_KEEPALIVE void glyphica_color_scheme(int scheme)
{
    // Any number other than 1 or 2 counts as no preference.
    WebAppearanceSettings::Heard(scheme == 1   ? IAppearanceSettings::ColorScheme::PreferDark
                                 : scheme == 2 ? IAppearanceSettings::ColorScheme::PreferLight
                                               : IAppearanceSettings::ColorScheme::NoPreference);
}

std::shared_ptr<IAppearanceSettings> IAppearanceSettings::ForThisDevice() { return std::make_shared<WebAppearanceSettings>(); }

WebAppearanceSettings::WebAppearanceSettings() { Listening().push_back(this); }

WebAppearanceSettings::~WebAppearanceSettings() { std::erase(Listening(), this); }

Engine::Subscription WebAppearanceSettings::Listen(Listener listener)
{
    Engine::Subscription subscription = _listeners.Add(std::move(listener));
    // Later calls on the same object add their listener without starting another watch.
    if (!_asked) {
        _asked = true;
        glyphica_color_scheme_watch();
    }
    return subscription;
}

void WebAppearanceSettings::Heard(ColorScheme scheme)
{
    // The posted call holds a bare pointer, but it waits in the queue that belongs to that same
    // object.
    for (WebAppearanceSettings* settings : Listening())
        if (settings->_asked)
            settings->_handBacks.Post([settings, scheme] { settings->_listeners.CallAll(scheme); });
}

} // namespace Platform
