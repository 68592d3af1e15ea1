/*
 * Posts browser notifications from page timers and reports the player's permission. The JavaScript
 * side keeps two things on Module between calls: the state of the permission request, which
 * RequestPermission starts and PermissionRequestStatus polls, and the pending timers by id.
 * SendNotification gives out the id under which CancelNotification later finds the timer.
 */
#include "platform/web/WebNotifications.h"

#include "engine/Logger.h"

#include <emscripten.h>

namespace Platform {

namespace {
// clang-format off
// 1 allowed, 2 denied, 0 not yet asked (the numbers of PermissionStatus).
EM_JS(int, glyphica_notification_permission, (), {
    if (typeof Notification === "undefined") return 2;
    return Notification.permission === "granted" ? 1 : Notification.permission === "denied" ? 2 : 0;
});

// Where the request stands: 4 while the browser asks the player, then as above.
EM_JS(int, glyphica_notification_request, (int start), {
    var state = Module.glyphicaNotificationRequest = Module.glyphicaNotificationRequest || { status: 0 };
    if (start) {
        if (typeof Notification === "undefined") { state.status = 2; return 2; }
        // Set before asking, so a poll sees 4 until the promise settles; a rejected request counts
        // as denied.
        state.status = 4;
        Promise.resolve(Notification.requestPermission()).then(function(answer) {
            state.status = answer === "granted" ? 1 : answer === "denied" ? 2 : 0;
        }, function() { state.status = 2; });
    }
    return state.status;
});

// Both strings are copied out of C++ memory at once, as the pointers need not be valid any more
// when the timer fires.
EM_JS(void, glyphica_notification_post, (int id, const char* title, const char* text, double delayMs), {
    var timers = Module.glyphicaNotifications = Module.glyphicaNotifications || {};
    var heading = UTF8ToString(title), body = UTF8ToString(text);
    timers[id] = setTimeout(function() {
        delete timers[id];
        // Permission is checked when the timer fires, since it can change after posting; without
        // it the notification is dropped.
        if (typeof Notification === "undefined" || Notification.permission !== "granted") return;
        var options = { body: body, icon: "icon.svg", tag: "glyphica-" + id };
        var direct = function() { try { new Notification(heading, options); } catch (e) {} };
        // The ready promise stays pending while there is no worker, so a page without a controller
        // goes the direct way.
        if (navigator.serviceWorker && navigator.serviceWorker.controller)
            navigator.serviceWorker.ready.then(function(registration) { return registration.showNotification(heading, options); }).catch(direct);
        else
            direct();
    }, Math.max(0, delayMs));
});

// An id that has fired already has no timer left, so cancelling it does nothing.
EM_JS(void, glyphica_notification_cancel, (int id), {
    var timers = Module.glyphicaNotifications || {};
    if (timers[id] !== undefined) { clearTimeout(timers[id]); delete timers[id]; }
});
// clang-format on
} // namespace

std::shared_ptr<INotificationService> INotificationService::ForThisDevice() { return std::make_shared<WebNotifications>(); }

INotificationService::PermissionStatus WebNotifications::PermissionToPost() const
{
    return static_cast<PermissionStatus>(glyphica_notification_permission());
}

void WebNotifications::RequestPermission() { glyphica_notification_request(1); }

INotificationService::PermissionStatus WebNotifications::PermissionRequestStatus() const
{
    return static_cast<PermissionStatus>(glyphica_notification_request(0));
}

int WebNotifications::SendNotification(const Notification& notification, const std::string& channelId)
{
    // An unknown channel is logged and the notification still goes out; the browser is not told of
    // the channel.
    if (!_channels.contains(channelId))
        Engine::Logger::Warning("[Notifications] Posting on a channel that was never registered: '" + channelId + "'");
    const int id = _nextId++;
    // A fire time 5 s in the past gives -5000, which the script raises to 0.
    const auto delay = std::chrono::duration_cast<std::chrono::milliseconds>(notification.fireTime - std::chrono::system_clock::now());
    glyphica_notification_post(id, notification.title.c_str(), notification.text.c_str(), static_cast<double>(delay.count()));
    return id;
}

void WebNotifications::CancelNotification(int id) { glyphica_notification_cancel(id); }

} // namespace Platform
